// Expressions: the operands — literals, paths, struct literals, macro invocations,
// groups, closures, jumps, and the block-like forms (blocks, `if`, `match`, loops).
#include "syntax/expr_parser.hpp"
#include "syntax/parse.hpp"

namespace vexa::inline syntax::expr {

Result<Shape> ExprParser::parse_primary(Cursor& c, Context ctx) {
    const TokenTree* t = c.peek();
    if (!t) return expected(c, "expression");
    Shape block{true};
    switch (t->kind) {
        case TokenKind::Literal:
            TRY(parse_literal(c));
            return Shape{};
        case TokenKind::Group:
            if (c.peek_lifetime()) {
                TRY(parse_labelled(c));  // a `$l:lifetime` label
                return block;
            }
            c.next();
            switch (t->delimiter) {
                case Delimiter::Parenthesis: TRY(parse_paren_or_tuple(*t)); return Shape{};
                case Delimiter::Bracket: TRY(parse_array(*t)); return Shape{};
                case Delimiter::Brace: TRY(parse_block(*t)); return block;
                case Delimiter::None: TRY(parse_invisible_group(*t)); return Shape{false, t};
            }
            return Shape{};
        case TokenKind::Punct:
            if (t->is_punct('|')) {
                TRY(parse_closure(c, ctx));
                return Shape{};
            }
            if (t->is_punct('<') || c.peek_path_sep()) return parse_path_expr(c, ctx);
            if (t->is_punct('\'')) {
                TRY(parse_labelled(c));
                return block;
            }
            return expected(c, "expression");
        case TokenKind::Ident: break;
    }
    const std::string& word = t->text;
    if (word == "true" || word == "false" || word == "_") {
        c.next();
        return Shape{};
    }
    if (word == "async") return parse_async(c, ctx);
    if (word == "move") {
        TRY(parse_closure(c, ctx));
        return Shape{};
    }
    if (word == "return" || word == "break" || word == "continue" || word == "yield") {
        TRY(parse_jump(c, ctx));
        return Shape{};
    }
    if (word == "let") {
        if (!ctx.let_allowed) return error_at(Span(t->span), "expected expression, found `let` statement");
        TRY(parse_let_condition(c, ctx));
        return Shape{};
    }
    if (is_path_word(*t)) return parse_path_expr(c, ctx);
    using Form = Status (ExprParser::*)(Cursor&);
    static constexpr std::pair<std::string_view, Form> block_forms[] = {
        {"if", &ExprParser::parse_if},         {"match", &ExprParser::parse_match},
        {"loop", &ExprParser::parse_loop},     {"while", &ExprParser::parse_while},
        {"for", &ExprParser::parse_for},       {"unsafe", &ExprParser::parse_unsafe_block},
        {"const", &ExprParser::parse_const_block},
    };
    for (auto& [name, form] : block_forms) {
        if (word != name) continue;
        TRY((this->*form)(c));
        return block;
    }
    return error_at(Span(t->span), "expected expression, found keyword `" + word + "`");
}

// A literal token as the compiler lexed it: numbers with suffixes, characters,
// strings (raw, byte and C strings included). Negative numbers are `-` applied to one.
Status ExprParser::parse_literal(Cursor& c) {
    c.next();
    return ok();
}

// A path, then a macro invocation `path!(…)`, a struct literal `Path { … }`, or the path itself.
Result<Shape> ExprParser::parse_path_expr(Cursor& c, Context ctx) {
    TRY(parse_path(c));
    const TokenTree* next = c.peek(1);
    if (c.peek_punct('!') && next && next->is_group() && !next->is_group(Delimiter::None))
        return parse_macro_invocation(c);
    if (!ctx.no_struct && c.peek_group(Delimiter::Brace)) TRY(parse_struct_literal(c.next()));
    return Shape{};
}

// `a::b`, `::a`, `a::<T>::f`, `<T as Trait>::f`, `<T>::f`; generic arguments only after `::`.
Status ExprParser::parse_path(Cursor& c) {
    if (c.peek_punct('<')) {
        TRY(parse_qualified_self(c));
    } else if (c.peek_path_sep()) {
        c.next();
        c.next();
    }
    while (true) {
        const TokenTree* t = c.peek();
        if (!t || !is_path_word(*t)) return expected(c, "identifier");
        c.next();
        if (c.peek_path_sep() && c.peek_punct('<', 2)) {
            c.next();
            c.next();
            TRY(parse_generic_args(c));
        }
        if (!c.peek_path_sep()) return ok();
        c.next();
        c.next();
    }
}

// `path!` followed by a group of any delimiter, whose contents are the macro's own.
Result<Shape> ExprParser::parse_macro_invocation(Cursor& c) {
    c.next();
    const TokenTree& group = c.next();
    return Shape{group.is_group(Delimiter::Brace)};
}

// `{ a: 1, b, 0: x, ..base }` after the path.
Status ExprParser::parse_struct_literal(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        TRY(parse_outer_attrs(c));
        if (peek_operator(c).is("..")) {
            c.next();
            c.next();
            if (!c.at_end()) TRY(parse_expr(c));
            if (!c.at_end()) return c.error_here("expected `}`");
            break;
        }
        const TokenTree* name = c.peek();
        bool index = name && name->is_literal();
        if (!name || !(index || (name->is_ident() && !is_keyword(name->text)))) return expected(c, "field name");
        c.next();
        if (peek_colon(c)) {
            c.next();
            TRY(parse_expr(c));
        } else if (index) {
            return expected(c, "`:`");
        }
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return ok();
}

// `()`, `(e)`, `(e,)`, `(a, b)`.
Status ExprParser::parse_paren_or_tuple(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    return parse_expr_list(c);
}

// `[]`, `[a, b]`, `[x; n]`.
Status ExprParser::parse_array(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    if (c.at_end()) return ok();
    TRY(parse_expr(c));
    if (c.peek_punct(';')) {
        c.next();
        TRY(parse_expr(c));
        if (!c.at_end()) return c.error_here("expected `]`");
        return ok();
    }
    if (c.at_end()) return ok();
    if (!c.peek_punct(',')) return c.error_here("expected `,` or `;`");
    c.next();
    return parse_expr_list(c);
}

// An expression passed through a macro variable, delimited by an invisible group.
Status ExprParser::parse_invisible_group(const TokenTree& group) {
    Cursor c(group.stream, group.span);
    TRY(parse_expr(c));
    if (!c.at_end()) return c.error_here("unexpected token");
    return ok();
}

// `|a, b: T| body`, `|| body`, `move |x| body`, `|x| -> T { … }`.
Status ExprParser::parse_closure(Cursor& c, Context ctx) {
    if (c.peek_ident("move")) c.next();
    if (peek_operator(c).is("||")) {
        c.next();
        c.next();
    } else if (c.peek_punct('|')) {
        TRY(parse_closure_params(c));
    } else {
        return expected(c, "`|`");
    }
    if (peek_operator(c).is("->")) {
        c.next();
        c.next();
        TRY(parse_type(c));
        return expect_block(c);
    }
    Context body;
    body.no_struct = ctx.no_struct;
    TRY(parse_expr(c, body));
    return ok();
}

// `|pattern: Type, …|`; the cursor is on the opening `|`.
Status ExprParser::parse_closure_params(Cursor& c) {
    c.next();
    while (!c.peek_punct('|')) {
        if (c.at_end()) return expected(c, "`|`");
        TRY(parse_outer_attrs(c));
        TRY(parse_pattern(c, false));
        if (peek_colon(c)) {
            c.next();
            TRY(parse_type(c));
        }
        if (c.peek_punct(',')) {
            c.next();
        } else if (!c.peek_punct('|')) {
            return c.error_here("expected `,` or `|`");
        }
    }
    c.next();
    return ok();
}

// `return e?`, `break 'label? e?`, `continue 'label?`, `yield e?`.
Status ExprParser::parse_jump(Cursor& c, Context ctx) {
    const TokenTree& word = c.next();
    if ((word.is_ident("break") || word.is_ident("continue")) && c.peek_lifetime()) c.skip_lifetime();
    Context value;
    value.no_struct = ctx.no_struct;
    if (word.is_ident("continue") || !can_begin_expr(c, value)) return ok();
    TRY(parse_expr(c, value));
    return ok();
}

// `'label: loop {…}`, `'label: while …`, `'label: for …`, `'label: {…}`.
Status ExprParser::parse_labelled(Cursor& c) {
    if (!c.peek_lifetime()) return expected(c, "expression");
    c.skip_lifetime();
    if (!peek_colon(c)) return expected(c, "`:`");
    c.next();
    if (c.peek_ident("loop")) return parse_loop(c);
    if (c.peek_ident("while")) return parse_while(c);
    if (c.peek_ident("for")) return parse_for(c);
    if (c.peek_group(Delimiter::Brace)) return parse_block(c.next());
    return expected(c, "`loop`, `while`, `for` or a block");
}

// `async {…}`, `async move {…}`, `async |x| …`, `async move |x| …`. Unlike a
// block, an async block ends no statement: `async {} + x;` is one expression.
Result<Shape> ExprParser::parse_async(Cursor& c, Context ctx) {
    c.next();
    std::size_t after_async = c.pos();
    if (c.peek_ident("move")) c.next();
    if (c.peek_group(Delimiter::Brace)) {
        TRY(parse_block(c.next()));
        return Shape{};
    }
    c.seek(after_async);
    TRY(parse_closure(c, ctx));
    return Shape{};
}

Status ExprParser::parse_const_block(Cursor& c) {
    c.next();
    return expect_block(c);
}

Status ExprParser::parse_unsafe_block(Cursor& c) {
    c.next();
    return expect_block(c);
}

// `if cond {…} else if cond {…} else {…}`; conditions may be `let` chains.
Status ExprParser::parse_if(Cursor& c) {
    NestingGuard level;
    if (level.too_deep()) return c.error_here(kNestedTooDeeply);
    c.next();
    TRY(parse_condition(c, true));
    TRY(expect_block(c));
    if (!c.peek_ident("else")) return ok();
    c.next();
    if (c.peek_ident("if")) return parse_if(c);
    return expect_block(c);
}

Status ExprParser::parse_match(Cursor& c) {
    c.next();
    TRY(parse_condition(c, false));
    if (!c.peek_group(Delimiter::Brace)) return expected(c, "`{`");
    const TokenTree& arms = c.next();
    Cursor inner(arms.stream, arms.span);
    while (!inner.at_end()) TRY(parse_match_arm(inner));
    return ok();
}

// `pattern if guard => body,`; a block body needs no comma.
Status ExprParser::parse_match_arm(Cursor& c) {
    TRY(parse_outer_attrs(c));
    TRY(parse_pattern(c));
    if (c.peek_ident("if")) {
        c.next();
        Context guard;
        guard.let_allowed = true;
        TRY(parse_expr(c, guard));
    }
    if (!peek_operator(c).is("=>")) return expected(c, "`=>`");
    c.next();
    c.next();
    Context arm;
    arm.statement = true;
    Shape body;
    TRY_ASSIGN(body, parse_expr(c, arm));
    if (c.at_end()) return ok();
    if (c.peek_punct(',')) {
        c.next();
        return ok();
    }
    if (body.block_like) return ok();
    return c.error_here("expected `,`");
}

Status ExprParser::parse_loop(Cursor& c) {
    c.next();
    return expect_block(c);
}

Status ExprParser::parse_while(Cursor& c) {
    c.next();
    TRY(parse_condition(c, true));
    return expect_block(c);
}

// `for pattern in iterable {…}`.
Status ExprParser::parse_for(Cursor& c) {
    c.next();
    TRY(parse_pattern(c));
    if (!c.peek_ident("in")) return expected(c, "`in`");
    c.next();
    TRY(parse_condition(c, false));
    return expect_block(c);
}

// The condition of `if`/`while` or the scrutinee of `match`/`for`: no struct literal
// at its top, since the `{` there opens the body.
Status ExprParser::parse_condition(Cursor& c, bool let_allowed) {
    Context ctx;
    ctx.no_struct = true;
    ctx.let_allowed = let_allowed;
    TRY(parse_expr(c, ctx));
    return ok();
}

Status ExprParser::expect_block(Cursor& c) {
    if (!c.peek_group(Delimiter::Brace)) return expected(c, "`{`");
    return parse_block(c.next());
}

}  // namespace vexa::syntax::expr
