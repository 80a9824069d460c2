// `#[derive(Subcommand)]`: an enum whose variants are the subcommands of a command,
// and the conversion of parse results back into the enum. The `Parser` derive on
// enums uses the same pieces.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "derives/args.hpp"
#include "item/item.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa::inline derives {

Result<TokenStream> derive_subcommand(const InputItem& input);

namespace subcommand {

// (variant, its item) in declaration order.
using Variants = ItemsOf<InputVariant>;

// One item per variant, under the container's naming conventions; the first failing
// variant ends it.
Result<Variants> collect_variants(const Item& container, const std::vector<InputVariant>& variants);

// The `FromArgMatches` and `Subcommand` implementations of an enum.
Result<TokenStream> gen_for_enum(const Item& item, const TokenTree& ident, const InputItem& input,
                                 const Variants& variants);

// The items of each struct variant's fields, interpreted once: the first generator
// to ask reads them (its failure is the one the user sees), the others reuse them.
class VariantFields {
public:
    Result<const args::Fields*> of(const InputVariant& variant, const Item& item);

private:
    std::map<const InputVariant*, args::Fields> read_;
};

// The block adding every variant's subcommand to the command held in `__vexa_app`.
Result<TokenStream> gen_augment(const Variants& variants, const Item& parent, bool for_update, VariantFields& fields);

// The dispatch items: `fn from_arg_matches_mut…`, `fn update_from_arg_matches_mut…`,
// and the body of `has_subcommand`.
Result<TokenStream> gen_from_arg_matches(const Variants& variants, VariantFields& fields);
Result<TokenStream> gen_update_from_arg_matches(const Variants& variants, VariantFields& fields);
Result<TokenStream> gen_has_subcommand(const Variants& variants);

// How a variant's fields are written: none, one unnamed field, named fields, or
// another number of unnamed fields.
enum class Shape { Unit, Newtype, Named, Tuple };
Shape shape_of(const InputVariant& variant);

// The field type of a newtype variant.
const InputType& newtype_type(const InputVariant& variant);

// "«variant»: tuple enums are not supported", at the call site.
DeriveError tuple_not_supported(const InputVariant& variant);

// The enum type a `#[command(flatten)]` variant delegates to; it must be a newtype.
Result<const InputType*> flattened_type(const InputVariant& variant);

// What an external-subcommand variant `V(Vec<String>)` or `V(Vec<OsString>)` holds.
struct External {
    const InputType* element;  // `String` or `OsString`
    TokenStream string_type;   // `::std::string::String` or `::std::ffi::OsString`, at the element
};
Result<External> external_subcommand(const InputVariant& variant);

}  // namespace subcommand
}  // namespace vexa::derives
