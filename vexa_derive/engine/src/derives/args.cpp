// The `Args` derive and its two implementations.
#include "derives/args.hpp"

#include "derives/preamble.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline derives {

// The shape is checked before anything is read from the fields. Enums and tuple structs are
// refused, while a unit struct passes.
Result<TokenStream> derive_args(const InputItem& input) {
    bool named_or_unit = input.body == BodyKind::Struct &&
                         (input.fields.shape == FieldsShape::Named || input.fields.shape == FieldsShape::Unit);
    if (!named_or_unit) return error_at(Span::call_site(), "`#[derive(Args)]` only supports non-tuple structs");
    TRY_LET(item, Item::from_args_struct(input, Name::derived(input.ident)));
    derives::args::Fields fields;
    TRY_ASSIGN(fields, derives::args::collect_args_fields(item, input.fields.fields));
    return derives::args::gen_for_struct(item, input.ident, input, fields);
}

namespace args {

// check_arg_fields sees the complete list, after every field has become an item, and its error
// stops the derive before code is generated.
Result<Fields> collect_args_fields(const Item& container, const std::vector<InputField>& fields) {
    Fields out;
    TRY_ASSIGN(out, collect_items(container, fields, Item::from_args_field));
    TRY(check_arg_fields(out));
    return out;
}

// For a field of type `Option<T>` this gives `T`; for any other, or when no inner type is found,
// the field's type as written. The result is a reference, so the field must outlive it.
const InputType& delegate_type(const InputField& field, Ty ty) {
    if (ty == Ty::Option)
        if (const InputType* sub = sub_type(field.ty)) return *sub;
    return field.ty;
}

TokenStream raw_deprecated() { return quote("#![allow(deprecated)]"); }

// Builds every fragment first, so that an error in any of them returns before output is assembled.
// The result is the FromArgMatches implementation followed by the Args one.
Result<TokenStream> gen_for_struct(const Item& item, const TokenTree& ident, const InputItem& input,
                                   const Fields& fields) {
    // Any kind but Command on the struct itself is refused, with the error placed where that kind
    // was given.
    if (!item.kind()->is(Kind::Case::Command))
        return error_at(item.kind().span(), format("`{}` cannot be used with `#[command]`", {item.kind()->name()}));
    SplitGenerics g = input.split_for_impl();
    TokenStream constructor, updater, augmentation, augmentation_for_update;
    TRY_ASSIGN(constructor, gen_constructor(fields));
    TRY_ASSIGN(updater, gen_updater(fields, true));
    TokenStream raw = raw_deprecated();
    // This name must stay the same as the `__vexa_app` parameter and bindings spelled out in the
    // Args template below, because the augmentation code refers to it.
    TokenTree app_var = vexa::ident("__vexa_app");
    // The flag is the only difference between the two calls: false for `augment_args`, true for
    // `augment_args_for_update`.
    TRY_ASSIGN(augmentation, gen_augment(fields, app_var, item, false));
    TRY_ASSIGN(augmentation_for_update, gen_augment(fields, app_var, item, true));
    TokenStream initial = item.initial_top_level_methods();
    TokenStream final_methods = item.final_top_level_methods();
    // With the group skipped, the generated `group_id()` returns `None`; otherwise it wraps the
    // item's group id in `vexa::Id`.
    TokenStream group_id = item.skip_group()
                               ? quote("None")
                               : quote("Some(vexa::Id::from(#id))", {{"id", item.group_id().to_tokens()}});
    TokenStream name = ts(ident);
    // One list serves all three templates below, and each uses only some of its holes. A `#name`
    // added to a template needs an entry here.
    std::initializer_list<Hole> holes = {
        {"impl_generics", g.impl_generics},
        {"name", name},
        {"ty_generics", g.type_generics},
        {"where_clause", g.where_clause},
        {"raw", raw},
        {"constructor", constructor},
        {"updater", updater},
        {"group_id", group_id},
        {"initial", initial},
        {"final", final_methods},
        {"augmentation", augmentation},
        {"augmentation_for_update", augmentation_for_update},
    };
    TokenStream from_mut = quote(R"(
        fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
            #raw
            let v = #name #constructor;
            ::std::result::Result::Ok(v)
        }
    )", holes);
    // Where the method above builds a new value, this one runs the updater on `self` in place and
    // returns only success or the error.
    TokenStream update_mut = quote(R"(
        fn update_from_arg_matches_mut(&mut self, __vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
            #raw
            #updater
            ::std::result::Result::Ok(())
        }
    )", holes);
    TokenStream out = from_arg_matches_impl(g, ident, from_mut, update_mut);
    // The preamble has to be appended before the `impl` it introduces.
    append(out, impl_preamble());
    // The order in both augment methods matters: the initial methods run on the incoming command,
    // the augmentation then works on that result through the shadowed `__vexa_app`, and the final
    // methods come last, so they act on a command that already has its arguments.
    append(out, quote(R"(
        impl #impl_generics vexa::Args for #name #ty_generics #where_clause {
            fn group_id() -> Option<vexa::Id> {
                #group_id
            }
            fn augment_args(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app #initial;
                let __vexa_app = #augmentation;
                __vexa_app #final
            }
            fn augment_args_for_update(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app #initial;
                let __vexa_app = #augmentation_for_update;
                __vexa_app #final
            }
        }
    )", holes));
    return out;
}

}  // namespace args
}  // namespace vexa::derives
