/*
 * Flattens a token tree into one line of text by walking it depth first, all levels appending to
 * the same string. Source text is lexed first and then takes the same path, so both inputs end in
 * one format.
 */
#include "syntax/printer.hpp"

#include <variant>

#include "syntax/lexer.hpp"

namespace vexa::inline syntax {
namespace {

void print(const TokenStream& tokens, std::string& out) {
    bool glue = false;  // the previous token was a lifetime's quote
    for (const TokenTree& t : tokens) {
        // The last character is checked across group levels, so the space written after an opening
        // delimiter is not doubled.
        if (!out.empty() && !glue && out.back() != ' ') out += ' ';
        glue = false;
        switch (t.kind) {
            case TokenKind::Ident:
            case TokenKind::Literal: out += t.text; break;
            case TokenKind::Punct:
                out += t.text;
                glue = t.is_punct('\'');
                break;
            case TokenKind::Group: {
                std::string_view open = opening_delimiter(t.delimiter), close = closing_delimiter(t.delimiter);
                out += open;
                // `(a)` prints as `( a )`, but an empty group as `()`.
                if (!t.stream.empty()) {
                    if (!open.empty()) out += ' ';
                    print(t.stream, out);
                    if (!close.empty()) out += ' ';
                }
                out += close;
                break;
            }
        }
    }
}

}  // namespace

std::string to_text(const TokenStream& tokens) {
    std::string out;
    print(tokens, out);
    return out;
}

std::string normalize_source(std::string_view source) {
    auto lexed = lex(source);
    // A lexing failure comes back as text, not as an exception.
    if (auto* err = std::get_if<LexError>(&lexed)) return "<lex error: " + err->message + ">";
    return to_text(std::get<TokenStream>(lexed));
}

}  // namespace vexa::syntax
