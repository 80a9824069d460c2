// Help texts from doc comments, and package metadata from the build environment.
#include <algorithm>

#include "host.hpp"
#include "item/item.hpp"
#include "syntax/literal.hpp"
#include "syntax/parse.hpp"
#include "syntax/quote.hpp"
#include "utils/doc_comments.hpp"

namespace vexa::inline item {

// Turns colons between authors into commas but keeps those inside angle brackets: `a:b <c:d>`
// becomes `a, b <c:d>`.
std::string process_author_str(std::string_view text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        // A `>` without an open `<` falls through to the last branch and is kept as text, so the
        // depth cannot go below zero.
        if (c == '>' && depth > 0) {
            --depth;
            out += c;
        } else if (c == '<') {
            ++depth;
            out += c;
        } else if (c == ':' && depth == 0) {
            out += ", ";
        } else {
            out += c;
        }
    }
    return out;
}

// Separates two cases: an unset variable is an error at the attribute's name, while an empty one
// gives no method and no error.
Result<std::optional<Method>> Method::from_env(const TokenTree& ident, std::string_view variable) {
    std::optional<std::string> text = host_env(variable);
    const std::string& name = ident.text;
    if (!text)
        return error_at(Span(ident.span),
                        format("cannot derive `{}` from Cargo.toml\n\n= note: `{}` environment variable is not set\n\n"
                               "= help: use `{} = \"...\"` to set {} manually\n\n",
                               {name, variable, name, name}));
    // Cargo sets these variables to empty text when the manifest lacks the field, so a package
    // without a description simply gets no call.
    if (text->empty()) return std::optional<Method>();
    // Cargo joins several authors with colons, so only `author` needs the rewriting.
    std::string value = name == "author" ? process_author_str(*text) : *text;
    TokenStream value_lit = ts(str_lit(value, ident.span));
    TokenStream variable_lit = ts(str_lit(variable, ident.span));
    // The value is already fixed as a literal. The discarded `env!` makes the compiler record the
    // variable as a dependency, so a change in the manifest leads to a rebuild.
    TokenStream args = quote("{ let _ = ::core::env!(#var); #value }", {{"var", variable_lit}, {"value", value_lit}});
    return std::optional<Method>(Method(ident, std::move(args)));
}

Result<Sp<CasingStyle>> casing_from_lit(const TokenTree& literal) {
    std::string value = string_literal_value(literal.text).value_or("");
    if (auto style = casing_from_name(value)) return Sp<CasingStyle>(*style, Span(literal.span));
    return error_at(Span(literal.span), "unsupported casing: `" + normalize_casing_name(value) + "`");
}

namespace {

bool is_doc_value(const InputAttribute& attr) {
    return attr.single_ident() == "doc" && attr.form == InputAttribute::Form::NameValue;
}

// A doc value that is not a string literal (`#[doc = concat!(…)]`, `#[doc = include_str!(…)]`)
// only the compiler can read. With one among them, the help is `concat!` of the
// pieces in order: the literal values' lines (trimmed, blank ones left out, unless
// verbatim) and the expressions as written, a space apart (a line feed when verbatim).
std::optional<TokenStream> doc_concat(const std::vector<InputAttribute>& attrs, bool verbatim) {
    auto readable = [](const InputAttribute& attr) { return !is_doc_value(attr) || is_single_string_literal(attr.args); };
    if (std::all_of(attrs.begin(), attrs.end(), readable)) return std::nullopt;
    std::vector<TokenStream> pieces;
    for (const InputAttribute& attr : attrs) {
        if (!is_doc_value(attr)) continue;
        if (!is_single_string_literal(attr.args)) {
            pieces.push_back(attr.args);
            continue;
        }
        std::string value = string_literal_value(single_literal(attr.args)->text).value_or("");
        for (const std::string& line : doc_lines_from_values({value}))
            if (verbatim || !is_blank(line)) pieces.push_back(ts(str_lit(verbatim ? line : trim(line))));
    }
    std::vector<TokenStream> joined;
    for (TokenStream& piece : pieces) {
        if (!joined.empty()) joined.push_back(ts(str_lit(verbatim ? "\n" : " ")));
        joined.push_back(std::move(piece));
    }
    return quote("concat!(#pieces)", {{"pieces", join_commas(joined)}});
}

}  // namespace

std::vector<std::string> extract_doc_comment(const std::vector<InputAttribute>& attrs) {
    std::vector<std::string> values;
    for (const InputAttribute& attr : attrs) {
        if (!is_doc_value(attr) || !is_single_string_literal(attr.args)) continue;
        if (auto value = string_literal_value(single_literal(attr.args)->text)) values.push_back(std::move(*value));
    }
    return doc_lines_from_values(values);
}

void Item::push_doc_comment(const std::vector<InputAttribute>& attrs, const char* short_name, const char* long_name) {
    if (std::optional<TokenStream> help = doc_concat(attrs, verbatim_doc_comment_)) {
        doc_comment_.emplace_back(ident(short_name), *help);
        if (long_name) doc_comment_.emplace_back(ident(long_name), force_long_help_ ? *help : ts(ident("None")));
        return;
    }
    std::vector<std::string> lines = extract_doc_comment(attrs);
    if (lines.empty()) return;
    auto [short_text, long_text] = format_doc_comment(lines, !verbatim_doc_comment_, force_long_help_);
    auto text_or_none = [](const std::optional<std::string>& text) {
        return text ? ts(str_lit(*text)) : ts(ident("None"));
    };
    doc_comment_.emplace_back(ident(short_name), text_or_none(short_text));
    if (long_name) doc_comment_.emplace_back(ident(long_name), text_or_none(long_text));
}

}  // namespace vexa::item
