// Reading parse results back into a subcommand enum: which variant the subcommand
// names, how an existing value is updated in place, and which names are known.
#include "derives/args.hpp"
#include "derives/subcommand.hpp"
#include "syntax/quote.hpp"

namespace vexa::derives::subcommand {
namespace {

// Variants matched by their own name; flattened variants are asked first.
bool is_direct(const Item& item) { return item.kind()->is(Kind::Case::Command) || item.kind()->is(Kind::Case::Subcommand); }
bool is_flattened(const Item& item) { return item.kind()->is(Kind::Case::Flatten); }

// `«first» else «second» else …`
TokenStream join_else(const std::vector<TokenStream>& items) {
    // Two checks become `if a { … } else if b { … }`, with no closing `else`, so control runs on
    // to the code after the chain when none of them holds. An empty list gives no tokens at all.
    TokenStream out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.push_back(ident("else"));
        append(out, items[i]);
    }
    return out;
}

// What follows `Self::«variant»` when building it.
Result<TokenStream> variant_constructor(const InputVariant& variant, const Item& item, VariantFields& fields) {
    // The tokens are placed directly after the variant's name, so a unit variant needs none. In
    // the generated function `__vexa_arg_matches` has by then been shadowed by the subcommand's
    // own matches, and that is what the constructors read.
    switch (shape_of(variant)) {
        case Shape::Named: {
            const args::Fields* named = nullptr;
            TRY_ASSIGN(named, fields.of(variant, item));
            return args::gen_constructor(*named);
        }
        case Shape::Unit: return TokenStream{};
        case Shape::Newtype:
            return quote("(<#ty as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?)",
                         {{"ty", newtype_type(variant).tokens}});
        case Shape::Tuple: break;
    }
    return tuple_not_supported(variant);
}

// Borrows the variant from the list that was searched, and the element type inside `external` is a
// pointer as well, so the parsed input must outlive this value.
struct ExternalVariant {
    const InputVariant* variant;
    External external;
};

// The one external-subcommand variant, if any, checked for its shape and type.
Result<std::optional<ExternalVariant>> find_external(const Variants& variants) {
    std::optional<ExternalVariant> found;
    for (const auto& [variant, item] : variants) {
        if (!item.kind()->is(Kind::Case::ExternalSubcommand)) continue;
        // Tested before the shape, so a second external variant is reported as a duplicate even if
        // its type would be refused too. The error is placed at the later of the two.
        if (found)
            return error_at(item.kind().span(),
                            "`#[command(external_subcommand)] can only be specified once and has already been specified");
        External external{};
        TRY_ASSIGN(external, external_subcommand(*variant));
        found = ExternalVariant{variant, std::move(external)};
    }
    return found;
}

// What an unrecognised subcommand name becomes: the external variant holding the
// name and the values after it, or an error.
TokenStream unrecognised(const std::optional<ExternalVariant>& external) {
    if (!external)
        return quote(R"(
            ::std::result::Result::Err(vexa::Error::raw(
                vexa::error::ErrorKind::InvalidSubcommand,
                format!("the subcommand '{}' wasn't recognized", __vexa_name)
            ))
        )");
    // The name goes first and the values follow in order: name `foo` with values `a` and `b` gives
    // a vector of `foo`, `a`, `b`. Name and values both pass through the string type's `from`, so
    // the vector has one element type whether the variant holds `String` or `OsString`.
    return quote(R"(
        ::std::result::Result::Ok(Self::#variant(
            ::std::iter::once(#str_ty::from(#name))
                .chain(#m.remove_many::<#str_ty>("").unwrap().map(#str_ty::from))
                .collect::<::std::vec::Vec<_>>()
        ))
    )", {{"variant", ts(external->variant->ident)}, {"str_ty", external->external.string_type},
         {"name", ts(ident("__vexa_name"))}, {"m", ts(ident("__vexa_arg_matches"))}},
                 external->external.element->span().lo);
}

// `Self::«variant» «pattern»` binding what the update body reaches, and that body.
Result<std::pair<TokenStream, TokenStream>> update_arm_parts(const InputVariant& variant, const Item& item,
                                                            VariantFields& fields) {
    // The first part of the pair is the pattern after the variant's name, the second the code run
    // once the arm is chosen. Both must agree on the bound names, which is why they are built
    // together.
    switch (shape_of(variant)) {
        case Shape::Named: {
            const args::Fields* named = nullptr;
            TRY_ASSIGN(named, fields.of(variant, item));
            TokenStream updater;
            TRY_ASSIGN(updater, args::gen_updater(*named, false));
            TokenStream bindings;
            // Gives `{ name, force, }` for a variant with those two fields. The generated code
            // matches on `&mut self`, so each name is bound as a mutable reference into the
            // existing value, and the updater changes it in place.
            for (const auto& [field, field_item] : *named) append(bindings, quote("#f,", {{"f", ts(*field->ident)}}));
            return std::pair{ts(TokenTree::group(Delimiter::Brace, std::move(bindings))),
                             quote("{ #updater }", {{"updater", updater}})};
        }
        // The value already is this variant and holds no data, so nothing is left to update.
        case Shape::Unit: return std::pair{TokenStream{}, quote("{}")};
        case Shape::Newtype:
            return std::pair{quote("(__vexa_arg)"),
                             quote("vexa::FromArgMatches::update_from_arg_matches_mut(__vexa_arg, __vexa_arg_matches)?")};
        case Shape::Tuple: break;
    }
    return tuple_not_supported(variant);
}

}  // namespace

// The generated function tries the flattened enums, then the variants with a name of their own,
// then the external variant or an error. The generator itself works in another order, which
// decides the error a user sees first when several variants are wrong: external, then direct, then
// flattened.
Result<TokenStream> gen_from_arg_matches(const Variants& variants, VariantFields& fields) {
    std::optional<ExternalVariant> external;
    TRY_ASSIGN(external, find_external(variants));
    TokenStream direct_arms;
    for (const auto& [variant, item] : variants) {
        if (!is_direct(item)) continue;
        TokenStream constructor;
        TRY_ASSIGN(constructor, variant_constructor(*variant, item, fields));
        // Uses the same `cased_name()` that `gen_command` and `gen_nested` pass to `Command::new`,
        // so the registered name and the matched name cannot drift apart. Each arm returns, so if
        // two variants share a name the one declared first is chosen.
        append(direct_arms, quote(R"(
            if __vexa_name == #name && !__vexa_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::#variant #constructor)
            }
        )", {{"name", item.cased_name()}, {"variant", ts(variant->ident)}, {"constructor", constructor}}));
    }
    std::vector<TokenStream> flattened_checks;
    for (const auto& [variant, item] : variants) {
        if (!is_flattened(item)) continue;
        const InputType* ty = nullptr;
        TRY_ASSIGN(ty, flattened_type(*variant));
        // The name is only looked at here, not removed, because the flattened type's
        // `from_arg_matches_mut` receives this level's matches and has to find the subcommand in
        // them. When no subcommand was given, `unwrap_or_default` makes the condition false and
        // control goes on to the missing-subcommand error.
        flattened_checks.push_back(quote(R"(
            if __vexa_arg_matches
                .subcommand_name()
                .map(|__vexa_name| <#ty as vexa::Subcommand>::has_subcommand(__vexa_name))
                .unwrap_or_default()
            {
                let __vexa_res = <#ty as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?;
                return ::std::result::Result::Ok(Self::#variant(__vexa_res));
            }
        )", {{"ty", ty->tokens}, {"variant", ts(variant->ident)}}));
    }
    TokenStream raw = args::raw_deprecated();
    TokenStream flattened = join_else(flattened_checks);
    TokenStream fallback = unrecognised(external);
    // `#flattened` has to stand before `remove_subcommand()`, which takes the subcommand out of
    // the matches; a flattened enum asked afterwards would find none. Inside the `if let`,
    // `__vexa_arg_matches` is rebound to the subcommand's own matches, which the direct arms and
    // the fallback expect.
    return quote(R"(
        fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
            #raw
            #flattened
            if let Some((__vexa_name, mut __vexa_arg_sub_matches)) = __vexa_arg_matches.remove_subcommand() {
                let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                #direct_arms
                #fallback
            } else {
                ::std::result::Result::Err(vexa::Error::raw(
                    vexa::error::ErrorKind::MissingSubcommand,
                    "a subcommand is required but one was not provided"
                ))
            }
        }
    )", {{"raw", raw}, {"flattened", flattened}, {"direct_arms", direct_arms}, {"fallback", fallback}});
}

// An existing value is changed in place only if it already is the variant that the subcommand
// names; otherwise it is rebuilt. With `self` holding `Add` and the subcommand `remove`, the guard
// of the `Add` arm fails and the `s` arm replaces the whole value. External variants get no arm of
// their own, so they are rebuilt each time.
Result<TokenStream> gen_update_from_arg_matches(const Variants& variants, VariantFields& fields) {
    std::vector<TokenStream> direct_arms;
    for (const auto& [variant, item] : variants) {
        if (!is_direct(item)) continue;
        std::pair<TokenStream, TokenStream> parts;
        TRY_ASSIGN(parts, update_arm_parts(*variant, item, fields));
        // The `unwrap` cannot fail, because the arm is reached only after `subcommand_name()`
        // returned a name. The subcommand is removed inside the arm and not before the `match`,
        // since the `s` arm still needs it in the matches.
        direct_arms.push_back(quote(R"(
            Self::#variant #pattern if #name == __vexa_name => {
                let (_, mut __vexa_arg_sub_matches) = __vexa_arg_matches.remove_subcommand().unwrap();
                let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                #body
            }
        )", {{"variant", ts(variant->ident)}, {"pattern", parts.first}, {"name", item.cased_name()},
             {"body", parts.second}}));
    }
    TokenStream flattened_checks;
    for (const auto& [variant, item] : variants) {
        if (!is_flattened(item)) continue;
        const InputType* ty = nullptr;
        TRY_ASSIGN(ty, flattened_type(*variant));
        // Two conditions must hold: the flattened enum knows the name, and `self` currently is
        // that variant. If only the first does, control passes to the rebuild below. These are
        // separate `if` statements without `else`, so a check whose inner `if let` fails does not
        // block the ones after it.
        append(flattened_checks, quote(R"(
            if <#ty as vexa::Subcommand>::has_subcommand(__vexa_name) {
                if let Self::#variant(child) = s {
                    <#ty as vexa::FromArgMatches>::update_from_arg_matches_mut(child, __vexa_arg_matches)?;
                    return ::std::result::Result::Ok(());
                }
            }
        )", {{"ty", ty->tokens}, {"variant", ts(variant->ident)}}));
    }
    TokenStream raw = args::raw_deprecated();
    TokenStream arms = join_commas(direct_arms);
    // Without a subcommand the value stays untouched and the update succeeds. In the rebuild, `?`
    // returns before the assignment, so a failed parse there leaves the old value in `*s`.
    return quote(R"(
        fn update_from_arg_matches_mut(
            &mut self,
            __vexa_arg_matches: &mut vexa::ArgMatches,
        ) -> ::std::result::Result<(), vexa::Error> {
            #raw
            if let Some(__vexa_name) = __vexa_arg_matches.subcommand_name() {
                match self {
                    #arms
                    s => {
                        #flattened_checks
                        *s = <Self as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?;
                    }
                }
            }
            ::std::result::Result::Ok(())
        }
    )", {{"raw", raw}, {"arms", arms}, {"flattened_checks", flattened_checks}});
}

// Yields a function body, not a whole function. Enums that flatten this one call the result to
// decide whether a name belongs here, so it must accept the names that `gen_from_arg_matches` can
// handle.
Result<TokenStream> gen_has_subcommand(const Variants& variants) {
    bool has_external = false;
    TokenStream direct_checks;
    std::vector<TokenStream> flattened_checks;
    for (const auto& [variant, item] : variants) {
        if (item.kind()->is(Kind::Case::ExternalSubcommand)) has_external = true;
        if (is_direct(item))
            append(direct_checks, quote("if #name == __vexa_name { return true }", {{"name", item.cased_name()}}));
        if (!is_flattened(item)) continue;
        const InputType* ty = nullptr;
        // Runs even if an external variant has been seen, so a malformed flattened variant is
        // still reported although its check would not be used.
        TRY_ASSIGN(ty, flattened_type(*variant));
        flattened_checks.push_back(
            quote("if <#ty as vexa::Subcommand>::has_subcommand(__vexa_name) { return true; }", {{"ty", ty->tokens}}));
    }
    // An external subcommand accepts every name.
    if (has_external) return quote("true");
    TokenStream flattened = join_else(flattened_checks);
    // Each check returns `true` by itself, which leaves `false` as the value of the body. An enum
    // with neither direct nor flattened variants reduces to plain `false`.
    return quote("#direct #flattened false", {{"direct", direct_checks}, {"flattened", flattened}});
}

}  // namespace vexa::derives::subcommand
