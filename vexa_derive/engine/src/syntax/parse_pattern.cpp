// Patterns, as closure parameters, `let`, `match` arms and `for` loops hold them.
#include "syntax/expr_parser.hpp"
#include "syntax/parse.hpp"

namespace vexa::inline syntax::expr {
namespace {

// A literal or path that can end a range pattern `a..=b`.
bool peek_range_bound(const Cursor& c) {
    const TokenTree* t = c.peek();
    if (!t) return false;
    return t->is_literal() || t->is_punct('-') || t->is_punct('<') || c.peek_path_sep() || is_path_word(*t);
}

}  // namespace

// `A | B | C`, with an optional leading `|`.
Status ExprParser::parse_pattern(Cursor& c, bool alternatives) {
    if (alternatives && peek_operator(c).is("|")) c.next();
    TRY(parse_pattern_no_alt(c));
    while (alternatives && peek_operator(c).is("|")) {
        c.next();
        TRY(parse_pattern_no_alt(c));
    }
    return ok();
}

Status ExprParser::parse_pattern_no_alt(Cursor& c) {
    NestingGuard level;
    if (level.too_deep()) return c.error_here(kNestedTooDeeply);
    const TokenTree* t = c.peek();
    if (!t) return expected(c, "pattern");
    if (t->is_group(Delimiter::None)) {
        // A pattern passed through a macro variable.
        const TokenTree& group = c.next();
        Cursor inner(group.stream, group.span);
        TRY(parse_pattern(inner));
        if (!inner.at_end()) return inner.error_here("unexpected token");
        return ok();
    }
    if (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::Bracket)) return parse_pattern_list(c.next());
    if (t->is_literal() || t->is_punct('-')) return parse_literal_pattern(c);
    Operator op = peek_operator(c);
    if (op.is("..")) {
        c.next();
        c.next();
        return ok();  // the rest of a tuple or slice
    }
    if (op.is("..=")) {
        for (std::size_t i = 0; i < op.tokens; ++i) c.next();
        return parse_range_pattern_bound(c);
    }
    if (op.is("&") || op.is("&&")) return parse_reference_pattern(c);
    if (t->is_ident("_") || t->is_ident("true") || t->is_ident("false")) {
        c.next();
        return ok();
    }
    if (t->is_ident("ref") || t->is_ident("mut")) return parse_ident_pattern(c);
    if (t->is_ident("const") && c.peek_group(Delimiter::Brace, 1)) {
        c.next();
        return expect_block(c);
    }
    if (t->is_punct('<') || c.peek_path_sep() || is_path_word(*t)) return parse_path_pattern(c);
    return expected(c, "pattern");
}

// `ref mut name @ subpattern`, each part but the name optional.
Status ExprParser::parse_ident_pattern(Cursor& c) {
    if (c.peek_ident("ref")) c.next();
    if (c.peek_ident("mut")) c.next();
    const TokenTree* t = c.peek();
    if (!t || !t->is_ident() || is_keyword(t->text)) return expected(c, "identifier");
    c.next();
    if (!c.peek_punct('@')) return ok();
    c.next();
    return parse_pattern_no_alt(c);
}

// A path, then a tuple struct `P(…)`, a struct `P { … }`, a macro, a binding `x @ …`,
// a range from it, or the path itself (which may be a plain binding).
Status ExprParser::parse_path_pattern(Cursor& c) {
    std::size_t start = c.pos();
    TRY(parse_path(c));
    bool single_ident = c.pos() == start + 1;
    const TokenTree* next = c.peek(1);
    if (c.peek_punct('!') && next && next->is_group() && !next->is_group(Delimiter::None)) {
        c.next();
        c.next();
        return ok();
    }
    if (c.peek_group(Delimiter::Parenthesis)) return parse_pattern_list(c.next());
    if (c.peek_group(Delimiter::Brace)) return parse_struct_pattern(c.next());
    if (single_ident && c.peek_punct('@')) {
        c.next();
        return parse_pattern_no_alt(c);
    }
    return parse_range_pattern(c);
}

// `-1`, `'a'`, `"s"`, and ranges starting at one.
Status ExprParser::parse_literal_pattern(Cursor& c) {
    if (c.peek_punct('-')) c.next();
    const TokenTree* t = c.peek();
    if (!t || !t->is_literal()) return expected(c, "literal");
    c.next();
    return parse_range_pattern(c);
}

// The rest of a range pattern after its start: `..=b`, `...b`, `..b` or an open `..`.
Status ExprParser::parse_range_pattern(Cursor& c) {
    Operator op = peek_operator(c);
    if (!op.is("..") && !op.is("..=") && !op.is("...")) return ok();
    for (std::size_t i = 0; i < op.tokens; ++i) c.next();
    if (op.is("..") && !peek_range_bound(c)) return ok();
    return parse_range_pattern_bound(c);
}

// The end of a range pattern: a literal, a negative number or a path.
Status ExprParser::parse_range_pattern_bound(Cursor& c) {
    bool negative = c.peek_punct('-');
    if (negative) c.next();
    const TokenTree* t = c.peek();
    if (t && t->is_literal()) {
        c.next();
        return ok();
    }
    if (negative || !peek_range_bound(c)) return expected(c, "literal or path");
    return parse_path(c);
}

// `&pattern`, `&mut pattern`, `&&pattern`.
Status ExprParser::parse_reference_pattern(Cursor& c) {
    c.next();
    if (c.peek_ident("mut")) c.next();
    return parse_pattern_no_alt(c);
}

// The elements of a tuple, tuple-struct or slice pattern.
Status ExprParser::parse_pattern_list(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        TRY(parse_pattern(c));
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return ok();
}

// `{ a, b: pattern, ref mut c, 0: x, .. }` after the path.
Status ExprParser::parse_struct_pattern(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        TRY(parse_outer_attrs(c));
        if (peek_operator(c).is("..")) {
            c.next();
            c.next();
            if (!c.at_end()) return c.error_here("expected `}`");
            break;
        }
        const TokenTree* t = c.peek();
        if (t && (t->is_ident("ref") || t->is_ident("mut"))) {
            TRY(parse_ident_pattern(c));
        } else {
            bool index = t && t->is_literal();
            if (!t || !(index || (t->is_ident() && !is_keyword(t->text)))) return expected(c, "field pattern");
            c.next();
            if (peek_colon(c)) {
                c.next();
                TRY(parse_pattern(c));
            } else if (index) {
                return expected(c, "`:`");
            }
        }
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return ok();
}

}  // namespace vexa::syntax::expr
