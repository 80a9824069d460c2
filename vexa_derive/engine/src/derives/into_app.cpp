/*
 * Writes the `CommandFactory` implementation as tokens. Each entry point builds the two functions
 * `command` and `command_for_update`, and a shared helper wraps them in an impl carrying the
 * type's generics. Fields and variants are not looked at here: the generated bodies call `Args` or
 * `Subcommand` on `Self`, so the expansion compiles only if the type implements that trait too.
 */
#include "derives/into_app.hpp"

#include "derives/preamble.hpp"
#include "syntax/quote.hpp"

namespace vexa::derives::into_app {
namespace {

TokenStream command_factory(const TokenTree& ident, const InputItem& input, const TokenStream& methods) {
    SplitGenerics g = input.split_for_impl();
    TokenStream out = impl_preamble();
    append(out, quote(R"(
        impl #impl_generics vexa::CommandFactory for #name #ty_generics #where_clause {
            #methods
        }
    )", {{"impl_generics", g.impl_generics}, {"name", ts(ident)}, {"ty_generics", g.type_generics},
         {"where_clause", g.where_clause}, {"methods", methods}}));
    return out;
}

}  // namespace

Result<TokenStream> gen_for_struct(const Item& item, const TokenTree& ident, const InputItem& input) {
    TokenStream methods = quote(R"(
        fn command() -> vexa::Command {
            let __vexa_app = vexa::Command::new(#name);
            <Self as vexa::Args>::augment_args(__vexa_app)
        }
        fn command_for_update() -> vexa::Command {
            let __vexa_app = vexa::Command::new(#name);
            <Self as vexa::Args>::augment_args_for_update(__vexa_app)
        }
    )", {{"name", item.cased_name()}});
    return command_factory(ident, input, methods);
}

Result<TokenStream> gen_for_enum(const Item& item, const TokenTree& ident, const InputItem& input) {
    // The position of the two settings matters, as builder calls run in order. In `command` they
    // precede the augmentation, so the enum's own attributes are applied after them; in
    // `command_for_update` they follow it, so `false` is the last value set.
    TokenStream methods = quote(R"(
        fn command() -> vexa::Command {
            let __vexa_app = vexa::Command::new(#name)
                .subcommand_required(true)
                .arg_required_else_help(true);
            <Self as vexa::Subcommand>::augment_subcommands(__vexa_app)
        }
        fn command_for_update() -> vexa::Command {
            let __vexa_app = vexa::Command::new(#name);
            <Self as vexa::Subcommand>::augment_subcommands_for_update(__vexa_app)
                .subcommand_required(false)
                .arg_required_else_help(false)
        }
    )", {{"name", item.cased_name()}});
    return command_factory(ident, input, methods);
}

}  // namespace vexa::derives::into_app
