// The six ways an item is made: containers, fields and variants of the derives.
#include "item/item.hpp"

namespace vexa::inline item {
namespace {

Sp<CasingStyle> default_casing(const InputItem& input) { return Sp<CasingStyle>(CasingStyle::Kebab, Span(input.ident.span)); }
Sp<CasingStyle> default_env_casing(const InputItem& input) {
    return Sp<CasingStyle>(CasingStyle::ScreamingSnake, Span(input.ident.span));
}

// A container stands for no field, so it passes no field type and its kind carries `Ty::Other`.
// Kind and type take the identifier's span, since no attribute has set them yet.
Item command_container(const InputItem& input, Name name) {
    Span span(input.ident.span);
    return Item(std::move(name), input.ident, nullptr, default_casing(input), default_env_casing(input),
                Sp<Kind>(Kind::with_ty(Kind::Case::Command, Sp<Ty>(Ty::Other, span)), span));
}

}  // namespace

// Each step returns at its first error, so the order decides which error the user sees. The kind
// is inferred from all entries before any is applied, and the `defer` check comes last because it
// reads what the attributes left in `defer_`.
Status Item::run_pipeline(const std::vector<InputAttribute>& attrs, bool refuse_defer) {
    std::vector<VexaAttr> entries;
    TRY_ASSIGN(entries, VexaAttr::parse_all(attrs));
    TRY(infer_kind(entries));
    TRY(push_attrs(entries));
    if (refuse_defer) TRY(assert_no_defer());
    return ok();
}

Result<Item> Item::from_args_struct(const InputItem& input, Name name) {
    Item item = command_container(input, std::move(name));
    TRY(item.run_pipeline(input.attrs, true));
    item.push_doc_comment(input.attrs, "about", "long_about");
    return item;
}

Result<Item> Item::from_subcommand_enum(const InputItem& input, Name name) {
    Item item = command_container(input, std::move(name));
    // The one caller that passes false: `defer` stays allowed on this container, while the other
    // five constructors refuse it.
    TRY(item.run_pipeline(input.attrs, false));
    item.push_doc_comment(input.attrs, "about", "long_about");
    return item;
}

Result<Item> Item::from_value_enum(const InputItem& input, Name name) {
    Item item(std::move(name), input.ident, nullptr, default_casing(input), default_env_casing(input),
              Sp<Kind>(Kind::value(), Span(input.ident.span)));
    TRY(item.run_pipeline(input.attrs, true));
    TRY(item.check_no_methods_on_value_enum());
    return item;
}

// The field must be named, as `ident` is dereferenced unchecked. The item starts as `Arg`, but
// attributes may change that, so the steps after the pipeline test `kind_` again.
Result<Item> Item::from_args_field(const InputField& field, Sp<CasingStyle> casing, Sp<CasingStyle> env_casing) {
    const TokenTree& ident = *field.ident;
    Item item(Name::derived(ident), ident, &field.ty, casing, env_casing,
              Sp<Kind>(Kind::with_ty(Kind::Case::Arg, from_syn_ty(field.ty)), field.span));
    TRY(item.run_pipeline(field.attrs, true));
    // Needs the field's type: `skip = -1` is read as a sign and a literal, then tested against
    // `takes_negative` of that type.
    if (item.kind_->is(Kind::Case::Skip)) TRY(check_skip_value(item.kind_.get(), field.ty));
    if (item.kind_->is(Kind::Case::Arg)) item.push_doc_comment(field.attrs, "help", "long_help");
    TRY(item.check_no_methods_on_subcommand());
    TRY(item.check_no_methods_on_flatten());
    return item;
}

Result<Item> Item::from_subcommand_variant(const InputVariant& variant, Sp<CasingStyle> casing,
                                           Sp<CasingStyle> env_casing) {
    const InputFields& fields = variant.fields;
    // `Add(AddArgs)` takes the type of its one field; `Add`, `Add(A, B)` and `Add { x: u8 }` all
    // get `Ty::Other`. The size test also guards `front()`.
    Sp<Ty> ty = (fields.shape == FieldsShape::Unnamed && fields.fields.size() == 1)
                    ? from_syn_ty(fields.fields.front().ty)
                    : Sp<Ty>(Ty::Other, variant.span);
    Item item(Name::derived(variant.ident), variant.ident, nullptr, casing, env_casing,
              Sp<Kind>(Kind::with_ty(Kind::Case::Command, ty), variant.span));
    TRY(item.run_pipeline(variant.attrs, true));
    if (item.kind_->is(Kind::Case::Command) || item.kind_->is(Kind::Case::Subcommand))
        item.push_doc_comment(variant.attrs, "about", "long_about");
    // Unlike a field, a variant of kind `Subcommand` may carry explicit methods, so only the
    // flatten check runs here.
    TRY(item.check_no_methods_on_flatten());
    return item;
}

Result<Item> Item::from_value_enum_variant(const InputVariant& variant, Sp<CasingStyle> casing,
                                           Sp<CasingStyle> env_casing) {
    Item item(Name::derived(variant.ident), variant.ident, nullptr, casing, env_casing,
              Sp<Kind>(Kind::value(), variant.span));
    TRY(item.run_pipeline(variant.attrs, true));
    if (item.kind_->is(Kind::Case::Value)) item.push_doc_comment(variant.attrs, "help", nullptr);
    return item;
}

}  // namespace vexa::item
