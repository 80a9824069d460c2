// `#[derive(Parser)]`: the type describing a whole program's command line. A struct
// gets `Parser`, `CommandFactory`, `FromArgMatches` and `Args`; an enum gets
// `Parser`, `CommandFactory`, `FromArgMatches` and `Subcommand`.
#pragma once

#include "derives/args.hpp"
#include "derives/subcommand.hpp"
#include "item/item.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa::inline derives {

Result<TokenStream> derive_parser(const InputItem& input);

namespace parser {

Result<TokenStream> gen_for_struct(const Item& item, const TokenTree& ident, const InputItem& input,
                                   const args::Fields& fields);
Result<TokenStream> gen_for_enum(const Item& item, const TokenTree& ident, const InputItem& input,
                                 const subcommand::Variants& variants);

}  // namespace parser
}  // namespace vexa::derives
