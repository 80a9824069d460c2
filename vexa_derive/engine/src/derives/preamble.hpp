// Pieces shared by the generated trait implementations.
#pragma once

#include "syntax/input.hpp"
#include "syntax/tokens.hpp"

namespace vexa::inline derives {

// What the compiler would otherwise warn about in generated code that is written
// out (the expansion viewer) or names a `#[deprecated]` type:
// `#[allow(deprecated, redundant_semicolons, unreachable_patterns,)]`.
TokenStream generated_item_allowances();

// The lint allowances and `#[automatically_derived]` before every generated impl,
// then `generated_item_allowances()`.
TokenStream impl_preamble();

// The `FromArgMatches` implementation around its two `_mut` functions; the plain
// functions clone the parse results and delegate to them.
TokenStream from_arg_matches_impl(const SplitGenerics& generics, const TokenTree& ident,
                                  const TokenStream& from_arg_matches_mut, const TokenStream& update_from_arg_matches_mut);

}  // namespace vexa::derives
