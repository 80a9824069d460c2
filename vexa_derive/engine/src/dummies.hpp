// Placeholder implementations emitted beside a compile error, so that the user's
// other uses of the traits do not add a cascade of errors.
#pragma once

#include "syntax/tokens.hpp"

namespace vexa::dummies {

TokenStream parser(const TokenTree& ident);
TokenStream into_app(const TokenTree& ident);
TokenStream from_arg_matches(const TokenTree& ident);
TokenStream args(const TokenTree& ident);
TokenStream subcommand(const TokenTree& ident);
TokenStream value_enum(const TokenTree& ident);

}  // namespace vexa::dummies
