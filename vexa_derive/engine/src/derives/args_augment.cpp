// The body of `augment_args`: one argument per ordinary field, the struct's
// argument group, flattened arguments and the subcommands of a subcommand field.
#include "derives/args.hpp"
#include "syntax/quote.hpp"

namespace vexa::derives::args {
namespace {

// Builds the builder calls that follow from the field's type alone. They carry the span of that
// type, so a compile error in them, such as an unsuitable value parser, is shown at the type in
// the user's struct.
TokenStream implicit_arg_methods(const Item& item, const InputField& field, Ty ty, SpanId type_span) {
    TokenStream value_parser = item.value_parser(field.ty).to_tokens();
    // Kept as a method besides its tokens, because the last case needs the action's argument on
    // its own.
    Method action_method = item.action(field.ty);
    TokenStream action = action_method.to_tokens();
    TokenStream value_name = item.value_name();
    std::initializer_list<Hole> holes = {
        {"value_name", value_name}, {"value_parser", value_parser}, {"action", action}};
    switch (ty) {
        // A unit field has no value to parse, so the value parser is left out.
        case Ty::Unit: return quote(".value_name(#value_name) #action", holes, type_span);
        case Ty::Option: return quote(".value_name(#value_name) #value_parser #action", holes, type_span);
        case Ty::OptionOption:
            // Accepting zero values lets the option appear without one, a state that the second
            // `Option` level can represent.
            return quote(".value_name(#value_name) .num_args(0..=1) #value_parser #action", holes, type_span);
        case Ty::Vec:
        case Ty::OptionVec:
            // A positional list takes one or more values in a row. For a list given through an
            // option, the number of values per occurrence is not set here.
            if (item.is_positional())
                return quote(".value_name(#value_name) .num_args(1..) #value_parser #action", holes, type_span);
            return quote(".value_name(#value_name) #value_parser #action", holes, type_span);
        case Ty::Other: {
            // A plain type has no way to express absence, so it is required unless a default
            // exists. The action also counts, and only when the generated code runs: a `String`
            // without a default gives `true && takes_values()`, which is true for a storing action
            // and false for a flag that takes no value.
            TokenStream required = ts(ident(item.find_default_method() ? "false" : "true"));
            return quote(R"(
                .value_name(#value_name)
                .required(#required && #action_args.takes_values())
                #value_parser
                #action
            )", {{"value_name", value_name}, {"required", required}, {"action_args", action_method.args},
                 {"value_parser", value_parser}, {"action", action}}, type_span);
        }
    }
    return {};
}

// Emits a statement that rebinds the command variable with one argument added. The kind must carry
// a type, because it is dereferenced unchecked; gen_augment calls this for the argument kind only.
TokenStream gen_arg(const Item& item, const InputField& field, const TokenTree& app_var, bool for_update) {
    Sp<Kind> kind = item.kind();
    const Sp<Ty>& ty = *kind->ty();
    TokenStream implicit = implicit_arg_methods(item, field, ty.get(), ty.span().lo);
    TokenStream id = item.id().to_tokens();
    TokenStream explicit_methods = item.field_methods();
    TokenStream override_methods = for_update ? quote(".required(false)", {}, kind.span().lo) : TokenStream{};
    TokenStream app = ts(app_var);
    // Later builder calls replace earlier ones, so the order gives the priority: type-derived
    // calls, then those written in the attribute, then the update override. Even an explicit
    // `required = true` thus ends as not required during an update.
    return quote(R"(
        let #app = #app.arg({
            #[allow(deprecated)]
            let arg = vexa::Arg::new(#id) #implicit;
            let arg = arg #explicit;
            let arg = arg #override;
            arg
        });
    )", {{"app", app}, {"id", id}, {"implicit", implicit}, {"explicit", explicit_methods}, {"override", override_methods}},
                 field.span.lo);
}

TokenStream gen_subcommand(const Item& item, const InputField& field, const TokenTree& app_var, bool for_update) {
    Sp<Kind> kind = item.kind();
    Ty ty = kind->ty()->get();
    SpanId kind_span = kind.span().lo;
    // Only a field of plain `Option` type makes the subcommand optional; any other type requires
    // one and shows help when no arguments are given.
    TokenStream implicit = ty == Ty::Option
                               ? TokenStream{}
                               : quote(".subcommand_required(true) .arg_required_else_help(true)", {}, kind_span);
    // Comes after the implicit calls in the output, so for a non-optional field in an update the
    // `true` settings are emitted first and then replaced by `false`.
    TokenStream override_methods =
        for_update ? quote(".subcommand_required(false) .arg_required_else_help(false)", {}, kind_span) : TokenStream{};
    TokenStream app = ts(app_var);
    return quote(R"(
        let #app = <#ty as vexa::Subcommand>::augment_subcommands(#app);
        let #app = #app #implicit #override;
    )", {{"app", app}, {"ty", delegate_type(field, ty).tokens}, {"implicit", implicit}, {"override", override_methods}});
}

TokenStream gen_flatten(const Item& item, const InputField& field, const TokenTree& app_var, bool for_update) {
    Sp<Kind> kind = item.kind();
    Ty ty = kind->ty()->get();
    SpanId kind_span = kind.span().lo;
    const TokenStream& inner = delegate_type(field, ty).tokens;
    // An optional flattened struct needs a group id. If its group is skipped, the generated expect
    // panics with this message when the command is built, not when the derive expands.
    TokenStream assertion =
        ty == Ty::Option
            ? quote("<#inner as vexa::Args>::group_id().expect(\"cannot `#[flatten]` an `Option<Args>` with `#[group(skip)]`\");",
                    {{"inner", inner}}, kind_span)
            : TokenStream{};
    TokenStream next_help_heading = item.next_help_heading();
    TokenStream next_display_order = item.next_display_order();
    // The inner struct is augmented in the same mode as the outer one, so its required arguments
    // are relaxed in an update too.
    TokenStream augment = ts(ident(for_update ? "augment_args_for_update" : "augment_args", kind_span));
    TokenStream app = ts(app_var);
    // Heading and display order are set on the command before the inner arguments are added,
    // because they apply to arguments added afterwards.
    return quote(R"(
        #assertion
        let #app = #app #next_help_heading #next_display_order;
        let #app = <#inner as vexa::Args>::#augment(#app);
    )", {{"assertion", assertion}, {"app", app}, {"next_help_heading", next_help_heading},
         {"next_display_order", next_display_order}, {"inner", inner}, {"augment", augment}}, kind_span);
}

TokenStream gen_group(const Fields& fields, const Item& parent) {
    // An empty stream leaves the caller's rebinding of the command in place without any group
    // call.
    if (parent.skip_group()) return {};
    std::vector<TokenStream> ids;
    bool flattens = false;
    for (const auto& [field, item] : fields) {
        if (item.kind()->is(Kind::Case::Arg)) ids.push_back(quote("vexa::Id::from(#id)", {{"id", item.id().to_tokens()}}));
        if (item.kind()->is(Kind::Case::Flatten)) flattens = true;
    }
    // A single flattened field empties the member list, even when ordinary arguments stand beside
    // it. Otherwise the array length is the number of collected ids: two arguments give
    // `[vexa::Id; 2]`. The written element type is needed because an empty array gives the
    // compiler nothing to infer it from.
    TokenStream members =
        flattens ? quote("{ let members: [vexa::Id; 0] = []; members }")
                 : quote("{ let members: [vexa::Id; #n] = [#ids]; members }",
                         {{"n", ts(usize_lit(ids.size()))}, {"ids", join_commas(ids)}});
    // `multiple(true)` comes before the group's own methods, so a `multiple = false` in the
    // attribute takes effect.
    return quote(".group(vexa::ArgGroup::new(#id) .multiple(true) #methods .args(#members))",
                 {{"id", parent.group_id().to_tokens()}, {"methods", parent.group_methods()}, {"members", members}});
}

}  // namespace

Result<TokenStream> gen_augment(const Fields& fields, const TokenTree& app_var, const Item& parent, bool for_update) {
    TRY(check_one_subcommand(fields));
    TokenStream outputs;
    for (const auto& [field, item] : fields) {
        Sp<Kind> kind = item.kind();
        if (kind->is(Kind::Case::Arg)) {
            append(outputs, gen_arg(item, *field, app_var, for_update));
        } else if (kind->is(Kind::Case::Subcommand)) {
            append(outputs, gen_subcommand(item, *field, app_var, for_update));
        } else if (kind->is(Kind::Case::Flatten)) {
            append(outputs, gen_flatten(item, *field, app_var, for_update));
        }
    }
    TokenStream app = ts(app_var);
    TokenStream group = gen_group(fields, parent);
    return quote("{ let #app = #app #group; #outputs #app }", {{"app", app}, {"group", group}, {"outputs", outputs}});
}

}  // namespace vexa::derives::args
