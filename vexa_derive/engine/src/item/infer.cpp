// Settling an item's kind from its kind-setting entries, and the value parser and
// action of an argument, explicit or inferred from the field's type.
#include "item/item.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline item {
namespace {

// Arg, Command and Value are the only starting points. A kind reached from them has no way out, so
// a second kind-setting entry fails even when it repeats the first: `flatten, flatten` asks for
// Flatten to Flatten, which falls to the default.
bool transition_allowed(Kind::Case from, Kind::Case to) {
    using C = Kind::Case;
    switch (from) {
        case C::Arg: return to == C::FromGlobal || to == C::Subcommand || to == C::Flatten || to == C::Skip;
        case C::Command: return to == C::Subcommand || to == C::Flatten || to == C::Skip || to == C::ExternalSubcommand;
        case C::Value: return to == C::Skip;
        default: return false;
    }
}

}  // namespace

// Must run before push_attrs, which checks each entry against the kind settled here.
// `#[command(flatten)]` on an Arg item passes there only because the kind is Flatten by then, and
// Flatten takes command attributes.
Status Item::infer_kind(const std::vector<VexaAttr>& entries) {
    for (const VexaAttr& entry : entries) {
        // An entry in call form is an ordinary builder call even under a magic name, so it cannot
        // set the kind; push_attrs makes the same distinction.
        if (entry.value && entry.value->form == AttrValue::Form::Call) continue;
        if (!entry.magic) continue;
        // Copied out of the current kind because set_kind replaces that kind below. A kind without
        // a type, such as Value, yields Ty::Other.
        Sp<Ty> carried = kind_->ty() ? *kind_->ty() : Sp<Ty>(Ty::Other, kind_.span());
        Span at = entry.name_span();
        std::optional<Kind> kind;
        switch (*entry.magic) {
            case MagicAttrName::Flatten:
            case MagicAttrName::Subcommand:
            case MagicAttrName::ExternalSubcommand:
            case MagicAttrName::FromGlobal:
                if (entry.value)
                    return error_at(entry.value->span(), "attribute `" + entry.name.text + "` does not accept a value");
                if (*entry.magic == MagicAttrName::Flatten) kind = Kind::with_ty(Kind::Case::Flatten, carried);
                if (*entry.magic == MagicAttrName::Subcommand) kind = Kind::with_ty(Kind::Case::Subcommand, carried);
                if (*entry.magic == MagicAttrName::ExternalSubcommand) kind = Kind::external_subcommand();
                if (*entry.magic == MagicAttrName::FromGlobal) kind = Kind::with_ty(Kind::Case::FromGlobal, carried);
                break;
            case MagicAttrName::Skip:
                // In a group attribute `skip` concerns the group alone: push_magic records it in
                // skip_group_ and the item keeps its kind.
                if (entry.kind.eq(AttrKind::Group)) break;
                // attr_kind() is read while the old kind is still in place. A skipped Arg item
                // therefore goes on accepting `#[arg(...)]` entries in push_attrs.
                kind = Kind::skip(entry.value ? std::optional<TokenStream>(entry.value->expr) : std::nullopt,
                                  kind_->attr_kind());
                break;
            default: break;
        }
        if (kind) TRY(set_kind(Sp<Kind>(std::move(*kind), at)));
    }
    return ok();
}

// On failure the current kind stays as it was. The message names the new kind first, then the one
// already held.
Status Item::set_kind(Sp<Kind> kind) {
    if (!transition_allowed(kind_->kase, kind->kase))
        return error_at(kind.span(), format("`{}` cannot be used with `{}`", {kind->name(), kind_->name()}));
    kind_ = std::move(kind);
    return ok();
}

Method default_value_parser(const InputType& inner, SpanId span) {
    return Method(ident("value_parser", span), quote("vexa::value_parser!(#ty)", {{"ty", inner.tokens}}, span));
}

// The outer wrapper decides before the element type does: a `Vec` appends, a plain `bool` becomes
// SetTrue, and an `Option<bool>` is caught as Option and stays Set.
Method default_action(const InputType& field_type, SpanId span) {
    const char* action = "Set";
    switch (from_syn_ty(field_type).get()) {
        case Ty::Vec:
        case Ty::OptionVec: action = "Append"; break;
        case Ty::Option:
        case Ty::OptionOption: action = "Set"; break;
        case Ty::Unit:
        case Ty::Other: action = is_simple_ty(field_type, "bool") ? "SetTrue" : "Set"; break;
    }
    TokenStream name = ts(ident(action, span));
    return Method(ident("action", span), quote("vexa::ArgAction::#name", {{"name", name}}, span));
}

// With a bare `value_parser` the default is built at the span of that word, so compiler messages
// about the generated call point to it.
Method ValueParser::resolve(const InputType& inner) const {
    if (explicit_method) return *explicit_method;
    return default_value_parser(inner, implicit_ident.span);
}

Method Action::resolve(const InputType& field_type) const {
    if (explicit_method) return *explicit_method;
    return default_action(field_type, implicit_ident.span);
}

// Works on the inner type, whereas action() passes the field type whole, because default_action
// chooses by the wrapper.
Method Item::value_parser(const InputType& field_type) const {
    const InputType& inner = inner_type(field_type);
    if (value_parser_) return value_parser_->resolve(inner);
    // With no `value_parser` entry the call borrows the span of the action, or else the start of
    // the kind's span; action() mirrors this.
    SpanId span = action_ ? action_->span() : kind_.span().lo;
    return default_value_parser(inner, span);
}

Method Item::action(const InputType& field_type) const {
    if (action_) return action_->resolve(field_type);
    SpanId span = value_parser_ ? value_parser_->span() : kind_.span().lo;
    return default_action(field_type, span);
}

}  // namespace vexa::item
