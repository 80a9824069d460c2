// A read position in one level of a token stream.
#pragma once

#include <string_view>

#include "syntax/tokens.hpp"
#include "syntax/result.hpp"

namespace vexa::inline syntax {

class Cursor {
public:
    // `end_span` is where "unexpected end" errors point: the enclosing group, or the call site.
    Cursor(const TokenStream& tokens, SpanId end_span = kCallSite) : tokens_(&tokens), end_span_(end_span) {}

    bool at_end() const { return pos_ >= tokens_->size(); }
    const TokenTree* peek(std::size_t ahead = 0) const {
        return pos_ + ahead < tokens_->size() ? &(*tokens_)[pos_ + ahead] : nullptr;
    }
    const TokenTree& next() { return (*tokens_)[pos_++]; }
    std::size_t pos() const { return pos_; }
    void seek(std::size_t pos) { pos_ = pos; }
    const TokenStream& tokens() const { return *tokens_; }
    SpanId end_span() const { return end_span_; }

    bool peek_ident(std::string_view name, std::size_t ahead = 0) const {
        auto* t = peek(ahead);
        return t && t->is_ident(name);
    }
    bool peek_punct(char c, std::size_t ahead = 0) const {
        auto* t = peek(ahead);
        return t && t->is_punct(c);
    }
    // `::` as two joined colons.
    bool peek_path_sep(std::size_t ahead = 0) const {
        auto* a = peek(ahead);
        auto* b = peek(ahead + 1);
        return a && b && a->is_joint_punct(':') && b->is_punct(':');
    }
    bool peek_group(Delimiter d, std::size_t ahead = 0) const {
        auto* t = peek(ahead);
        return t && t->is_group(d);
    }
    // A lifetime: `'` joined to an identifier, or a `$l:lifetime` fragment (an
    // invisible group holding one).
    bool peek_lifetime(std::size_t ahead = 0) const {
        auto* t = peek(ahead);
        if (t && t->is_group(Delimiter::None)) return is_lifetime(t->stream);
        auto* name = peek(ahead + 1);
        return t && name && t->is_punct('\'') && name->is_ident();
    }
    // Steps over the lifetime `peek_lifetime` saw.
    void skip_lifetime() {
        if (!next().is_group(Delimiter::None)) next();
    }

    // Tokens [from, pos) of this level.
    TokenStream slice(std::size_t from) const {
        return TokenStream(tokens_->begin() + static_cast<std::ptrdiff_t>(from),
                           tokens_->begin() + static_cast<std::ptrdiff_t>(pos_));
    }

    // The span where the next token is, or the end span.
    Span here() const { return at_end() ? Span(end_span_) : Span(peek()->span); }

    DeriveError error_here(std::string message) const { return error_at(here(), std::move(message)); }

    static bool is_lifetime(const TokenStream& tokens) {
        Cursor c(tokens);
        if (!c.peek_lifetime()) return false;
        c.skip_lifetime();
        return c.at_end();
    }

private:
    const TokenStream* tokens_;
    std::size_t pos_ = 0;
    SpanId end_span_;
};

}  // namespace vexa::syntax
