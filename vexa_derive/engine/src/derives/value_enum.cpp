/*
 * Generates the `vexa::ValueEnum` implementation of an enum whose unskipped variants carry no
 * fields. The container's and variants' attributes are interpreted and checked first; `lits` then
 * reduces the variants to pairs of expression and identifier. Both generated functions are built
 * from that one list, so they cover the same variants in the same order. The first error at any
 * step ends the derive.
 */
#include "derives/value_enum.hpp"

#include "derives/preamble.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline derives {

Result<TokenStream> derive_value_enum(const InputItem& input) {
    if (input.body != BodyKind::Enum) return error_at(Span::call_site(), "`#[derive(ValueEnum)]` only supports enums");
    TRY_LET(container, Item::from_value_enum(input, Name::derived(input.ident)));
    derives::value_enum::Variants variants;
    TRY_ASSIGN(variants, collect_items(container, input.variants, Item::from_value_enum_variant));
    TRY(check_value_variants(variants));
    return derives::value_enum::gen_for_enum(container, input, variants);
}

namespace value_enum {

Result<TokenStream> gen_for_enum(const Item& item, const InputItem& input, const Variants& variants) {
    // The container's attributes can give it another kind; the error names that kind and points at
    // the place that set it.
    if (!item.kind()->is(Kind::Case::Value))
        return error_at(item.kind().span(), format("`{}` cannot be used with `#[value]`", {item.kind()->name()}));
    Lits list;
    TRY_ASSIGN(list, lits(variants));
    TokenStream value_variants = gen_value_variants(list);
    TokenStream to_possible_value = gen_to_possible_value(item, list);
    // The enum's own generics go on the impl, so that a generic value enum compiles.
    SplitGenerics g = input.split_for_impl();
    TokenStream out = impl_preamble();
    append(out, quote(R"(
        impl #impl_generics vexa::ValueEnum for #name #ty_generics #where_clause {
            #value_variants
            #to_possible_value
        }
    )", {{"impl_generics", g.impl_generics},
         {"name", ts(input.ident)},
         {"ty_generics", g.type_generics},
         {"where_clause", g.where_clause},
         {"value_variants", value_variants},
         {"to_possible_value", to_possible_value}}));
    return out;
}

Result<Lits> lits(const Variants& variants) {
    Lits out;
    for (const auto& [variant, item] : variants) {
        // Skipping is tested before the shape, so a variant with fields, such as `Other(String)`,
        // is accepted as long as it is skipped.
        if (item.kind()->is(Kind::Case::Skip)) continue;
        if (variant->fields.shape != FieldsShape::Unit)
            return error_at(variant->span,
                            "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped");
        // A variant `Fast` under kebab naming gives `{ vexa::builder::PossibleValue::new("fast") …
        // }`, with the variant's own methods chained on. The tokens are placed at the start of the
        // variant, so compiler errors about them point there.
        TokenStream expr = quote("{ vexa::builder::PossibleValue::new(#name) #methods }",
                                 {{"name", item.cased_name()}, {"methods", item.field_methods()}},
                                 variant->span.lo);
        out.emplace_back(std::move(expr), variant->ident);
    }
    return out;
}

// The slice can outlive the call because unit variants are constants, which Rust promotes to
// static storage. If all variants are skipped the list is empty and the slice is `&[]`.
TokenStream gen_value_variants(const Lits& lits) {
    std::vector<TokenStream> entries;
    for (const auto& [expr, ident] : lits) entries.push_back(quote("Self::#v", {{"v", ts(ident)}}));
    TokenStream list = join_commas(entries);
    return quote("fn value_variants<'__vexa_a>() -> &'__vexa_a [Self] { &[#list] }", {{"list", list}});
}

// Skipped variants get no arm, so they reach `_ => None`, which also keeps the `match` exhaustive.
TokenStream gen_to_possible_value(const Item&, const Lits& lits) {
    TokenStream arms;
    for (const auto& [expr, ident] : lits)
        append(arms, quote("Self::#v => Some(#expr),", {{"v", ts(ident)}, {"expr", expr}}));
    return quote(R"(
        fn to_possible_value(&self) -> ::std::option::Option<vexa::builder::PossibleValue> {
            match self {
                #arms
                _ => None
            }
        }
    )", {{"arms", arms}});
}

}  // namespace value_enum
}  // namespace vexa::derives
