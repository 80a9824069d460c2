// The reader behind `parse_expr`: a recursive-descent parser of Rust expressions as
// they occur in attribute values, with the patterns and block statements they hold.
// It checks the syntax and consumes exactly the tokens of one expression; the caller
// keeps those tokens. One function per production.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/cursor.hpp"
#include "syntax/nesting.hpp"
#include "syntax/result.hpp"

namespace vexa::inline syntax::expr {

// Where an expression stands, which decides how far it reaches.
struct Context {
    bool no_struct = false;    // a condition or scrutinee: `Path {` opens the body, not a struct literal
    bool statement = false;    // a statement or match arm: an expression that is a block ends there
    bool let_allowed = false;  // an `if`/`while` condition: `let PAT = EXPR` may stand in `&&` chains
};

// What a caller learns about the expression it read.
struct Shape {
    bool block_like = false;  // a block, `if`, `match`, a loop, `m! {}`: ends a statement without `;`
    const TokenTree* invisible = nullptr;  // the expression is this one invisible group
};

// Binary operator levels, loosest first; prefix and postfix operators bind tighter than all.
enum class Prec : int { None = 0, Assign, Range, Or, And, Compare, BitOr, BitXor, BitAnd, Shift, Sum, Product, Cast };

// The operator at the cursor: the longest run of joined punctuation that forms one
// Rust operator (`..` before `,` is `..`, not three characters), or an `as`.
struct Operator {
    std::string_view text;  // empty when the next token is no punctuation
    std::size_t tokens = 0;
    Span span;
    bool is(std::string_view s) const { return text == s; }
};
Operator peek_operator(const Cursor& c, std::size_t ahead = 0);
Prec binary_precedence(const Operator& op);

// A single `:`, not the first half of `::`.
bool peek_colon(const Cursor& c);

// An identifier that can be a path segment: not a keyword, or `self`, `Self`, `super`, `crate`.
bool is_path_word(const TokenTree& t);

// True when the next token can start an expression in `ctx`.
bool can_begin_expr(const Cursor& c, Context ctx = {});

// The failure "expected {what}" at the next token; at the end of the tokens, at the
// token after which something is missing.
DeriveError expected(const Cursor& c, std::string_view what);

// Nesting beyond the readers' one limit (`NestingGuard`) is refused at its token.
constexpr const char* kNestedTooDeeply = "expression nested too deeply";

class ExprParser {
public:
    Result<Shape> parse_expr(Cursor& c, Context ctx = {});
    // Comma-separated expressions up to the end of `c` (call arguments, tuple and
    // array elements, attribute call values), each one's tokens added to `items`.
    Status parse_expr_list(Cursor& c, std::vector<TokenStream>* items = nullptr);
    // `alternatives`: `A | B` is one pattern (not so among a closure's parameters).
    Status parse_pattern(Cursor& c, bool alternatives = true);

    // Tokens [start, pos) of `c`, each invisible group that was read as the operand
    // of an operator written as a parenthesis group. The compiler does not keep the
    // grouping of invisible delimiters in a derive's output: `$e * 2` with `$e` being
    // `3 + 4` would compute `3 + 4 * 2`.
    TokenStream take(const Cursor& c, std::size_t start) const;

private:
    // Operators (parse_expr.cpp).
    Result<Shape> parse_binary(Cursor& c, Context ctx, Prec min);
    Status parse_range(Cursor& c, Context ctx, const Operator& op);
    Status parse_cast(Cursor& c);
    static Status refuse_postfix_after_cast(const Cursor& c);
    Result<Shape> parse_unary(Cursor& c, Context ctx);
    Result<Shape> parse_postfix(Cursor& c, Context ctx);
    Status parse_field_or_method(Cursor& c);
    Status parse_index(const TokenTree& group);
    Status parse_let_condition(Cursor& c, Context ctx);

    // Operands (parse_expr_primary.cpp).
    Result<Shape> parse_primary(Cursor& c, Context ctx);
    Status parse_literal(Cursor& c);
    Result<Shape> parse_path_expr(Cursor& c, Context ctx);
    Status parse_path(Cursor& c);
    Status parse_struct_literal(const TokenTree& group);
    Result<Shape> parse_macro_invocation(Cursor& c);
    Status parse_paren_or_tuple(const TokenTree& group);
    Status parse_array(const TokenTree& group);
    Status parse_invisible_group(const TokenTree& group);
    Status parse_closure(Cursor& c, Context ctx);
    Status parse_closure_params(Cursor& c);
    Status parse_jump(Cursor& c, Context ctx);
    Status parse_labelled(Cursor& c);
    Result<Shape> parse_async(Cursor& c, Context ctx);
    Status parse_const_block(Cursor& c);
    Status parse_unsafe_block(Cursor& c);
    Status parse_if(Cursor& c);
    Status parse_match(Cursor& c);
    Status parse_match_arm(Cursor& c);
    Status parse_loop(Cursor& c);
    Status parse_while(Cursor& c);
    Status parse_for(Cursor& c);
    Status parse_condition(Cursor& c, bool let_allowed);
    Status expect_block(Cursor& c);

    // Blocks and statements (parse_block.cpp).
    Status parse_block(const TokenTree& group);
    Status parse_statement(Cursor& c);
    Status parse_let_statement(Cursor& c);
    Status parse_item_statement(Cursor& c);
    Status parse_outer_attrs(Cursor& c);

    // Patterns (parse_pattern.cpp).
    Status parse_pattern_no_alt(Cursor& c);
    Status parse_ident_pattern(Cursor& c);
    Status parse_path_pattern(Cursor& c);
    Status parse_literal_pattern(Cursor& c);
    Status parse_range_pattern(Cursor& c);
    Status parse_range_pattern_bound(Cursor& c);
    Status parse_reference_pattern(Cursor& c);
    Status parse_pattern_list(const TokenTree& group);
    Status parse_struct_pattern(const TokenTree& group);

    // An invisible group `shape` stands for, combined with an operator: it needs its
    // own parentheses in the output.
    void combined(const Shape& shape);

    std::vector<const TokenTree*> grouped_operands_;
};

}  // namespace vexa::syntax::expr
