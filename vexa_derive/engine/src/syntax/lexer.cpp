/*
 * Turns Rust source text into a token tree, or into one error with its byte offset. `lex_stream`
 * reads one bracket level: `skip_trivia` passes blanks and comments, `lex_token` picks a reader by
 * the first characters, and `lex_group` enters `lex_stream` again for a nested level. The readers
 * share the position `pos_` and leave it just after the token they read. A failure is stored in
 * `error_` and travels up as `false`, so no partial stream is returned.
 */
#include "syntax/lexer.hpp"

#include <string>

#include "syntax/literal.hpp"
#include "syntax/nesting.hpp"
#include "unicode/unicode.hpp"

namespace vexa::inline syntax {
namespace {

constexpr std::string_view kPunctChars = "=<>!~+-*/%^&|@.,;:#$?'";

bool is_punct_char(char c) { return kPunctChars.find(c) != std::string_view::npos; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
public:
    Lexer(std::string_view src, LexSpans spans) : src_(src), spans_(spans) {}

    std::variant<TokenStream, LexError> run() {
        TokenStream out;
        if (!lex_stream(out, '\0')) return error_;
        return out;
    }

private:
    std::string_view src_;
    LexSpans spans_;
    std::size_t pos_ = 0;
    // Ids start at 1 and are handed out only when `spans_.distinct` is set.
    SpanId next_span_ = 1;
    // Number of groups open around `pos_`, kept by `lex_group`.
    int depth_ = 0;
    LexError error_{"", 0};
    std::size_t doc_start_ = 0;  // where the doc comment skip_trivia last met begins

    // The end of the identifier (XID_Start or `_`, then XID_Continue) starting at
    // `at`; `at` itself when none starts there.
    std::size_t ident_end(std::size_t at) const {
        // With `at` at the start of `a1-b` the result is two bytes further, at the `-`. For `1a`
        // it is `at` itself, since a digit may continue an identifier but not start one.
        std::size_t pos = at;
        while (pos < src_.size()) {
            auto byte = static_cast<unsigned char>(src_[pos]);
            bool first = pos == at;
            if (byte < 0x80) {  // ASCII without the tables
                bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
                if (!letter && (first || !is_digit(static_cast<char>(byte)))) break;
                ++pos;
                continue;
            }
            std::size_t after = pos;
            char32_t c = next_utf8(src_, after);
            if (first ? !is_xid_start(c) : !is_xid_continue(c)) break;
            pos = after;
        }
        return pos;
    }
    bool ident_starts(std::size_t at) const { return ident_end(at) != at; }

    // An identifier from `start` through the word at `pos_`.
    void push_ident(TokenStream& out, std::size_t start) {
        // `start` lies before `pos_` for a raw identifier: in `r#type` the word begins at `type`,
        // but the token's text keeps the `r#`.
        pos_ = ident_end(pos_);
        out.push_back(TokenTree::ident(std::string(src_.substr(start, pos_ - start)), span()));
    }

    SpanId span() { return spans_.distinct ? next_span_++ : spans_.fixed; }

    // Records the source range [begin, pos_) of the tokens out[from..].
    void note_ranges(const TokenStream& out, std::size_t from, std::size_t begin) {
        if (!spans_.distinct || !spans_.ranges) return;
        // Tokens added by one call share the whole range, so both the quote and the name of the
        // lifetime `'a` map to `'a`. A group is recorded after its contents and covers both
        // brackets.
        for (std::size_t i = from; i < out.size(); ++i) {
            SpanId id = out[i].span;
            if (spans_.ranges->size() <= id) spans_.ranges->resize(id + 1);
            (*spans_.ranges)[id] = SourceRange{begin, pos_};
        }
    }

    // Returns `false` so that a reader can record the error and give up in one `return`.
    bool fail(std::string message, std::size_t at) {
        error_ = LexError{std::move(message), at};
        return false;
    }

    // Yields `'\0'` past the end, which lets the readers look ahead without checking the length
    // first.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }
    bool at_end() const { return pos_ >= src_.size(); }

    // Skips whitespace and ordinary comments; returns a doc comment's text when one is met.
    bool skip_trivia(std::string& doc, bool& inner, bool& is_doc) {
        // The return value tells only whether lexing may go on; `is_doc` tells whether a doc
        // comment stopped the skipping. In that case `pos_` is already past the comment.
        is_doc = false;
        while (!at_end()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (c == '/' && peek(1) == '/') {
                std::size_t start = pos_;
                std::size_t end = src_.find('\n', pos_);
                if (end == std::string_view::npos) end = src_.size();
                std::string_view line = src_.substr(start, end - start);
                pos_ = end;
                // `///` and `//!` are doc comments, but four slashes or more make an ordinary one.
                if (line.size() >= 3 && (line[2] == '/' || line[2] == '!') && !(line.size() >= 4 && line[2] == '/' && line[3] == '/')) {
                    doc_start_ = start;
                    inner = line[2] == '!';
                    doc = std::string(line.substr(3));
                    // With Windows line ends the carriage return sits before the `\n` and is not
                    // part of the text.
                    if (!doc.empty() && doc.back() == '\r') doc.pop_back();
                    is_doc = true;
                    return true;
                }
            } else if (c == '/' && peek(1) == '*') {
                std::size_t start = pos_;
                int depth = 0;
                while (!at_end()) {
                    if (peek() == '/' && peek(1) == '*') {
                        ++depth;
                        pos_ += 2;
                    } else if (peek() == '*' && peek(1) == '/') {
                        pos_ += 2;
                        if (--depth == 0) break;
                    } else {
                        ++pos_;
                    }
                }
                if (depth != 0) return fail("unterminated block comment", start);
                std::string_view body = src_.substr(start + 2, pos_ - start - 4);
                bool doc_block = body.size() >= 1 && (body[0] == '!' || (body[0] == '*' && body.size() >= 2 && body[1] != '*' && body[1] != '/'));
                if (doc_block || (body.size() == 1 && body[0] == '!')) {
                    doc_start_ = start;
                    inner = body[0] == '!';
                    doc = std::string(body.substr(1));
                    is_doc = true;
                    return true;
                }
            } else {
                break;
            }
        }
        return true;
    }

    void push_doc(TokenStream& out, const std::string& text, bool inner) {
        // The tokens built here carry one span, because they all stand for the same comment. The
        // result is `#[doc = …]`, or `#![doc = …]` for an inner comment.
        SpanId s = span();
        out.push_back(TokenTree::punct('#', Spacing::Alone, s));
        if (inner) out.push_back(TokenTree::punct('!', Spacing::Alone, s));
        TokenStream body;
        body.push_back(TokenTree::ident("doc", s));
        body.push_back(TokenTree::punct('=', Spacing::Alone, s));
        body.push_back(TokenTree::literal(make_raw_string_literal(text), s));
        out.push_back(TokenTree::group(Delimiter::Bracket, std::move(body), s));
    }

    // Reads up to and past `closer`. The value `'\0'` marks the outermost level, which ends with
    // the source and where a closing bracket is an error.
    bool lex_stream(TokenStream& out, char closer) {
        while (true) {
            std::string doc;
            bool inner = false, is_doc = false;
            if (!skip_trivia(doc, inner, is_doc)) return false;
            if (is_doc) {
                std::size_t from = out.size();
                push_doc(out, doc, inner);
                note_ranges(out, from, doc_start_);
                continue;
            }
            if (at_end()) {
                if (closer != '\0') return fail(std::string("expected `") + closer + "`", pos_);
                return true;
            }
            char c = peek();
            if (c == ')' || c == ']' || c == '}') {
                // Catches both a stray bracket and a mismatched one, such as the `]` in `(a]`.
                if (c != closer) return fail(std::string("unexpected `") + c + "`", pos_);
                ++pos_;
                return true;
            }
            std::size_t from = out.size(), begin = pos_;
            if (!lex_token(out)) return false;
            note_ranges(out, from, begin);
        }
    }

    bool lex_group(TokenStream& out, Delimiter d, char closer) {
        // Each level costs several nested calls, so the limit bounds the stack. `kMaxNesting`
        // groups may be open at once, and the next opening bracket is refused at its own position.
        if (depth_ >= kMaxNesting) return fail(kDelimitersTooDeep, pos_);
        // Taken before the contents are read, so with distinct spans a group's id is lower than
        // those of the tokens inside it.
        SpanId s = span();
        ++pos_;
        TokenStream inner;
        ++depth_;
        bool lexed = lex_stream(inner, closer);
        --depth_;
        if (!lexed) return false;
        out.push_back(TokenTree::group(d, std::move(inner), s));
        return true;
    }

    bool lex_token(TokenStream& out) {
        char c = peek();
        switch (c) {
            case '(': return lex_group(out, Delimiter::Parenthesis, ')');
            case '[': return lex_group(out, Delimiter::Bracket, ']');
            case '{': return lex_group(out, Delimiter::Brace, '}');
            default: break;
        }
        // The order of these tests matters: `r`, `b` and `c` are also letters, so the prefixed
        // literals must be tried before identifiers, and `r#"` before the raw identifier `r#name`.
        if (c == '"') return lex_quoted(out, pos_, pos_);
        if (c == '\'') return lex_quote_mark(out);
        if (is_digit(c)) return lex_number(out);
        if ((c == 'r' && (peek(1) == '"' || (peek(1) == '#' && (peek(2) == '"' || peek(2) == '#')))))
            return lex_raw(out, pos_, pos_ + 1);
        if ((c == 'b' || c == 'c') && peek(1) == '"') return lex_quoted(out, pos_, pos_ + 1);
        if ((c == 'b' || c == 'c') && peek(1) == 'r' && (peek(2) == '"' || peek(2) == '#')) return lex_raw(out, pos_, pos_ + 2);
        if (c == 'b' && peek(1) == '\'') return lex_char(out, pos_, pos_ + 1);
        if (c == 'r' && peek(1) == '#' && ident_starts(pos_ + 2)) {
            std::size_t start = pos_;
            pos_ += 2;
            push_ident(out, start);
            return true;
        }
        if (ident_starts(pos_)) {
            push_ident(out, pos_);
            return true;
        }
        if (is_punct_char(c)) {
            ++pos_;
            // A mark is joint when another follows directly, which is how `::` is told from two
            // separate colons. A quote does not count, so the `&` in `&'a` stands alone.
            bool joint = !at_end() && is_punct_char(peek()) && peek() != '\'';
            out.push_back(TokenTree::punct(c, joint ? Spacing::Joint : Spacing::Alone, span()));
            return true;
        }
        std::size_t after = pos_;
        std::string character;
        append_utf8(character, next_utf8(src_, after));
        return fail("unexpected character `" + character + "`", pos_);
    }

    // Takes in a suffix such as the `u8` of `1u8`; without one `pos_` stays put.
    void take_suffix() { pos_ = ident_end(pos_); }

    // "…", b"…", c"…" starting at `start`, the quote at `quote`.
    bool lex_quoted(TokenStream& out, std::size_t start, std::size_t quote) {
        pos_ = quote + 1;
        while (!at_end() && peek() != '"') {
            // Steps over the escaped character too, so `\"` does not end the string. A backslash
            // at the very end carries `pos_` beyond the source, which `at_end` still recognizes.
            if (peek() == '\\') ++pos_;
            ++pos_;
        }
        if (at_end()) return fail("unterminated string literal", start);
        ++pos_;
        take_suffix();
        out.push_back(TokenTree::literal(std::string(src_.substr(start, pos_ - start)), span()));
        return true;
    }

    // r#"…"#, br"…", cr"…" starting at `start`, the first `#` or quote at `hashes_at`.
    bool lex_raw(TokenStream& out, std::size_t start, std::size_t hashes_at) {
        pos_ = hashes_at;
        std::size_t hashes = 0;
        while (peek() == '#') {
            ++hashes;
            ++pos_;
        }
        if (peek() != '"') return fail("malformed raw string literal", start);
        ++pos_;
        // The end is a quote with as many `#` as the opening had: in `r##"a"#b"##` the `"#` in the
        // middle is content. Backslashes mean nothing here.
        std::string closing = "\"" + std::string(hashes, '#');
        std::size_t end = src_.find(closing, pos_);
        if (end == std::string_view::npos) return fail("unterminated raw string literal", start);
        pos_ = end + closing.size();
        take_suffix();
        out.push_back(TokenTree::literal(std::string(src_.substr(start, pos_ - start)), span()));
        return true;
    }

    // 'x', b'x' starting at `start`, the quote at `quote`.
    bool lex_char(TokenStream& out, std::size_t start, std::size_t quote) {
        pos_ = quote + 1;
        if (peek() == '\'') return fail("empty character literal", start);
        // A line break ends the search, so a forgotten quote is reported instead of running on to
        // one further down.
        while (!at_end() && peek() != '\'' && peek() != '\n') {
            if (peek() == '\\') ++pos_;
            ++pos_;
        }
        if (peek() != '\'') return fail("unterminated character literal", start);
        ++pos_;
        take_suffix();
        out.push_back(TokenTree::literal(std::string(src_.substr(start, pos_ - start)), span()));
        return true;
    }

    // A character literal or a lifetime (`'` joined to an identifier).
    bool lex_quote_mark(TokenStream& out) {
        std::size_t start = pos_;
        // Neither a backslash nor a second quote can begin a lifetime.
        if (peek(1) == '\\' || peek(1) == '\'') return lex_char(out, start, start);
        // The character after the quote, as UTF-8.
        std::size_t len = 1;
        unsigned char lead = static_cast<unsigned char>(peek(1));
        // The lead byte gives the character's length, which tells where a closing quote would be.
        // In `'a'` it stands two bytes after the first quote, in `'é'` three; in `'ab` there is
        // none, so that is a lifetime.
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        if (pos_ + 1 + len < src_.size() && src_[pos_ + 1 + len] == '\'') return lex_char(out, start, start);
        if (!ident_starts(pos_ + 1)) return fail("malformed character literal or lifetime", start);
        ++pos_;
        // Joint, so that the quote and the identifier after it are read together as one lifetime.
        out.push_back(TokenTree::punct('\'', Spacing::Joint, span()));
        push_ident(out, pos_);
        return true;
    }

    bool lex_number(TokenStream& out) {
        std::size_t start = pos_;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'o' || peek(1) == 'b')) {
            bool hex = peek(1) == 'x';
            pos_ += 2;
            while (!at_end() && (is_digit(peek()) || peek() == '_' ||
                                 (hex && ((peek() >= 'a' && peek() <= 'f') || (peek() >= 'A' && peek() <= 'F')))))
                ++pos_;
        } else {
            while (!at_end() && (is_digit(peek()) || peek() == '_')) ++pos_;
            // The point belongs to the number only before a digit: `1..2` gives `1`, two dots and
            // `2`, and `1.max(2)` keeps its method call.
            if (peek() == '.' && is_digit(peek(1))) {
                ++pos_;
                while (!at_end() && (is_digit(peek()) || peek() == '_')) ++pos_;
            }
            // Without a digit after it, the `e` is left for the suffix.
            if ((peek() == 'e' || peek() == 'E') &&
                (is_digit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && is_digit(peek(2))))) {
                // Skips the `e` and the sign or first digit: in `1e-3` that leaves `3` for the
                // loop, in `1e5` nothing.
                pos_ += 2;
                while (!at_end() && (is_digit(peek()) || peek() == '_')) ++pos_;
            }
        }
        take_suffix();
        out.push_back(TokenTree::literal(std::string(src_.substr(start, pos_ - start)), span()));
        return true;
    }
};

}  // namespace

std::variant<TokenStream, LexError> lex(std::string_view source, LexSpans spans) {
    return Lexer(source, spans).run();
}

}  // namespace vexa::syntax
