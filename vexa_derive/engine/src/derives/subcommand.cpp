// The `Subcommand` derive, its two implementations, and the variant shapes that
// the augmentation and the dispatch agree on.
#include "derives/subcommand.hpp"

#include "derives/preamble.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline derives {

Result<TokenStream> derive_subcommand(const InputItem& input) {
    if (input.body != BodyKind::Enum) return error_at(Span::call_site(), "`#[derive(Subcommand)]` only supports enums");
    TRY_LET(item, Item::from_subcommand_enum(input, Name::derived(input.ident)));
    derives::subcommand::Variants variants;
    TRY_ASSIGN(variants, derives::subcommand::collect_variants(item, input.variants));
    return derives::subcommand::gen_for_enum(item, input.ident, input, variants);
}

namespace subcommand {
namespace {

// The last segment of a path type, whatever prefix names it (`OsString`,
// `std::ffi::OsString`, `::std::ffi::OsString`), looking through invisible groups.
const PathSegment* last_path_segment(const InputType& ty) {
    const InputType* t = &ty;
    while (t->kind == InputType::Kind::Group && !t->elems.empty()) t = &t->elems.front();
    if (t->kind != InputType::Kind::Path || t->has_qself || t->segments.empty()) return nullptr;
    return &t->segments.back();
}

// The element type of a `Vec<T>` named by any path.
const InputType* vec_element(const InputType& ty) {
    const PathSegment* vec = last_path_segment(ty);
    if (!vec || vec->ident != "Vec" || vec->args_kind != PathSegment::Args::Angle || vec->args.size() != 1) return nullptr;
    const GenericArg& arg = vec->args.front();
    if (arg.kind != GenericArg::Kind::Type || arg.type.empty()) return nullptr;
    return &arg.type.front();
}

// `::std::string::String` or `::std::ffi::OsString` when `element` names one of them.
const char* external_string_type(const InputType& element) {
    const PathSegment* segment = last_path_segment(element);
    if (!segment || segment->args_kind != PathSegment::Args::None) return nullptr;
    if (segment->ident == "String") return "::std::string::String";
    if (segment->ident == "OsString") return "::std::ffi::OsString";
    return nullptr;
}

}  // namespace

Result<Variants> collect_variants(const Item& container, const std::vector<InputVariant>& variants) {
    Variants out;
    TRY_ASSIGN(out, collect_items(container, variants, Item::from_subcommand_variant));
    TRY(check_subcommand_variants(out));
    return out;
}

Result<TokenStream> gen_for_enum(const Item& item, const TokenTree& ident, const InputItem& input,
                                 const Variants& variants) {
    if (!item.kind()->is(Kind::Case::Command))
        return error_at(item.kind().span(), format("`{}` cannot be used with `#[command]`", {item.kind()->name()}));
    SplitGenerics g = input.split_for_impl();
    // The construction body runs first: its checks of the variants are the ones the user sees.
    TokenStream from_arg_matches, update_from_arg_matches, augmentation, augmentation_for_update, has_subcommand;
    VariantFields fields;
    TRY_ASSIGN(from_arg_matches, gen_from_arg_matches(variants, fields));
    TRY_ASSIGN(update_from_arg_matches, gen_update_from_arg_matches(variants, fields));
    TRY_ASSIGN(augmentation, gen_augment(variants, item, false, fields));
    TRY_ASSIGN(augmentation_for_update, gen_augment(variants, item, true, fields));
    TRY_ASSIGN(has_subcommand, gen_has_subcommand(variants));
    TokenStream initial = item.initial_top_level_methods();
    TokenStream final_methods = item.final_top_level_methods();
    TokenStream name = ts(ident);
    std::initializer_list<Hole> holes = {
        {"impl_generics", g.impl_generics},
        {"name", name},
        {"ty_generics", g.type_generics},
        {"where_clause", g.where_clause},
        {"initial", initial},
        {"final", final_methods},
        {"augmentation", augmentation},
        {"augmentation_for_update", augmentation_for_update},
        {"has_subcommand", has_subcommand},
    };
    TokenStream out = from_arg_matches_impl(g, ident, from_arg_matches, update_from_arg_matches);
    append(out, impl_preamble());
    append(out, quote(R"(
        impl #impl_generics vexa::Subcommand for #name #ty_generics #where_clause {
            fn augment_subcommands(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app #initial;
                let __vexa_app = #augmentation;
                __vexa_app #final
            }
            fn augment_subcommands_for_update(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app #initial;
                let __vexa_app = #augmentation_for_update;
                __vexa_app #final
            }
            fn has_subcommand(__vexa_name: &str) -> bool {
                #has_subcommand
            }
        }
    )", holes));
    return out;
}

Result<const args::Fields*> VariantFields::of(const InputVariant& variant, const Item& item) {
    auto found = read_.find(&variant);
    if (found == read_.end()) {
        TRY_LET(fields, args::collect_args_fields(item, variant.fields.fields));
        found = read_.emplace(&variant, std::move(fields)).first;
    }
    return &found->second;
}

// `V(A)` has one unnamed field and is a newtype. `V(A, B)` with two and `V()` with none both count
// as tuples, so empty parentheses are not treated like the unit variant `V`.
Shape shape_of(const InputVariant& variant) {
    switch (variant.fields.shape) {
        case FieldsShape::Unit: return Shape::Unit;
        case FieldsShape::Named: return Shape::Named;
        case FieldsShape::Unnamed: return variant.fields.fields.size() == 1 ? Shape::Newtype : Shape::Tuple;
    }
    return Shape::Tuple;
}

// The variant must have at least one field, because `front()` on an empty vector is undefined.
// Callers check for `Shape::Newtype` first. The reference points into the variant and lives no
// longer than it does.
const InputType& newtype_type(const InputVariant& variant) { return variant.fields.fields.front().ty; }

DeriveError tuple_not_supported(const InputVariant& variant) {
    return error_at(Span::call_site(), format("{}: tuple enums are not supported", {variant.ident.text}));
}

// The pointer returned on success refers to the field type inside `variant`, so the parsed input
// has to outlive it.
Result<const InputType*> flattened_type(const InputVariant& variant) {
    if (shape_of(variant) != Shape::Newtype)
        return error_at(variant.span, "invalid variant for `#[command(flatten)]`, expected newtype variant");
    return &newtype_type(variant);
}

Result<External> external_subcommand(const InputVariant& variant) {
    if (shape_of(variant) != Shape::Newtype)
        return error_at(variant.span,
                        "invalid type for `#[command(external_subcommand)]`, expected a newtype variant with either a "
                        "`Vec<String>` or `Vec<OsString>`");
    const InputType& ty = newtype_type(variant);
    const InputType* element = vec_element(ty);
    const char* string_type = element ? external_string_type(*element) : nullptr;
    if (!string_type)
        return error_at(ty.span(),
                        "invalid type for `#[command(external_subcommand)]`, expected a `Vec<String>` or `Vec<OsString>`");
    return External{element, quote(string_type, {}, element->span().lo)};
}

}  // namespace subcommand
}  // namespace vexa::derives
