// `#[derive(Args)]`: a struct's fields as arguments, and the conversion of parse
// results back into the struct. The pieces here also serve the struct-like variants
// of subcommand enums and the `Parser` derive on structs.
#pragma once

#include <utility>
#include <vector>

#include "item/item.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa::inline derives {

Result<TokenStream> derive_args(const InputItem& input);

namespace args {

// (field, its item) in declaration order.
using Fields = ItemsOf<InputField>;

Result<Fields> collect_args_fields(const Item& container, const std::vector<InputField>& fields);

// The `FromArgMatches` and `Args` implementations of a struct.
Result<TokenStream> gen_for_struct(const Item& item, const TokenTree& ident, const InputItem& input,
                                   const Fields& fields);

// `#![allow(deprecated)]`, first in generated bodies that read parse results.
TokenStream raw_deprecated();

// The block adding the fields' arguments, group, flattened args and subcommands to
// the command held in `app_var`.
Result<TokenStream> gen_augment(const Fields& fields, const TokenTree& app_var, const Item& parent, bool for_update);

// The braced struct-literal body `{ f: value, … }`.
Result<TokenStream> gen_constructor(const Fields& fields);

// Statements overwriting the fields whose arguments were given: first every read that
// can fail, then the in-place updates of nested values, then the stores. With
// `self_access`, each field is first bound to a mutable reference through `self`;
// otherwise the caller has bound each field identifier to one.
Result<TokenStream> gen_updater(const Fields& fields, bool self_access);

// The type a subcommand or flattened field delegates to: `T` of `Option<T>`, else the field type.
const InputType& delegate_type(const InputField& field, Ty ty);

// The read of one ordinary field as a struct-literal initialiser `f: value`.
Result<TokenStream> gen_parsers(const Item& item, const Sp<Ty>& ty, const TokenTree& field_ident,
                                const InputField& field);

}  // namespace args
}  // namespace vexa::derives
