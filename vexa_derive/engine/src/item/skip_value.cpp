// `skip = value` turns its value into the field's type with `Into`. An unsuffixed
// number literal takes the type the compiler settles on there (skip_literals.def),
// which many number types cannot be made from; the compiler would say so in terms
// of `From<i32>`, so the derive says what to write instead.
#include <array>
#include <cctype>
#include <optional>

#include "item/item.hpp"

namespace vexa {
namespace {

enum class NumberLiteral { None, Integer, Float };

// What an unsuffixed number literal is; `None` for anything else.
NumberLiteral unsuffixed_number(std::string_view text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return NumberLiteral::None;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'o' || text[1] == 'b'))
        return text.find_first_of("ui", 2) == std::string_view::npos ? NumberLiteral::Integer : NumberLiteral::None;
    bool is_float = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '_') continue;
        if (c == '.') {
            is_float = true;
        } else if (c == 'e' || c == 'E') {
            is_float = true;
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) ++i;
        } else {
            return NumberLiteral::None;  // a suffix
        }
    }
    return is_float ? NumberLiteral::Float : NumberLiteral::Integer;
}

struct NumberType {
    std::string_view name;
    bool takes_positive, takes_negative, takes_float;
};

constexpr std::array kNumberTypes = {
#define SKIP_LITERAL(type, positive, negative, float_) NumberType{#type, positive, negative, float_},
#include "item/skip_literals.def"
#undef SKIP_LITERAL
};

const NumberType* number_type(const InputType& ty) {
    for (const NumberType& number : kNumberTypes)
        if (is_simple_ty(ty, number.name)) return &number;
    return nullptr;
}

// The tokens of `value`, the invisible groups of macro fragments (`$v`) opened.
TokenStream without_fragments(const TokenStream& value) {
    TokenStream out;
    for (const TokenTree& token : value) {
        if (token.is_group(Delimiter::None)) append(out, without_fragments(token.stream));
        else out.push_back(token);
    }
    return out;
}

// What the note suggests for `written` into a field of type `number`.
std::string advice(const NumberType& number, NumberLiteral literal, bool negative, const std::string& written) {
    bool is_unsigned = number.name[0] == 'u';
    bool is_float_type = number.name[0] == 'f';
    if (literal == NumberLiteral::Float && !is_float_type)
        return format("`{}` holds whole numbers only: write an integer", {number.name});
    if (negative && is_unsigned) return format("`{}` holds no negative number", {number.name});
    bool decimal = written.find_first_of("xob") == std::string::npos;
    if (is_float_type && !decimal) return format("`{}` takes a decimal literal: write it in decimal", {number.name});
    return format("give the literal its type: `{}{}`", {written, number.name});
}

}  // namespace

Status check_skip_value(const Kind& kind, const InputType& ty) {
    if (!kind.skip_expr) return ok();
    TokenStream value = without_fragments(*kind.skip_expr);
    bool negative = value.size() == 2 && value[0].is_punct('-');
    if (value.size() != (negative ? 2u : 1u) || !value.back().is_literal()) return ok();
    const TokenTree* lit = &value.back();
    NumberLiteral literal = unsuffixed_number(lit->text);
    const NumberType* number = number_type(ty);
    if (literal == NumberLiteral::None || !number) return ok();
    bool takes = literal == NumberLiteral::Float ? number->takes_float
                 : negative                      ? number->takes_negative
                                                 : number->takes_positive;
    if (takes) return ok();
    std::string written = (negative ? "-" : "") + lit->text;
    return error_over(*kind.skip_expr,
                      format("#[{}(skip = {})] cannot turn an `{}` into the field's `{}`\n\n= note: {}",
                             {as_str(kind.skip_attr), written, literal == NumberLiteral::Float ? "f64" : "i32",
                              number->name, advice(*number, literal, negative, written)}));
}

}  // namespace vexa
