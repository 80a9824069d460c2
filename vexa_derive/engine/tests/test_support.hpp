// Helpers shared by the engine tests: definitions written as source text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "syntax/lexer.hpp"
#include "syntax/parse.hpp"
#include "syntax/printer.hpp"
#include "syntax/wire.hpp"

namespace vexa::testing {

// Lexes `source`, numbering its tokens 1, 2, 3, … so that spans can be checked.
inline TokenStream tokens_of(std::string_view source) {
    auto lexed = lex(source, LexSpans{kCallSite, true});
    if (auto* err = std::get_if<LexError>(&lexed)) {
        ADD_FAILURE() << "lex error: " << err->message << " in " << source;
        return {};
    }
    return std::get<TokenStream>(lexed);
}

// The token buffer of `tokens`, as the Rust layer would hand it over.
inline std::vector<std::uint8_t> encoded(const TokenStream& tokens) {
    std::string why;
    auto bytes = encode_tokens(tokens, why);
    if (!bytes) ADD_FAILURE() << "unencodable tokens: " << why;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// The source text of the tokens a span covers, as the compiler would underline it.
inline void collect_underlined(const TokenStream& tokens, Span span, TokenStream& out) {
    for (const TokenTree& t : tokens) {
        if (t.span >= span.lo && t.span <= span.hi) {
            out.push_back(t);
        } else if (t.is_group()) {
            collect_underlined(t.stream, span, out);
        }
    }
}

inline std::string underlined(std::string_view source, Span span) {
    TokenStream out;
    collect_underlined(tokens_of(source), span, out);
    return to_text(out);
}

inline InputItem item_of(std::string_view source) {
    auto item = parse_item(tokens_of(source));
    if (!item.ok()) {
        ADD_FAILURE() << "parse error: " << item.error().message << " in " << source;
        return {};
    }
    return std::move(item).value();
}

// Generated tokens and expected source compared as normalized text.
inline std::string norm(std::string_view source) { return normalize_source(source); }

// The attributes before every generated implementation, as expected text.
inline constexpr const char* kImplPreamble = R"(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf,
            clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting,
            clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    #[allow(deprecated, redundant_semicolons, unreachable_patterns,)]
)";

}  // namespace vexa::testing
