// `#[derive(ValueEnum)]`: the possible values of an enum of unit variants.
#pragma once

#include <utility>
#include <vector>

#include "item/item.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa::inline derives {

Result<TokenStream> derive_value_enum(const InputItem& input);

namespace value_enum {

using Variants = ItemsOf<InputVariant>;
// (possible-value expression, variant identifier) of every variant not skipped.
using Lits = std::vector<std::pair<TokenStream, TokenTree>>;

Result<TokenStream> gen_for_enum(const Item& item, const InputItem& input, const Variants& variants);
Result<Lits> lits(const Variants& variants);
TokenStream gen_value_variants(const Lits& lits);
TokenStream gen_to_possible_value(const Item& item, const Lits& lits);

}  // namespace value_enum
}  // namespace vexa::derives
