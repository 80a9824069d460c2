// The `CommandFactory` implementation of a `Parser` type: the top-level command,
// named, handed to the type's own `Args` or `Subcommand` augmentation.
#pragma once

#include "item/item.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa::inline derives::into_app {

Result<TokenStream> gen_for_struct(const Item& item, const TokenTree& ident, const InputItem& input);
// The command requires a subcommand; the update form makes it optional.
Result<TokenStream> gen_for_enum(const Item& item, const TokenTree& ident, const InputItem& input);

}  // namespace vexa::derives::into_app
