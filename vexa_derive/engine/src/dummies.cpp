#include "dummies.hpp"

#include "syntax/quote.hpp"

namespace vexa::dummies {
namespace {

TokenStream name_of(const TokenTree& ident) { return ts(ident); }

}  // namespace

TokenStream into_app(const TokenTree& ident) {
    return quote(R"(
        #[automatically_derived]
        impl vexa::CommandFactory for #ident {
            fn command<'b>() -> vexa::Command { unimplemented!() }
            fn command_for_update<'b>() -> vexa::Command { unimplemented!() }
        }
    )", {{"ident", name_of(ident)}});
}

TokenStream parser(const TokenTree& ident) {
    TokenStream out = quote(R"(
        #[automatically_derived]
        impl vexa::Parser for #ident {}
    )", {{"ident", name_of(ident)}});
    append(out, into_app(ident));
    return out;
}

TokenStream from_arg_matches(const TokenTree& ident) {
    return quote(R"(
        #[automatically_derived]
        impl vexa::FromArgMatches for #ident {
            fn from_arg_matches(_m: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
                unimplemented!()
            }
            fn update_from_arg_matches(&mut self, matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
                unimplemented!()
            }
        }
    )", {{"ident", name_of(ident)}});
}

TokenStream args(const TokenTree& ident) {
    TokenStream out = quote(R"(
        #[automatically_derived]
        impl vexa::Args for #ident {
            fn augment_args(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
            fn augment_args_for_update(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
        }
    )", {{"ident", name_of(ident)}});
    append(out, from_arg_matches(ident));
    return out;
}

TokenStream subcommand(const TokenTree& ident) {
    TokenStream out = quote(R"(
        #[automatically_derived]
        impl vexa::Subcommand for #ident {
            fn augment_subcommands(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
            fn augment_subcommands_for_update(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
            fn has_subcommand(name: &str) -> bool { unimplemented!() }
        }
    )", {{"ident", name_of(ident)}});
    append(out, from_arg_matches(ident));
    return out;
}

TokenStream value_enum(const TokenTree& ident) {
    return quote(R"(
        #[automatically_derived]
        impl vexa::ValueEnum for #ident {
            fn value_variants<'a>() -> &'a [Self] { unimplemented!() }
            fn from_str(_input: &str, _ignore_case: bool) -> ::std::result::Result<Self, String> { unimplemented!() }
            fn to_possible_value<'a>(&self) -> ::std::option::Option<vexa::builder::PossibleValue> { unimplemented!() }
        }
    )", {{"ident", name_of(ident)}});
}

}  // namespace vexa::dummies
