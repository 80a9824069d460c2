// The definition parser and the readers of types and expressions it is built from.
#pragma once

#include <vector>

#include "syntax/cursor.hpp"
#include "syntax/input.hpp"
#include "syntax/result.hpp"

namespace vexa::inline syntax {

// A whole derive input: attributes, visibility, struct/enum/union, generics, body.
Result<InputItem> parse_item(const TokenStream& tokens);

// One type at the cursor.
Result<InputType> parse_type(Cursor& c);

// A type without `+` bounds at its top level: the type of a cast (`x as u8 + 1`).
Result<InputType> parse_type_no_bounds(Cursor& c);

// Generic arguments `<…>` of a path segment; the cursor is on the `<`.
Status parse_generic_args(Cursor& c);

// The `<T as Trait>::` of a qualified path; the cursor is on the `<`.
Status parse_qualified_self(Cursor& c);

// Outer attributes `#[…]` at the cursor.
Result<std::vector<InputAttribute>> parse_outer_attributes(Cursor& c);

// One expression at the cursor: its tokens, consumed. The expression ends where the
// grammar says it does; what follows is left to the caller. Fails, at the token where
// the grammar fails, when no whole expression is there.
Result<TokenStream> parse_expr(Cursor& c);

// True when the next token can start an expression.
bool peek_expr_start(const Cursor& c);

// A comma-separated list of expressions filling `tokens` (trailing comma allowed).
Result<std::vector<TokenStream>> parse_expr_list(const TokenStream& tokens, SpanId end_span);

// True for a reserved word, which cannot be an identifier without `r#`.
bool is_keyword(std::string_view word);

// The three literal shapes attribute values are checked for; invisible groups are
// looked through.
const TokenTree* single_literal(const TokenStream& expr);
bool is_single_string_literal(const TokenStream& expr);
std::optional<bool> single_bool_literal(const TokenStream& expr);

}  // namespace vexa::syntax
