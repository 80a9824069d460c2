// The engine's own token tree: what the Rust layer hands over and gets back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::inline syntax {

// Index into the table of compiler spans that the Rust layer keeps for one call.
using SpanId = std::uint32_t;
inline constexpr SpanId kCallSite = 0;

// A source range: the first and the last token it covers. Tokens written for a
// range take its first span; errors underline from `lo` to `hi`.
struct Span {
    SpanId lo = kCallSite;
    SpanId hi = kCallSite;

    constexpr Span() = default;
    constexpr Span(SpanId one) : lo(one), hi(one) {}  // NOLINT: a token span is a range of one
    constexpr Span(SpanId first, SpanId last) : lo(first), hi(last) {}
    static constexpr Span call_site() { return Span(); }
    friend constexpr bool operator==(Span, Span) = default;
};

enum class TokenKind : std::uint8_t { Ident, Punct, Literal, Group };
enum class Delimiter : std::uint8_t { Parenthesis, Brace, Bracket, None };

// The source text that opens a group with delimiter `d`; empty for an invisible group.
constexpr std::string_view opening_delimiter(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return "(";
        case Delimiter::Brace: return "{";
        case Delimiter::Bracket: return "[";
        case Delimiter::None: break;
    }
    return "";
}

// The source text that closes a group with delimiter `d`; empty for an invisible group.
constexpr std::string_view closing_delimiter(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return ")";
        case Delimiter::Brace: return "}";
        case Delimiter::Bracket: return "]";
        case Delimiter::None: break;
    }
    return "";
}
enum class Spacing : std::uint8_t { Alone, Joint };

struct TokenTree;
using TokenStream = std::vector<TokenTree>;

struct TokenTree {
    TokenKind kind = TokenKind::Ident;
    std::string text;                 // identifier (with `r#`), literal source text, or the punct char
    Spacing spacing = Spacing::Alone;  // punct only
    Delimiter delimiter = Delimiter::None;  // group only
    SpanId span = kCallSite;
    TokenStream stream;               // group contents

    static TokenTree ident(std::string text, SpanId span = kCallSite);
    static TokenTree punct(char c, Spacing spacing, SpanId span = kCallSite);
    static TokenTree literal(std::string text, SpanId span = kCallSite);
    static TokenTree group(Delimiter delimiter, TokenStream stream, SpanId span = kCallSite);

    bool is_ident() const { return kind == TokenKind::Ident; }
    bool is_ident(std::string_view name) const { return kind == TokenKind::Ident && text == name; }
    bool is_punct() const { return kind == TokenKind::Punct; }
    bool is_punct(char c) const { return kind == TokenKind::Punct && text.size() == 1 && text[0] == c; }
    bool is_joint_punct(char c) const { return is_punct(c) && spacing == Spacing::Joint; }
    bool is_literal() const { return kind == TokenKind::Literal; }
    bool is_group() const { return kind == TokenKind::Group; }
    bool is_group(Delimiter d) const { return kind == TokenKind::Group && delimiter == d; }
    char punct_char() const { return text.empty() ? '\0' : text[0]; }

    friend bool operator==(const TokenTree&, const TokenTree&) = default;
};

// Appends `more` to `out`.
void append(TokenStream& out, const TokenStream& more);
void append(TokenStream& out, TokenStream&& more);

// Identifier text without a raw `r#` prefix.
std::string_view unraw(std::string_view ident);

// True when the compiler accepts `text` as an identifier: XID_Start or `_`, then
// XID_Continue characters, in UTF-8; with `r#`, any such word but `_`, `crate`,
// `self`, `Self` and `super`.
bool is_valid_ident(std::string_view text);

// The span range of a token sequence: first to last token; the call site when empty.
Span span_of(const TokenStream& tokens);

}  // namespace vexa::syntax
