#include "syntax/quote.hpp"

#include <map>
#include <stdexcept>
#include <variant>

#include "syntax/lexer.hpp"
#include "syntax/literal.hpp"

namespace vexa::inline syntax {
namespace {

// Template texts are tokenized once per thread (so no lock is needed). The key is the
// text itself, so a template written in two places is cached once; map nodes never
// move, so the references handed out stay valid.
const TokenStream& cached_template(std::string_view tmpl) {
    thread_local std::map<std::string, TokenStream, std::less<>> cache;
    auto it = cache.find(tmpl);
    if (it != cache.end()) return it->second;
    auto lexed = lex(tmpl);
    if (auto* err = std::get_if<LexError>(&lexed))
        throw std::logic_error("malformed code template: " + err->message + " in: " + std::string(tmpl));
    return cache.emplace(std::string(tmpl), std::move(std::get<TokenStream>(lexed))).first->second;
}

void instantiate(const TokenStream& tmpl, std::initializer_list<Hole> holes, SpanId span, TokenStream& out) {
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const TokenTree& t = tmpl[i];
        if (t.is_punct('#') && i + 1 < tmpl.size() && tmpl[i + 1].is_ident()) {
            const std::string& name = tmpl[i + 1].text;
            const Hole* bound = nullptr;
            for (const Hole& h : holes)
                if (h.name == name) bound = &h;
            if (!bound) throw std::logic_error("code template hole without a binding: #" + name);
            append(out, bound->tokens);
            ++i;
            continue;
        }
        if (t.is_group()) {
            TokenStream inner;
            instantiate(t.stream, holes, span, inner);
            out.push_back(TokenTree::group(t.delimiter, std::move(inner), span));
            continue;
        }
        TokenTree copy = t;
        copy.span = span;
        out.push_back(std::move(copy));
    }
}

}  // namespace

// Punctuation is joint only when punctuation follows it (a lifetime's quote always
// is); a hole may have put an identifier where the template had `#`.
void fix_spacing(TokenStream& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        TokenTree& t = tokens[i];
        if (t.is_group()) fix_spacing(t.stream);
        if (t.is_punct() && t.spacing == Spacing::Joint && !t.is_punct('\''))
            if (i + 1 == tokens.size() || !tokens[i + 1].is_punct()) t.spacing = Spacing::Alone;
    }
}

TokenStream quote(std::string_view tmpl, std::initializer_list<Hole> holes, SpanId span) {
    TokenStream out;
    instantiate(cached_template(tmpl), holes, span, out);
    fix_spacing(out);
    return out;
}

TokenTree ident(std::string_view name, SpanId span) { return TokenTree::ident(std::string(name), span); }

TokenTree str_lit(std::string_view value, SpanId span) { return TokenTree::literal(make_string_literal(value), span); }

TokenTree usize_lit(std::size_t value, SpanId span) { return TokenTree::literal(std::to_string(value) + "usize", span); }

TokenStream ts(TokenTree token) {
    TokenStream out;
    out.push_back(std::move(token));
    return out;
}

TokenStream join_commas(const std::vector<TokenStream>& items, SpanId span) {
    TokenStream out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.push_back(TokenTree::punct(',', Spacing::Alone, span));
        append(out, items[i]);
    }
    return out;
}

}  // namespace vexa::syntax
