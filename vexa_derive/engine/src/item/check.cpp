// The checks that look at more than one attribute, field or variant: what an
// item's kind allows beside it, `defer` outside subcommand enums, the value of
// `skip`, one subcommand field per container, a name given to two arguments,
// subcommands or values, an action whose stored values the field cannot hold. Each
// returns the one error the user sees; they run where the definition is read, in
// the order its reader meets them. Names and types the engine cannot read
// (expressions, flattened types, type aliases) are left to the command's own checks
// when it is built.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "item/item.hpp"
#include "syntax/literal.hpp"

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

struct NumberType {
    std::string_view name;
    bool takes_positive, takes_negative, takes_float;
};

constexpr std::array kNumberTypes = {
#define VEXA_SKIP_LITERAL(type, positive, negative, float_) NumberType{#type, positive, negative, float_},
#include "vocab/skip_literals.def"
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

// Whether the integer literal `digits` (negated when `negative`) lies beyond the
// range of the integer type `name` of 8 to 64 bits; false when that is not known.
bool out_of_range(std::string_view name, std::string_view digits, bool negative) {
    int bits = 0;
    for (char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;  // usize, isize
        bits = bits * 10 + (c - '0');
    }
    if (bits == 0 || bits > 64) return false;
    int base = 10;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'o' || digits[1] == 'b')) {
        base = digits[1] == 'x' ? 16 : digits[1] == 'o' ? 8 : 2;
        digits.remove_prefix(2);
    }
    unsigned long long value = 0;
    for (char c : digits) {
        if (c == '_') continue;
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (value > (~0ULL - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) return true;  // beyond 64 bits
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    bool is_signed = name[0] == 'i';
    unsigned long long max = bits == 64 ? ~0ULL : (1ULL << bits) - 1;
    if (is_signed) max = (max >> 1) + (negative ? 1 : 0);
    return value > max;
}

// What the note suggests for `written` (`digits` with its sign) into a field of type `number`.
std::string advice(const NumberType& number, NumberLiteral literal, bool negative, std::string_view digits) {
    std::string written = (negative ? "-" : "") + std::string(digits);
    bool is_unsigned = number.name[0] == 'u';
    bool is_float_type = number.name[0] == 'f';
    if (literal == NumberLiteral::Float && !is_float_type)
        return format("`{}` holds whole numbers only: write an integer", {number.name});
    if (negative && is_unsigned) return format("`{}` holds no negative number", {number.name});
    bool decimal = written.find_first_of("xob") == std::string::npos;
    if (is_float_type && !decimal) return format("`{}` takes a decimal literal: write it in decimal", {number.name});
    if (!is_float_type && out_of_range(number.name, digits, negative))
        return format("`{}` lies outside the range of `{}`", {written, number.name});
    return format("give the literal its type: `{}{}`", {written, number.name});
}

// `tokens` without the invisible groups macro fragments arrive in.
const TokenStream& unwrapped(const TokenStream& tokens) {
    const TokenStream* t = &tokens;
    while (t->size() == 1 && (*t)[0].is_group(Delimiter::None)) t = &(*t)[0].stream;
    return *t;
}

// The one token inside invisible groups around `token`.
const TokenTree& unwrapped(const TokenTree& token) {
    const TokenTree* t = &token;
    while (t->is_group(Delimiter::None) && t->stream.size() == 1) t = &t->stream[0];
    return *t;
}

// The character of a plain character literal (`'c'`); escapes are left unread.
std::optional<std::string> char_value(const TokenTree& t) {
    const std::string& text = t.text;
    if (!t.is_literal() || text.size() < 3 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
    if (text.find('\\') != std::string::npos) return std::nullopt;
    return text.substr(1, text.size() - 2);
}

std::optional<std::string> str_value(const TokenTree& t) {
    if (!t.is_literal() || !is_string_literal(t.text)) return std::nullopt;
    return string_literal_value(t.text);
}

struct Written {
    std::string value;
    Span span;
};

// The values of one literal or of an array of them (`['a', 'b']`, `&["x", "y"]`); a
// value the engine wrote (a name derived from the field's) is placed at `derived_at`.
std::vector<Written> literal_values(const TokenStream& args, bool chars, Span derived_at) {
    auto read = [chars](const TokenTree& t) { return chars ? char_value(t) : str_value(t); };
    auto at = [derived_at](const TokenTree& t) { return t.span == kCallSite ? derived_at : Span(t.span); };
    const TokenStream& tokens = unwrapped(args);
    if (tokens.size() == 1 && !tokens[0].is_group()) {
        if (auto value = read(tokens[0])) return {{*value, at(tokens[0])}};
        return {};
    }
    const TokenTree* array = tokens.size() == 1 ? &tokens[0] : nullptr;
    if (tokens.size() == 2 && tokens[0].is_punct('&')) array = &unwrapped(tokens[1]);
    if (!array || !array->is_group(Delimiter::Bracket)) return {};
    std::vector<Written> out;
    for (const TokenTree& element : array->stream) {
        if (element.is_punct(',')) continue;
        const TokenTree& one = unwrapped(element);
        auto value = read(one);
        if (!value) return {};
        out.push_back({*value, at(one)});
    }
    return out;
}

// One kind of name and the builder calls that give it.
struct NameKind {
    const char* prefix;  // as the user types it: `-`, `--`, nothing
    const char* name_role;
    const char* alias_role;
    bool chars;
    std::string_view name_method;  // empty when the name is the item's own
    std::array<std::string_view, 4> alias_methods;
};

constexpr NameKind kShortNames{"-", "short name", "short alias", true, "short",
                               {"short_alias", "visible_short_alias", "short_aliases", "visible_short_aliases"}};
constexpr NameKind kLongNames{"--", "long name", "long alias", false, "long",
                              {"alias", "visible_alias", "aliases", "visible_aliases"}};
constexpr NameKind kArgIds{"", "id", "id", false, "", {}};
constexpr NameKind kSubcommandNames{"", "subcommand name", "subcommand alias", false, "",
                                    {"alias", "visible_alias", "aliases", "visible_aliases"}};
constexpr NameKind kValueNames{"", "value name", "value alias", false, "", {"alias", "aliases"}};

struct GivenNames {
    std::vector<Written> names;
    std::vector<Written> aliases;
};

// The names an item's builder calls give: the last name call (the one in force;
// `None` takes the name away) and the aliases after the last `None` alias, which
// clears them.
GivenNames names_given(const Item& item, const NameKind& kind) {
    const Method* last = nullptr;
    GivenNames out;
    for (const Method& m : item.methods()) {
        const auto& alias_methods = kind.alias_methods;
        if (!kind.name_method.empty() && m.name.text == kind.name_method) {
            last = &m;
        } else if (std::find(alias_methods.begin(), alias_methods.end(), m.name.text) != alias_methods.end()) {
            const TokenStream& args = unwrapped(m.args);
            if (args.size() == 1 && args[0].is_ident("None")) out.aliases.clear();
            for (Written& w : literal_values(args, kind.chars, Span(m.name.span))) out.aliases.push_back(std::move(w));
        }
    }
    if (last) out.names = literal_values(last->args, kind.chars, Span(last->name.span));
    return out;
}

// The names of one kind given out in one item list: the first of each; a second, by
// another item, is the error, at the second, naming who has the first.
class Names {
public:
    explicit Names(const NameKind& kind) : kind_(kind) {}

    // The item's own name: its identifier converted by `cased`, or the literal it was given.
    Status claim_own(const Item& item, const TokenTree& ident, const std::string& owner, bool cased) {
        TokenStream tokens = cased ? item.cased_name() : item.id().to_tokens();
        for (Written& w : literal_values(tokens, false, Span(ident.span)))
            TRY(claim(std::move(w), owner, kind_.name_role));
        return ok();
    }

    // The names the item's builder calls give.
    Status claim_calls(const Item& item, const std::string& owner) {
        GivenNames given = names_given(item, kind_);
        for (Written& w : given.names) TRY(claim(std::move(w), owner, kind_.name_role));
        for (Written& w : given.aliases) TRY(claim(std::move(w), owner, kind_.alias_role));
        return ok();
    }

    // A name that a flag the command adds itself holds, unless an argument takes it
    // over on purpose; `remedy` says how to free it.
    void reserve(std::string name, std::string flag, std::string remedy) {
        claims_.push_back({std::move(name), std::move(flag), kind_.name_role, std::move(remedy)});
    }

private:
    struct Claim {
        std::string name;
        std::string owner;
        const char* role;
        std::string remedy;  // set for a reserved name
    };

    // A name given twice to one argument or subcommand is one name of it.
    Status claim(Written w, const std::string& owner, const char* role) {
        for (const Claim& first : claims_)
            if (first.name == w.value && first.owner == owner) return ok();
        for (const Claim& first : claims_) {
            if (first.name != w.value) continue;
            if (!first.remedy.empty())
                return error_at(w.span, format("{} `{}{}` is already used by the {}\n\n= note: {}",
                                               {role, kind_.prefix, w.value, first.owner, first.remedy}));
            return error_at(w.span, format("{} `{}{}` is already used by `{}`\n\n= note: `{}` has it as its {}",
                                           {role, kind_.prefix, w.value, first.owner, first.owner, first.role}));
        }
        claims_.push_back({std::move(w.value), owner, role, {}});
        return ok();
    }

    const NameKind& kind_;
    std::vector<Claim> claims_;
};

std::string owner_of(const TokenTree& ident) { return std::string(unraw(ident.text)); }

// The last identifier of a path (`vexa::ArgAction::Count` gives `Count`).
std::optional<std::string> path_end(const TokenStream& tokens) {
    const TokenStream& t = unwrapped(tokens);
    if (t.empty() || !t.back().is_ident()) return std::nullopt;
    for (const TokenTree& token : t)
        if (!token.is_ident() && !token.is_punct(':')) return std::nullopt;
    return t.back().text;
}

// Types every reader knows not to be numbers or `bool`.
constexpr std::array<std::string_view, 4> kOtherScalarTypes = {"char", "String", "OsString", "PathBuf"};

// A type as a message shows it: tokens joined, a space only between two words and
// after a comma (`std::path::PathBuf`, `HashMap<String, u8>`, `&'a str`).
std::string type_text(const TokenStream& tokens) {
    std::string out;
    bool word_before = false;
    for (const TokenTree& t : tokens) {
        bool word = t.is_ident() || t.is_literal();
        if (word && word_before) out += ' ';
        if (t.is_group()) {
            out += opening_delimiter(t.delimiter);
            out += type_text(t.stream);
            out += closing_delimiter(t.delimiter);
        } else {
            out += t.text;
        }
        if (t.is_punct(',')) out += ' ';
        word_before = word;
    }
    return out;
}

bool is_any_of(const InputType& ty, const auto& names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return is_simple_ty(ty, name); });
}

// An explicit `Count`, `SetTrue`, `SetFalse` or `Append` whose stored values the
// field cannot hold. Without an explicit value parser the values are parsed as the
// field's (inner) type, so a count needs an integer and a flag a `bool`.
Status check_action(const InputField& field, const Item& item) {
    const auto& entry = item.action_entry();
    if (!entry || !entry->explicit_method || !item.kind()->ty()) return ok();
    const TokenStream& value = entry->explicit_method->args;
    std::optional<std::string> action = path_end(value);
    if (!action) return ok();
    const InputType& inner = inner_type(field.ty);
    std::string inner_text = type_text(inner.tokens);
    Ty ty = item.kind()->ty()->get();
    if (*action == "Append" && (ty == Ty::Other || ty == Ty::Option || ty == Ty::OptionOption))
        return error_over(value, format("`ArgAction::Append` stores every value given, which a field of one value "
                                        "cannot hold\n\n= note: give the field a `Vec` type, such as `Vec<{}>`",
                                        {inner_text}));
    if (item.value_parser_entry()) return ok();
    bool is_bool = is_simple_ty(inner, "bool");
    const NumberType* number = number_type(inner);
    bool is_other_scalar = is_any_of(inner, kOtherScalarTypes);
    if (*action == "Count" && (is_bool || (number && number->takes_float) || is_other_scalar))
        return error_over(value, format("`ArgAction::Count` stores a count, which a `{}` field cannot hold\n\n"
                                        "= note: give the field an integer type, such as `u8`",
                                        {inner_text}));
    bool is_flag = *action == "SetTrue" || *action == "SetFalse";
    if (is_flag && (number || is_other_scalar))
        return error_over(value, format("`ArgAction::{}` stores a `bool`, which a `{}` field cannot hold\n\n"
                                        "= note: give the field the type `bool`",
                                        {*action, inner_text}));
    return ok();
}

bool defines_an_arg(const Item& item) { return item.kind()->is(Kind::Case::Arg); }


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
// number literal takes the type the compiler settles on there (skip_literals.def),
// which many number types cannot be made from; the compiler would say so in terms
// of `From<i32>`, so the derive says what to write instead.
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
                              number->name, advice(*number, literal, negative, lit->text)}));
}

Status check_arg_fields(const ItemsOf<InputField>& fields) {
    Names ids(kArgIds), shorts(kShortNames), longs(kLongNames);
    for (const auto& [field, item] : fields) {
        if (!defines_an_arg(item)) continue;
        std::string owner = owner_of(*field->ident);
        TRY(ids.claim_own(item, *field->ident, owner, false));
        TRY(shorts.claim_calls(item, owner));
        TRY(longs.claim_calls(item, owner));
        TRY(check_action(*field, item));
    }
    return ok();
}

namespace {

// The last call of one of `names` among the item's methods, or none.
const Method* last_call(const Item& item, std::initializer_list<std::string_view> names) {
    const Method* last = nullptr;
    for (const Method& m : item.methods())
        if (std::find(names.begin(), names.end(), m.name.text) != names.end()) last = &m;
    return last;
}

bool is_word(const Method* m, std::string_view word) {
    if (!m) return false;
    const TokenStream& args = unwrapped(m->args);
    return args.size() == 1 && args[0].is_ident(word);
}

// A flag the command adds itself, and whether this command has it.
struct BuiltinFlag {
    const char* what;
    const char* short_name;
    const char* long_name;
    const char* remedy;
    std::vector<std::string_view> own_actions;  // an argument with one of these is the flag
    bool present;
};

bool is_one_of(const std::optional<std::string>& action, const std::vector<std::string_view>& actions) {
    return action && std::find(actions.begin(), actions.end(), *action) != actions.end();
}

}  // namespace

// A `Parser` struct's command has `-h`/`--help` unless `disable_help_flag = true`,
// and `-V`/`--version` when it has a version, unless `disable_version_flag = true`:
// an argument that takes one of those names (other than one acting as that flag)
// would leave the flag half-named, so it is refused here.
Status check_builtin_flag_names(const Item& container, const ItemsOf<InputField>& fields) {
    const Method* version = last_call(container, {"version", "long_version"});
    std::array<BuiltinFlag, 2> flags{{
        {"help flag", "h", "help", "add `#[command(disable_help_flag = true)]` to give the name to this argument",
         {"Help", "HelpShort", "HelpLong"},
         !is_word(last_call(container, {"disable_help_flag"}), "true")},
        {"version flag", "V", "version",
         "add `#[command(disable_version_flag = true)]` to give the name to this argument",
         {"Version"},
         version && !is_word(version, "None") && !is_word(last_call(container, {"disable_version_flag"}), "true")},
    }};
    for (const BuiltinFlag& flag : flags) {
        if (!flag.present) continue;
        Names shorts(kShortNames), longs(kLongNames);
        shorts.reserve(flag.short_name, flag.what, flag.remedy);
        longs.reserve(flag.long_name, flag.what, flag.remedy);
        for (const auto& [field, item] : fields) {
            if (!defines_an_arg(item)) continue;
            const auto& action = item.action_entry();
            if (action && action->explicit_method && is_one_of(path_end(action->explicit_method->args), flag.own_actions))
                continue;
            std::string owner = owner_of(*field->ident);
            TRY(shorts.claim_calls(item, owner));
            TRY(longs.claim_calls(item, owner));
        }
    }
    return ok();
}

Status check_subcommand_variants(const ItemsOf<InputVariant>& variants) {
    Names names(kSubcommandNames);
    for (const auto& [variant, item] : variants) {
        if (!item.kind()->is(Kind::Case::Command) && !item.kind()->is(Kind::Case::Subcommand)) continue;
        std::string owner = owner_of(variant->ident);
        TRY(names.claim_own(item, variant->ident, owner, true));
        TRY(names.claim_calls(item, owner));
    }
    return ok();
}

Status check_value_variants(const ItemsOf<InputVariant>& variants) {
    Names names(kValueNames);
    for (const auto& [variant, item] : variants) {
        if (!item.kind()->is(Kind::Case::Value)) continue;
        std::string owner = owner_of(variant->ident);
        TRY(names.claim_own(item, variant->ident, owner, true));
        TRY(names.claim_calls(item, owner));
    }
    return ok();
}

}  // namespace vexa::item
