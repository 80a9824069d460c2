// The definition parser and the readers of types and expressions it is built from.
#pragma once

#include <vector>

#include "syntax/cursor.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa {

// A whole derive input: attributes, visibility, struct/enum/union, generics, body.
Result<InputItem> parse_item(const TokenStream& tokens);

// One type at the cursor.
Result<InputType> parse_type(Cursor& c);

// Outer attributes `#[…]` at the cursor.
Result<std::vector<InputAttribute>> parse_outer_attributes(Cursor& c);

// One expression at the cursor, ending before a `,` at its own level or at the end.
// Fails when there is no expression there.
Result<TokenStream> parse_expr(Cursor& c);

// A comma-separated list of expressions filling `tokens` (trailing comma allowed).
Result<std::vector<TokenStream>> parse_expr_list(const TokenStream& tokens, SpanId end_span);

// True for a reserved word, which cannot be an identifier without `r#`.
bool is_keyword(std::string_view word);

// The three literal shapes attribute values are checked for; invisible groups are
// looked through.
const TokenTree* single_literal(const TokenStream& expr);
bool is_single_string_literal(const TokenStream& expr);
std::optional<bool> single_bool_literal(const TokenStream& expr);

}  // namespace vexa
