/*
 * Writes impls whose methods panic through `unimplemented!()`. They need nothing from the input
 * but its name and generics, so they can be produced even when its attributes are wrong. The
 * public functions pass a trait path and method text to placeholder_impl, and some append a second
 * impl: parser adds CommandFactory, while args and subcommand add FromArgMatches.
 */
#include "dummies.hpp"

#include "syntax/quote.hpp"

namespace vexa::dummies {
namespace {

// `#[automatically_derived] impl «impl generics» «trait» for «ident» «type generics» «where clause» { «body» }`
TokenStream placeholder_impl(const InputItem& item, std::string_view trait, std::string_view body) {
    // `trait` and `body` are Rust source text that quote turns into tokens before they are spliced
    // in. An empty body gives an impl with no items.
    SplitGenerics g = item.split_for_impl();
    TokenStream trait_path = quote(trait);
    TokenStream methods = quote(body);
    TokenStream name = ts(item.ident);
    return quote(R"(
        #[automatically_derived]
        impl #impl_generics #trait for #ident #ty_generics #where_clause { #methods }
    )", {{"impl_generics", g.impl_generics}, {"trait", trait_path}, {"ident", name},
         {"ty_generics", g.type_generics}, {"where_clause", g.where_clause}, {"methods", methods}});
}

}  // namespace

TokenStream into_app(const InputItem& item) {
    return placeholder_impl(item, "vexa::CommandFactory", R"(
        fn command() -> vexa::Command { unimplemented!() }
        fn command_for_update() -> vexa::Command { unimplemented!() }
    )");
}

// No FromArgMatches impl is included here; that one comes from from_arg_matches, args or
// subcommand.
TokenStream parser(const InputItem& item) {
    TokenStream out = placeholder_impl(item, "vexa::Parser", "");
    append(out, into_app(item));
    return out;
}

TokenStream from_arg_matches(const InputItem& item) {
    return placeholder_impl(item, "vexa::FromArgMatches", R"(
        fn from_arg_matches(_m: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
            unimplemented!()
        }
        fn update_from_arg_matches(&mut self, matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
            unimplemented!()
        }
    )");
}

// Since FromArgMatches is already appended, combining this with subcommand or from_arg_matches for
// one type would implement the trait twice, which Rust rejects.
TokenStream args(const InputItem& item) {
    TokenStream out = placeholder_impl(item, "vexa::Args", R"(
        fn augment_args(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
        fn augment_args_for_update(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
    )");
    append(out, from_arg_matches(item));
    return out;
}

TokenStream subcommand(const InputItem& item) {
    TokenStream out = placeholder_impl(item, "vexa::Subcommand", R"(
        fn augment_subcommands(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
        fn augment_subcommands_for_update(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
        fn has_subcommand(name: &str) -> bool { unimplemented!() }
    )");
    append(out, from_arg_matches(item));
    return out;
}

TokenStream value_enum(const InputItem& item) {
    return placeholder_impl(item, "vexa::ValueEnum", R"(
        fn value_variants<'__vexa_a>() -> &'__vexa_a [Self] { unimplemented!() }
        fn from_str(_input: &str, _ignore_case: bool) -> ::std::result::Result<Self, String> { unimplemented!() }
        fn to_possible_value(&self) -> ::std::option::Option<vexa::builder::PossibleValue> { unimplemented!() }
    )");
}

}  // namespace vexa::dummies
