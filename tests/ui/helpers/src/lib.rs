//! A derive that expands to nothing and only registers the helper attributes of
//! the `Args`, `Subcommand` and `Parser` derives. With it, a fixture can put
//! `#[arg(...)]` on a `ValueEnum` item and get the `ValueEnum` derive's own error
//! instead of the compiler's unknown-attribute error.

extern crate proc_macro;

use proc_macro::TokenStream;

#[proc_macro_derive(AcceptArgAttrs, attributes(command, arg, group))]
pub fn accept_arg_attrs(_input: TokenStream) -> TokenStream {
    TokenStream::new()
}
