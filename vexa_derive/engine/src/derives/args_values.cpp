// Reading parse results back into a struct: a new value, or an update of the
// fields whose arguments were given.
#include "derives/args.hpp"
#include "syntax/quote.hpp"

namespace vexa::derives::args {
namespace {

TokenStream matches_var() { return ts(ident("__vexa_arg_matches")); }

TokenStream field_value(const Item& item, const InputField& field, const Sp<Ty>& ty) {
    TokenStream m = matches_var();
    TokenStream id = item.id().to_tokens();
    const TokenStream& conv = inner_type(field.ty).tokens;
    std::initializer_list<Hole> holes = {{"m", m}, {"id", id}, {"conv", conv}};
    SpanId span = ty.span().lo;
    switch (ty.get()) {
        case Ty::Unit: return quote("()", {}, span);
        case Ty::Option: return quote("#m.remove_one::<#conv>(#id)", holes, span);
        case Ty::OptionOption:
            return quote("if #m.contains_id(#id) { Some(#m.remove_one::<#conv>(#id)) } else { None }", holes, span);
        case Ty::OptionVec:
            return quote(R"(
                if #m.contains_id(#id) {
                    Some(#m.remove_many::<#conv>(#id).map(|v| v.collect::<Vec<_>>()).unwrap_or_else(Vec::new))
                } else {
                    None
                }
            )", holes, span);
        case Ty::Vec:
            return quote("#m.remove_many::<#conv>(#id).map(|v| v.collect::<Vec<_>>()).unwrap_or_else(Vec::new)", holes,
                         span);
        case Ty::Other:
            // A derived id is one string literal, which concat! joins at compile time;
            // an assigned id is any expression, which only format! takes.
            if (item.id().is_derived())
                return quote(R"(
                    #m.remove_one::<#conv>(#id).ok_or_else(|| vexa::Error::raw(
                        vexa::error::ErrorKind::MissingRequiredArgument,
                        concat!("the following required argument was not provided: ", #id)
                    ))?
                )", holes, span);
            return quote(R"(
                #m.remove_one::<#conv>(#id).ok_or_else(|| vexa::Error::raw(
                    vexa::error::ErrorKind::MissingRequiredArgument,
                    format!("the following required argument was not provided: {}", #id)
                ))?
            )", holes, span);
    }
    return {};
}

// Whether the parse results hold what an optional subcommand or flattened field of
// type `Option<«d»>` is built from: a subcommand `«d»` recognises, or the id of
// `«d»`'s argument group.
TokenStream optional_presence(const Kind& kind, const TokenStream& d) {
    if (kind.is(Kind::Case::Subcommand))
        return quote("__vexa_arg_matches.subcommand_name().map(<#d as vexa::Subcommand>::has_subcommand).unwrap_or(false)",
                     {{"d", d}});
    return quote(R"(
        __vexa_arg_matches.contains_id(
            <#d as vexa::Args>::group_id().expect("asserted during `Arg` creation").as_str()
        )
    )", {{"d", d}});
}

DeriveError not_an_arg(const Sp<Kind>& kind) {
    return error_at(kind.span(), format("`{}` cannot be used with `#[arg]`", {kind->name()}));
}

// A subcommand field is built by its enum, when optional only if the parse results
// name a subcommand the enum recognises.
TokenStream subcommand_initializer(Ty ty, std::initializer_list<Hole> holes, SpanId span) {
    if (ty == Ty::Option)
        return quote(R"(
            #f: {
                if #m.subcommand_name().map(<#d as vexa::Subcommand>::has_subcommand).unwrap_or(false) {
                    Some(<#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?)
                } else {
                    None
                }
            }
        )", holes, span);
    return quote("#f: { <#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)? }", holes, span);
}

// A flattened field is built by its struct, when optional only if the parse results
// hold the id of the struct's argument group.
TokenStream flatten_initializer(Ty ty, std::initializer_list<Hole> holes, SpanId span) {
    if (ty == Ty::Option)
        return quote(R"(
            #f: {
                let group_id = <#d as vexa::Args>::group_id().expect("asserted during `Arg` creation");
                if #m.contains_id(group_id.as_str()) {
                    Some(<#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?)
                } else {
                    None
                }
            }
        )", holes, span);
    return quote("#f: <#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?", holes, span);
}

// A subcommand or flattened field is built by its own type.
Result<TokenStream> nested_initializer(const InputField& field, const Sp<Kind>& kind) {
    const Sp<Ty>& ty = *kind->ty();
    if (ty.get() != Ty::Option && ty.get() != Ty::Other)
        return error_at(ty.span(),
                        format("`{}` is an invalid `#[command({})]` type", {as_str(ty.get()), kind->name()}));
    TokenStream f = ts(*field.ident);
    TokenStream m = matches_var();
    TokenStream d = delegate_type(field, ty.get()).tokens;
    std::initializer_list<Hole> holes = {{"f", f}, {"m", m}, {"d", d}};
    if (kind->is(Kind::Case::Subcommand)) return subcommand_initializer(ty.get(), holes, kind.span().lo);
    return flatten_initializer(ty.get(), holes, kind.span().lo);
}

Result<TokenStream> gen_initializer(const InputField& field, const Item& item) {
    Sp<Kind> kind = item.kind();
    TokenStream f = ts(*field.ident);
    SpanId kind_span = kind.span().lo;
    switch (kind->kase) {
        case Kind::Case::Arg:
        case Kind::Case::FromGlobal: return gen_parsers(item, *kind->ty(), *field.ident, field);
        case Kind::Case::Subcommand:
        case Kind::Case::Flatten: return nested_initializer(field, kind);
        case Kind::Case::Skip:
            if (kind->skip_expr) return quote("#f: (#value).into()", {{"f", f}, {"value", *kind->skip_expr}}, kind_span);
            return quote("#f: Default::default()", {{"f", f}}, kind_span);
        case Kind::Case::Command:
        case Kind::Case::Value:
        case Kind::Case::ExternalSubcommand: return not_an_arg(kind);
    }
    return not_an_arg(kind);
}

// One field's part of an update. Everything that can fail without changing the value
// comes first (`read`), then the in-place updates of nested values (`nested`), then
// the stores of what was read (`commit`), which cannot fail: an update that fails
// leaves the value's own fields as they were.
struct FieldUpdate {
    TokenStream read;    // `let __vexa_new_«f» = …;`: the field's new value, if it gets one
    TokenStream nested;  // the delegated update of a nested value that exists
    TokenStream commit;  // `if let Some(__vexa_value) = __vexa_new_«f» { *«f» = __vexa_value; }`
};

TokenStream new_value_var(const TokenTree& field_ident) {
    return ts(ident("__vexa_new_" + std::string(unraw(field_ident.text))));
}

TokenStream commit_new_value(const TokenStream& f, const TokenStream& new_value) {
    return quote("if let Some(__vexa_value) = #new { *#f = __vexa_value; }", {{"f", f}, {"new", new_value}});
}

// An ordinary field gets a new value when its argument was given, on the command line
// or in the environment: a default never overwrites what the value holds, while a
// nested value built by the update still gets its defaults.
FieldUpdate arg_update(const Item& item, const InputField& field, const Sp<Ty>& ty) {
    TokenStream f = ts(*field.ident);
    TokenStream new_value = new_value_var(*field.ident);
    TokenStream value = field_value(item, field, ty);
    TokenStream read =
        quote(R"(
            let #new = if #m.value_source(#id).is_some_and(vexa::ValueSource::is_explicit) {
                Some(#value)
            } else {
                None
            };
        )", {{"new", new_value}, {"m", matches_var()}, {"id", item.id().to_tokens()}, {"value", value}},
              field.span.lo);
    return {std::move(read), {}, commit_new_value(f, new_value)};
}

// A subcommand or flattened field updates its value in place; an absent optional one
// is built, and only when the parse results hold what it is built from.
FieldUpdate nested_update(const InputField& field, const Sp<Kind>& kind) {
    const Sp<Ty>& ty = *kind->ty();
    TokenStream f = ts(*field.ident);
    TokenStream m = matches_var();
    TokenStream d = delegate_type(field, ty.get()).tokens;
    TokenStream delegated_on = quote("<#d as vexa::FromArgMatches>::update_from_arg_matches_mut(#f, #m)?;",
                                     {{"d", d}, {"f", f}, {"m", m}}, ty.span().lo);
    if (ty.get() != Ty::Option) return {{}, std::move(delegated_on), {}};
    TokenStream new_value = new_value_var(*field.ident);
    TokenStream present = optional_presence(*kind, d);
    std::initializer_list<Hole> holes = {{"f", f}, {"m", m}, {"d", d}, {"new", new_value}, {"present", present},
                                         {"delegated", delegated_on}};
    SpanId span = kind.span().lo;
    return {quote(R"(
                let #new = if #f.is_none() && #present {
                    Some(Some(<#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?))
                } else {
                    None
                };
            )", holes, span),
            quote("if let Some(#f) = #f.as_mut() { #delegated }", holes, span), commit_new_value(f, new_value)};
}

Result<FieldUpdate> gen_update(const InputField& field, const Item& item) {
    Sp<Kind> kind = item.kind();
    switch (kind->kase) {
        case Kind::Case::Arg:
        case Kind::Case::FromGlobal: return arg_update(item, field, *kind->ty());
        case Kind::Case::Subcommand:
        case Kind::Case::Flatten: return nested_update(field, kind);
        case Kind::Case::Skip: return FieldUpdate{};
        case Kind::Case::Command:
        case Kind::Case::Value:
        case Kind::Case::ExternalSubcommand: return not_an_arg(kind);
    }
    return not_an_arg(kind);
}

}  // namespace

Result<TokenStream> gen_parsers(const Item& item, const Sp<Ty>& ty, const TokenTree& field_ident,
                                const InputField& field) {
    TokenStream value = field_value(item, field, ty);
    return quote("#f: #value", {{"f", ts(field_ident)}, {"value", value}}, field.span.lo);
}

Result<TokenStream> gen_constructor(const Fields& fields) {
    std::vector<TokenStream> initializers;
    for (const auto& [field, item] : fields) {
        TokenStream init;
        TRY_ASSIGN(init, gen_initializer(*field, item));
        initializers.push_back(std::move(init));
    }
    return ts(TokenTree::group(Delimiter::Brace, join_commas(initializers)));
}

Result<TokenStream> gen_updater(const Fields& fields, bool self_access) {
    TokenStream access, read, nested, commit;
    for (const auto& [field, item] : fields) {
        FieldUpdate update;
        TRY_ASSIGN(update, gen_update(*field, item));
        if (self_access && !item.kind()->is(Kind::Case::Skip))
            append(access, quote("#[allow(non_snake_case)] let #f = &mut self.#f;", {{"f", ts(*field->ident)}}));
        append(read, std::move(update.read));
        append(nested, std::move(update.nested));
        append(commit, std::move(update.commit));
    }
    return quote("#access #read #nested #commit",
                 {{"access", access}, {"read", read}, {"nested", nested}, {"commit", commit}});
}

}  // namespace vexa::derives::args
