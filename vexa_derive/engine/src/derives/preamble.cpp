// The attributes every generated impl carries, and the `FromArgMatches` impl around its functions.
#include "derives/preamble.hpp"

#include "syntax/quote.hpp"

namespace vexa::inline derives {

TokenStream generated_item_allowances() {
    return quote("#[allow(deprecated, redundant_semicolons, unreachable_patterns,)]");
}

TokenStream impl_preamble() {
    TokenStream out = quote(R"(
        #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
        #[allow(
            clippy::style,
            clippy::complexity,
            clippy::pedantic,
            clippy::restriction,
            clippy::perf,
            clippy::deprecated,
            clippy::nursery,
            clippy::cargo,
            clippy::suspicious_else_formatting,
            clippy::almost_swapped,
            clippy::redundant_locals,
        )]
        #[automatically_derived]
    )");
    append(out, generated_item_allowances());
    return out;
}

// Both `_mut` arguments must be complete `fn` items, signature included, since they are spliced in
// as members of the impl. The generated readers take values out of the matches with calls such as
// `remove_one`, so the non-`_mut` functions work on a clone and leave the caller's matches whole.
TokenStream from_arg_matches_impl(const SplitGenerics& generics, const TokenTree& ident,
                                  const TokenStream& from_arg_matches_mut, const TokenStream& update_from_arg_matches_mut) {
    TokenStream name = ts(ident);
    TokenStream out = impl_preamble();
    append(out, quote(R"(
        impl #impl_generics vexa::FromArgMatches for #name #ty_generics #where_clause {
            fn from_arg_matches(__vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
                Self::from_arg_matches_mut(&mut __vexa_arg_matches.clone())
            }
            #from_arg_matches_mut
            fn update_from_arg_matches(&mut self, __vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
                self.update_from_arg_matches_mut(&mut __vexa_arg_matches.clone())
            }
            #update_from_arg_matches_mut
        }
    )", {{"impl_generics", generics.impl_generics},
         {"name", name},
         {"ty_generics", generics.type_generics},
         {"where_clause", generics.where_clause},
         {"from_arg_matches_mut", from_arg_matches_mut},
         {"update_from_arg_matches_mut", update_from_arg_matches_mut}}));
    return out;
}

}  // namespace vexa::derives
