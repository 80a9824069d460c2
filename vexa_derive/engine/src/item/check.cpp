// The checks that look at more than one attribute, field or variant: what an
// item's kind allows beside it, `defer` outside subcommand enums, the value of
// `skip`, one subcommand field per container. Each returns the one error the user
// sees; they run where the definition is read, in the order its reader meets them.
#include <array>
#include <cctype>
#include <optional>

#include "item/item.hpp"

namespace vexa::inline item {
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

// The number types an `i32` (resp. `f64`) cannot be turned into.
constexpr std::array<std::string_view, 10> kNotFromI32 = {"u8", "u16", "u32", "u64", "u128", "usize", "i8", "i16", "isize", "f32"};

// The field's number type, when it cannot be made from such a literal.
std::optional<std::string_view> refusing_type(NumberLiteral literal, const InputType& ty) {
    if (literal == NumberLiteral::Float) return is_simple_ty(ty, "f32") ? std::optional<std::string_view>("f32") : std::nullopt;
    for (std::string_view name : kNotFromI32)
        if (is_simple_ty(ty, name)) return name;
    return std::nullopt;
}

}  // namespace

Status Item::check_methods_beside_kind() const {
    const Method* first = first_explicit_method();
    if (first && kind_->is(Kind::Case::Skip))
        return error_at(Span(first->name.span),
                        format("`{}` cannot be used with `#[{}(skip)]", {first->name.text, as_str(kind_->skip_attr)}));
    if (first && kind_->is(Kind::Case::FromGlobal))
        return error_at(Span(first->name.span),
                        format("`{}` cannot be used with `#[arg(from_global)]", {first->name.text}));
    return ok();
}

Status Item::check_no_methods_on_value_enum() const {
    if (const Method* m = first_explicit_method())
        return error_at(Span(m->name.span), m->name.text + " doesn't exist for `ValueEnum` enums");
    return ok();
}

Status Item::check_no_methods_on_subcommand() const {
    if (kind_->is(Kind::Case::Subcommand) && has_explicit_methods())
        return error_at(kind_.span(), "methods in attributes are not allowed for subcommand");
    return ok();
}

Status Item::check_no_methods_on_flatten() const {
    if (kind_->is(Kind::Case::Flatten) && has_explicit_methods())
        return error_at(kind_.span(), "methods are not allowed for flattened entry");
    return ok();
}

Status Item::assert_no_defer() const {
    if (defer_) return error_at(defer_->span(), "`defer` is only supported on `Parser` and `Subcommand` enums");
    return ok();
}

Status check_one_subcommand(const ItemsOf<InputField>& fields) {
    bool seen = false;
    for (const auto& [field, item] : fields) {
        if (!item.kind()->is(Kind::Case::Subcommand)) continue;
        if (seen) return error_at(field->span, "`#[command(subcommand)]` can only be used once per container");
        seen = true;
    }
    return ok();
}

// `skip = value` turns its value into the field's type with `Into`. An unsuffixed
// number literal is an `i32` or an `f64` there, which most number types cannot be
// made from; the compiler would say so in terms of `From<i32>`, so the derive says
// what to write instead.
Status check_skip_value(const Kind& kind, const InputType& ty) {
    if (!kind.skip_expr) return ok();
    const TokenStream& value = *kind.skip_expr;
    bool negative = value.size() == 2 && value[0].is_punct('-');
    if (value.size() != (negative ? 2u : 1u) || !value.back().is_literal()) return ok();
    NumberLiteral literal = unsuffixed_number(value.back().text);
    if (literal == NumberLiteral::None) return ok();
    auto type = refusing_type(literal, ty);
    if (!type) return ok();
    std::string written = (negative ? "-" : "") + value.back().text;
    return error_over(value, format("#[{}(skip = {})] cannot turn an `{}` into the field's `{}`\n\n= note: give the literal its type: `{}{}`",
                                    {as_str(kind.skip_attr), written, literal == NumberLiteral::Float ? "f64" : "i32", *type,
                                     written, *type}));
}

}  // namespace vexa::item
