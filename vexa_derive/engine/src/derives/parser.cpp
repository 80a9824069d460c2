#include "derives/parser.hpp"

#include "derives/into_app.hpp"
#include "derives/preamble.hpp"
#include "host.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline derives {
namespace {

// The default command name: the package being compiled, read when the derive runs;
// the empty string outside a package.
Name package_name() {
    // For a package `demo` the name expands to `{ let _ = ::core::env!("CARGO_PKG_NAME"); "demo"
    // }`. The block's value is the literal; the discarded `env!` makes the compiler record the
    // variable as an input of the crate. `env!` fails to compile on an unset variable, so the
    // fallback is a bare literal without it.
    std::optional<std::string> package = host_env("CARGO_PKG_NAME");
    if (!package || package->empty()) return Name::assigned(ts(str_lit("")));
    return Name::assigned(
        quote(R"({ let _ = ::core::env!("CARGO_PKG_NAME"); #package })", {{"package", ts(str_lit(*package))}}));
}

}  // namespace

Result<TokenStream> derive_parser(const InputItem& input) {
    Name name = package_name();
    if (input.body == BodyKind::Enum) {
        TRY_LET(item, Item::from_subcommand_enum(input, std::move(name)));
        derives::subcommand::Variants variants;
        TRY_ASSIGN(variants, derives::subcommand::collect_variants(item, input.variants));
        return derives::parser::gen_for_enum(item, input.ident, input, variants);
    }
    bool named_or_unit = input.body == BodyKind::Struct &&
                         (input.fields.shape == FieldsShape::Named || input.fields.shape == FieldsShape::Unit);
    if (!named_or_unit)
        return error_at(Span::call_site(), "`#[derive(Parser)]` only supports non-tuple structs and enums");
    TRY_LET(item, Item::from_args_struct(input, std::move(name)));
    derives::args::Fields fields;
    TRY_ASSIGN(fields, derives::args::collect_args_fields(item, input.fields.fields));
    TRY(check_builtin_flag_names(item, fields));
    return derives::parser::gen_for_struct(item, input.ident, input, fields);
}

namespace parser {
namespace {

TokenStream parser_impl(const TokenTree& ident, const InputItem& input, const TokenStream& lint_allowance) {
    SplitGenerics g = input.split_for_impl();
    return quote(R"(
        #[automatically_derived]
        #lint_allowance
        #allowances
        impl #impl_generics vexa::Parser for #name #ty_generics #where_clause {}
    )", {{"lint_allowance", lint_allowance}, {"allowances", generated_item_allowances()},
         {"impl_generics", g.impl_generics}, {"name", ts(ident)}, {"ty_generics", g.type_generics},
         {"where_clause", g.where_clause}});
}

}  // namespace

Result<TokenStream> gen_for_struct(const Item& item, const TokenTree& ident, const InputItem& input,
                                   const args::Fields& fields) {
    TokenStream factory, impls;
    // Both parts are generated before the output is started, so a failure in either returns the
    // error alone.
    TRY_ASSIGN(factory, into_app::gen_for_struct(item, ident, input));
    TRY_ASSIGN(impls, args::gen_for_struct(item, ident, input, fields));
    TokenStream out = parser_impl(ident, input, quote("#[allow(unused_qualifications, clippy::redundant_locals,)]"));
    append(out, std::move(factory));
    append(out, std::move(impls));
    return out;
}

Result<TokenStream> gen_for_enum(const Item& item, const TokenTree& ident, const InputItem& input,
                                 const subcommand::Variants& variants) {
    TokenStream factory, impls;
    TRY_ASSIGN(factory, into_app::gen_for_enum(item, ident, input));
    TRY_ASSIGN(impls, subcommand::gen_for_enum(item, ident, input, variants));
    TokenStream out = parser_impl(ident, input, {});
    append(out, std::move(factory));
    append(out, std::move(impls));
    return out;
}

}  // namespace parser
}  // namespace vexa::derives
