// The body of `augment_subcommands`: one `subcommand(...)` per ordinary or nested
// variant, the subcommands of flattened enums, and the external-subcommand parser.
#include "derives/args.hpp"
#include "derives/subcommand.hpp"
#include "syntax/quote.hpp"

namespace vexa::derives::subcommand {
namespace {

// The templates in `gen_command` and `gen_nested` bind this same name with `let`, and the blocks
// built by the helpers are spliced in after that binding. Renaming it here alone would leave the
// blocks referring to a variable that is not in scope.
TokenTree subcommand_var() { return ident("__vexa_subcommand"); }

// `{ <«ty» as vexa::«trait»>::«method»(__vexa_subcommand) }`, written at the type.
TokenStream delegate_block(const InputType& ty, std::string_view trait, std::string_view method) {
    // The trait and method identifiers take the position where the type starts, so a compiler
    // error about a type that lacks the trait points at the type the user wrote.
    SpanId at = ty.span().lo;
    return quote("{ <#ty as vexa::#trait>::#method(#sub) }",
                 {{"ty", ty.tokens}, {"trait", ts(ident(trait, at))}, {"method", ts(ident(method, at))},
                  {"sub", ts(subcommand_var())}},
                 at);
}

// The arguments of an ordinary subcommand, added to `__vexa_subcommand`.
Result<TokenStream> command_args(const InputVariant& variant, const Item& item, bool for_update, VariantFields& fields) {
    // The result is an expression that evaluates to the command with its arguments added. With
    // `for_update`, a variant `Add(AddArgs)` gives `{ <AddArgs as
    // vexa::Args>::augment_args_for_update(__vexa_subcommand) }`.
    switch (shape_of(variant)) {
        case Shape::Named: {
            const args::Fields* named = nullptr;
            TRY_ASSIGN(named, fields.of(variant, item));
            return args::gen_augment(*named, subcommand_var(), item, for_update);
        }
        // With no fields there is nothing to add, so the block is the variable itself and the
        // emitted `let` rebinds the command unchanged.
        case Shape::Unit: return ts(subcommand_var());
        case Shape::Newtype:
            return delegate_block(newtype_type(variant), "Args", for_update ? "augment_args_for_update" : "augment_args");
        case Shape::Tuple: break;
    }
    // Reached for `V(A, B)` and also for `V()`, since `Tuple` stands for any number of unnamed
    // fields other than one.
    return tuple_not_supported(variant);
}

Result<TokenStream> gen_command(const InputVariant& variant, const Item& item, const Item& parent, bool for_update,
                                VariantFields& fields) {
    TokenStream block;
    TRY_ASSIGN(block, command_args(variant, item, for_update, fields));
    // The setting is read from the enum's item, not the variant's. The closure parameter has the
    // same name as the outer variable, so the block needs no change to run inside the closure.
    if (parent.defer()) block = quote("__vexa_subcommand.defer(|__vexa_subcommand| { #block })", {{"block", block}});
    TokenStream name = item.cased_name();
    TokenStream initial = item.initial_top_level_methods();
    TokenStream final_methods = item.final_top_level_methods();
    // The initial methods are called before the arguments are added and the final ones after, so a
    // final method acts on the command as the block, or a delegated `Args` type, has left it.
    return quote(R"(
        let __vexa_app = __vexa_app.subcommand({
            let __vexa_subcommand = vexa::Command::new(#name) #initial;
            let __vexa_subcommand = #block;
            __vexa_subcommand #final
        });
    )", {{"name", name}, {"initial", initial}, {"block", block}, {"final", final_methods}});
}

// The nested subcommands of a `#[command(subcommand)]` variant, added to `__vexa_subcommand`.
Result<TokenStream> nested_subcommands(const InputVariant& variant, bool for_update) {
    switch (shape_of(variant)) {
        case Shape::Unit: return ts(subcommand_var());
        case Shape::Newtype:
            return delegate_block(newtype_type(variant), "Subcommand",
                                  for_update ? "augment_subcommands_for_update" : "augment_subcommands");
        case Shape::Named:
            return error_at(variant.span, "invalid variant for `#[command(subcommand)]`, expected a newtype variant");
        case Shape::Tuple: break;
    }
    return tuple_not_supported(variant);
}

// A subcommand that requires one of its own; the update form makes it optional again.
Result<TokenStream> gen_nested(const InputVariant& variant, const Item& item, bool for_update) {
    TokenStream block;
    TRY_ASSIGN(block, nested_subcommands(variant, for_update));
    TokenStream name = item.cased_name();
    TokenStream initial = item.initial_top_level_methods();
    TokenStream final_methods = item.final_top_level_methods();
    // These calls are spliced in after the final methods, so they are the last to touch both
    // settings and undo the `true` values that the template sets near its start.
    TokenStream override_methods =
        for_update ? quote(".subcommand_required(false).arg_required_else_help(false)", {}, item.kind().span().lo)
                   : TokenStream{};
    // Both requirements are set before `#initial`, `#block` and `#final`, which lets the variant's
    // own methods or the nested enum change them. Moving them later would overwrite the user's
    // choice.
    return quote(R"(
        let __vexa_app = __vexa_app.subcommand({
            ;
            let __vexa_subcommand = vexa::Command::new(#name);
            let __vexa_subcommand = __vexa_subcommand.subcommand_required(true).arg_required_else_help(true);
            let __vexa_subcommand = __vexa_subcommand #initial;
            let __vexa_subcommand = #block;
            __vexa_subcommand #final #override
        });
    )", {{"name", name}, {"initial", initial}, {"block", block}, {"final", final_methods},
         {"override", override_methods}});
}

// The subcommands of a flattened enum, added to this level directly.
Result<TokenStream> gen_flatten(const InputVariant& variant, const Item& item, bool for_update) {
    const InputType* ty = nullptr;
    TRY_ASSIGN(ty, flattened_type(variant));
    TokenStream next_help_heading = item.next_help_heading();
    TokenStream next_display_order = item.next_display_order();
    TokenStream augment = ts(ident(for_update ? "augment_subcommands_for_update" : "augment_subcommands"));
    // No `subcommand(...)` call wraps this, so the flattened names land beside the enum's own. The
    // heading and display order are set first because they have to be in place when the delegated
    // call adds its subcommands.
    return quote(R"(
        let __vexa_app = __vexa_app #next_help_heading #next_display_order;
        let __vexa_app = <#ty as vexa::Subcommand>::#augment(__vexa_app);
    )", {{"next_help_heading", next_help_heading}, {"next_display_order", next_display_order}, {"ty", ty->tokens},
         {"augment", augment}});
}

// Registers no named subcommand, only the parser for the values of unknown ones. A variant
// `Other(Vec<OsString>)` gives `vexa::value_parser!(OsString)`, using the element type as the user
// wrote it.
Result<TokenStream> gen_external(const InputVariant& variant, const Item& item) {
    External external{};
    TRY_ASSIGN(external, external_subcommand(variant));
    return quote("let #app = #app.external_subcommand_value_parser(vexa::value_parser!(#element));",
                 {{"app", ts(ident("__vexa_app"))}, {"element", external.element->tokens}}, item.kind().span().lo);
}

// The variant's kind, not its shape, picks the generator; each generator then checks the shapes it
// can accept. Kinds not listed, such as `Skip`, yield no tokens, so the variant adds nothing to
// the command.
Result<TokenStream> gen_variant(const InputVariant& variant, const Item& item, const Item& parent, bool for_update,
                                VariantFields& fields) {
    switch (item.kind()->kase) {
        case Kind::Case::Command: return gen_command(variant, item, parent, for_update, fields);
        case Kind::Case::Subcommand: return gen_nested(variant, item, for_update);
        case Kind::Case::Flatten: return gen_flatten(variant, item, for_update);
        case Kind::Case::ExternalSubcommand: return gen_external(variant, item);
        default: return TokenStream{};
    }
}

}  // namespace

// Each non-empty output rebinds `__vexa_app` by shadowing, so joining the outputs in declaration
// order forms one chain, and the closing `__vexa_app` is the value of the block. An enum without
// variants returns the command as it came. The first variant that fails ends the generation.
Result<TokenStream> gen_augment(const Variants& variants, const Item& parent, bool for_update, VariantFields& fields) {
    TokenStream outputs;
    for (const auto& [variant, item] : variants) {
        TokenStream output;
        TRY_ASSIGN(output, gen_variant(*variant, item, parent, for_update, fields));
        append(outputs, std::move(output));
    }
    return quote("{ ; #outputs ; __vexa_app }", {{"outputs", outputs}});
}

}  // namespace vexa::derives::subcommand
