// Expressions: blocks and the statements inside them.
#include <algorithm>
#include <array>

#include "syntax/expr_parser.hpp"
#include "syntax/parse.hpp"

namespace vexa::inline syntax::expr {
namespace {

// True when an item (a `fn`, `struct`, `use`, …) starts at the cursor, not an expression.
bool peek_item_start(const Cursor& c) {
    static constexpr std::array<std::string_view, 12> always = {
        "fn", "struct", "enum", "trait", "impl", "mod", "use", "static", "type", "extern", "pub", "macro"};
    const TokenTree* t = c.peek();
    if (!t || !t->is_ident()) return false;
    if (std::find(always.begin(), always.end(), t->text) != always.end()) return true;
    const TokenTree* next = c.peek(1);
    if (!next) return false;
    if (t->text == "const") return !next->is_group(Delimiter::Brace);
    if (t->text == "unsafe")
        return next->is_ident("fn") || next->is_ident("impl") || next->is_ident("trait") || next->is_ident("extern");
    if (t->text == "async") return next->is_ident("fn") || next->is_ident("unsafe");
    if (t->text == "union") return next->is_ident() && !is_keyword(next->text);
    if (t->text == "auto") return next->is_ident("trait");
    if (t->text == "macro_rules") return next->is_punct('!') && c.peek(2) && c.peek(2)->is_ident();
    return false;
}

}  // namespace

// `{ statements }`, inner attributes first.
Status ExprParser::parse_block(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    while (c.peek_punct('#') && c.peek_punct('!', 1) && c.peek_group(Delimiter::Bracket, 2)) {
        c.next();
        c.next();
        c.next();
    }
    while (!c.at_end()) TRY(parse_statement(c));
    return ok();
}

// `;`, `let …;`, an item, or an expression: with `;`, block-like, or the block's value.
Status ExprParser::parse_statement(Cursor& c) {
    if (c.peek_punct(';')) {
        c.next();
        return ok();
    }
    TRY(parse_outer_attrs(c));
    if (c.at_end()) return expected(c, "statement");
    if (c.peek_ident("let")) return parse_let_statement(c);
    if (peek_item_start(c)) return parse_item_statement(c);
    Context ctx;
    ctx.statement = true;
    Shape shape;
    TRY_ASSIGN(shape, parse_expr(c, ctx));
    if (c.at_end()) return ok();
    if (c.peek_punct(';')) {
        c.next();
        return ok();
    }
    if (shape.block_like) return ok();
    return c.error_here("expected `;`");
}

// `let pattern: Type = value else { … };`, every part after the pattern optional.
Status ExprParser::parse_let_statement(Cursor& c) {
    c.next();
    TRY(parse_pattern(c, false));
    if (peek_operator(c).is("|"))
        return error_at(Span(c.peek()->span), "`let` bindings require top-level or-patterns in parentheses");
    if (peek_colon(c)) {
        c.next();
        TRY(parse_type(c));
    }
    if (peek_operator(c).is("=")) {
        c.next();
        TRY(parse_expr(c));
        if (c.peek_ident("else")) {
            c.next();
            TRY(expect_block(c));
        }
    }
    if (!c.peek_punct(';')) return expected(c, "`;`");
    c.next();
    return ok();
}

// An item inside a block is the compiler's to read: it ends at its body or its `;`.
Status ExprParser::parse_item_statement(Cursor& c) {
    while (!c.at_end()) {
        const TokenTree& t = c.next();
        if (t.is_punct(';') || t.is_group(Delimiter::Brace)) break;
    }
    return ok();
}

// `#[…]` before a statement, match arm, field or closure parameter.
Status ExprParser::parse_outer_attrs(Cursor& c) {
    while (c.peek_punct('#') && c.peek_group(Delimiter::Bracket, 1)) {
        c.next();
        c.next();
    }
    return ok();
}

}  // namespace vexa::syntax::expr
