/*
 * Builds the four kinds of token, joins token streams, and answers questions about identifier text
 * and source ranges. Each builder fills only the fields its kind uses and leaves the others at
 * their defaults. The functions keep no state between calls.
 */
#include "syntax/tokens.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "unicode/unicode.hpp"

namespace vexa::inline syntax {

TokenTree TokenTree::ident(std::string text, SpanId span) {
    TokenTree t;
    t.kind = TokenKind::Ident;
    t.text = std::move(text);
    t.span = span;
    return t;
}

TokenTree TokenTree::punct(char c, Spacing spacing, SpanId span) {
    TokenTree t;
    t.kind = TokenKind::Punct;
    t.text = std::string(1, c);
    t.spacing = spacing;
    t.span = span;
    return t;
}

TokenTree TokenTree::literal(std::string text, SpanId span) {
    TokenTree t;
    t.kind = TokenKind::Literal;
    t.text = std::move(text);
    t.span = span;
    return t;
}

TokenTree TokenTree::group(Delimiter delimiter, TokenStream stream, SpanId span) {
    TokenTree t;
    t.kind = TokenKind::Group;
    t.delimiter = delimiter;
    t.stream = std::move(stream);
    t.span = span;
    return t;
}

// `more` must not be `out` itself, since a vector cannot insert a range of its own elements.
void append(TokenStream& out, const TokenStream& more) { out.insert(out.end(), more.begin(), more.end()); }

void append(TokenStream& out, TokenStream&& more) {
    // An empty target takes over the whole buffer; otherwise the tokens are moved one by one.
    // Either way `more` should not be read afterwards.
    if (out.empty()) {
        out = std::move(more);
        return;
    }
    out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The result is a view into `ident` and lives no longer than its text. `r#type` gives `type`; a
// bare `r#` is returned unchanged.
std::string_view unraw(std::string_view ident) {
    if (ident.size() > 2 && ident[0] == 'r' && ident[1] == '#') return ident.substr(2);
    return ident;
}

namespace {

// ASCII identifier characters: 1 may start one, 2 only continue one (digits).
constexpr std::array<std::uint8_t, 128> kAsciiIdent = [] {
    std::array<std::uint8_t, 128> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[c] = 1;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = 1;
    for (int c = '0'; c <= '9'; ++c) table[c] = 2;
    table['_'] = 1;
    return table;
}();

}  // namespace

// Tests the spelling only, so a keyword such as `fn` passes. A bare `r#` does not count as raw and
// fails on its `#`.
bool is_valid_ident(std::string_view text) {
    bool raw = text.size() > 2 && text.starts_with("r#");
    std::string_view word = raw ? text.substr(2) : text;
    if (word.empty()) return false;
    static constexpr std::array<std::string_view, 5> never_raw = {"_", "crate", "self", "Self", "super"};
    if (raw && std::find(never_raw.begin(), never_raw.end(), word) != never_raw.end()) return false;
    // ASCII bytes are decided by a table; the Unicode tables serve the other characters.
    for (std::size_t pos = 0; pos < word.size();) {
        // Must be read before `pos` moves: `a1` passes, but `1a` fails because a digit cannot come
        // first.
        bool first = pos == 0;
        auto byte = static_cast<unsigned char>(word[pos]);
        if (byte < 0x80) {
            std::uint8_t kind = kAsciiIdent[byte];
            if (kind == 0 || (first && kind == 2)) return false;
            ++pos;
            continue;
        }
        char32_t c = next_utf8(word, pos);
        if (first ? !is_xid_start(c) : !is_xid_continue(c)) return false;
    }
    return true;
}

Span span_of(const TokenStream& tokens) {
    // An empty stream has no first or last token to take a range from.
    if (tokens.empty()) return Span::call_site();
    return Span(tokens.front().span, tokens.back().span);
}

}  // namespace vexa::syntax
