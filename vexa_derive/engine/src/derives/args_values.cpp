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

TokenStream access_prefix(const TokenTree& field_ident, bool self_access) {
    if (!self_access) return {};
    return quote("#[allow(non_snake_case)] let #f = &mut self.#f;", {{"f", ts(field_ident)}});
}

DeriveError not_an_arg(const Sp<Kind>& kind) {
    return error_at(kind.span(), format("`{}` cannot be used with `#[arg]`", {kind->name()}));
}

Result<TokenStream> gen_initializer(const InputField& field, const Item& item) {
    Sp<Kind> kind = item.kind();
    TokenStream f = ts(*field.ident);
    TokenStream m = matches_var();
    SpanId kind_span = kind.span().lo;
    switch (kind->kase) {
        case Kind::Case::Arg:
        case Kind::Case::FromGlobal: return gen_parsers(item, *kind->ty(), *field.ident, field, nullptr);
        case Kind::Case::Subcommand: {
            const Sp<Ty>& ty = *kind->ty();
            TokenStream d = delegate_type(field, ty.get()).tokens;
            std::initializer_list<Hole> holes = {{"f", f}, {"m", m}, {"d", d}};
            if (ty.get() == Ty::Option)
                return quote(R"(
                    #f: {
                        if #m.subcommand_name().map(<#d as vexa::Subcommand>::has_subcommand).unwrap_or(false) {
                            Some(<#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?)
                        } else {
                            None
                        }
                    }
                )", holes, kind_span);
            if (ty.get() == Ty::Other)
                return quote("#f: { <#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)? }", holes, kind_span);
            return error_at(ty.span(), format("`{}` is an invalid `#[command(subcommand)]` type", {as_str(ty.get())}));
        }
        case Kind::Case::Flatten: {
            const Sp<Ty>& ty = *kind->ty();
            TokenStream d = delegate_type(field, ty.get()).tokens;
            std::initializer_list<Hole> holes = {{"f", f}, {"m", m}, {"d", d}};
            if (ty.get() == Ty::Option)
                return quote(R"(
                    #f: {
                        let group_id = <#d as vexa::Args>::group_id().expect("asserted during `Arg` creation");
                        if #m.contains_id(group_id.as_str()) {
                            Some(<#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?)
                        } else {
                            None
                        }
                    }
                )", holes, kind_span);
            if (ty.get() == Ty::Other)
                return quote("#f: <#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?", holes, kind_span);
            return error_at(ty.span(), format("`{}` is an invalid `#[command(flatten)]` type", {as_str(ty.get())}));
        }
        case Kind::Case::Skip:
            if (kind->skip_expr) return quote("#f: (#value).into()", {{"f", f}, {"value", *kind->skip_expr}}, kind_span);
            return quote("#f: Default::default()", {{"f", f}}, kind_span);
        case Kind::Case::Command:
        case Kind::Case::Value:
        case Kind::Case::ExternalSubcommand: return not_an_arg(kind);
    }
    return not_an_arg(kind);
}

Result<TokenStream> gen_update(const InputField& field, const Item& item, bool self_access) {
    Sp<Kind> kind = item.kind();
    TokenStream prefix = access_prefix(*field.ident, self_access);
    switch (kind->kase) {
        case Kind::Case::Arg:
        case Kind::Case::FromGlobal: return gen_parsers(item, *kind->ty(), *field.ident, field, &prefix);
        case Kind::Case::Subcommand:
        case Kind::Case::Flatten: {
            const Sp<Ty>& ty = *kind->ty();
            TokenStream f = ts(*field.ident);
            TokenStream m = matches_var();
            TokenStream d = delegate_type(field, ty.get()).tokens;
            TokenStream delegated = quote("<#d as vexa::FromArgMatches>::update_from_arg_matches_mut(#f, #m)?;",
                                          {{"d", d}, {"f", f}, {"m", m}}, ty.span().lo);
            TokenStream statement =
                ty.get() == Ty::Option
                    ? quote(R"(
                          if let Some(#f) = #f.as_mut() {
                              #delegated
                          } else {
                              *#f = Some(<#d as vexa::FromArgMatches>::from_arg_matches_mut(#m)?);
                          }
                      )", {{"f", f}, {"delegated", delegated}, {"d", d}, {"m", m}}, kind.span().lo)
                    : delegated;
            return quote("{ #prefix #statement }", {{"prefix", prefix}, {"statement", statement}}, kind.span().lo);
        }
        case Kind::Case::Skip: return TokenStream{};
        case Kind::Case::Command:
        case Kind::Case::Value:
        case Kind::Case::ExternalSubcommand: return not_an_arg(kind);
    }
    return not_an_arg(kind);
}

}  // namespace

Result<TokenStream> gen_parsers(const Item& item, const Sp<Ty>& ty, const TokenTree& field_ident,
                                const InputField& field, const TokenStream* access_prefix) {
    TokenStream value = field_value(item, field, ty);
    TokenStream f = ts(field_ident);
    if (!access_prefix) return quote("#f: #value", {{"f", f}, {"value", value}}, field.span.lo);
    return quote("if #m.contains_id(#id) { #prefix *#f = #value }",
                 {{"m", matches_var()}, {"id", item.id().to_tokens()}, {"prefix", *access_prefix}, {"f", f},
                  {"value", value}},
                 field.span.lo);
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
    TokenStream out;
    for (const auto& [field, item] : fields) {
        TokenStream update;
        TRY_ASSIGN(update, gen_update(*field, item, self_access));
        append(out, std::move(update));
    }
    return out;
}

}  // namespace vexa::derives::args
