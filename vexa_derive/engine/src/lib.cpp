/*
 * Runs one derive and makes sure that a failure still yields tokens the compiler can report.
 * `expand_reporting` pairs the kind with its generator and placeholder builder, and `run` parses
 * the definition, calls the generator, and on failure puts placeholders before a `compile_error!`.
 * `expand` is the same path with the separate error dropped.
 */
#include "lib.hpp"

#include "derives/args.hpp"
#include "derives/parser.hpp"
#include "derives/subcommand.hpp"
#include "derives/value_enum.hpp"
#include "dummies.hpp"
#include "syntax/nesting.hpp"
#include "syntax/parse.hpp"
#include "syntax/quote.hpp"

namespace vexa {
namespace {

using Generator = Result<TokenStream> (*)(const InputItem&);
using DummyBuilder = TokenStream (*)(const InputItem&);

// The generator runs only on a definition that parsed and stayed within the nesting limit.
// Placeholders need the parsed item too, so a parse failure yields the compile error alone.
Expansion run(const TokenStream& input, Generator generate, DummyBuilder dummy, std::optional<SpanId> too_deep) {
    auto item = parse_item(input);
    // Tested before the parse result, because the group emptied at the limit may itself cause a
    // parse error that would mislead the user.
    if (too_deep) {
        DeriveError error = error_at(Span(*too_deep), kDelimitersTooDeep);
        if (!item.ok()) return {compile_error_tokens(error), error};
        return {to_compile_error(error, dummy(item.value())), error};
    }
    if (!item.ok()) return {compile_error_tokens(item.error()), std::move(item).error()};
    auto out = generate(item.value());
    if (out.ok()) return {std::move(out).value(), std::nullopt};
    DeriveError error = std::move(out).error();
    // A braced list is evaluated left to right, so `error` is copied into the tokens before it is
    // moved into the second member.
    return {to_compile_error(error, dummy(item.value())), std::move(error)};
}

// A failing `Parser` derive stands in for the traits its body shape would have had.
TokenStream parser_dummy(const InputItem& item) {
    TokenStream shape;
    if (item.body == BodyKind::Enum) {
        shape = dummies::subcommand(item);
    } else if (item.body == BodyKind::Struct &&
               (item.fields.shape == FieldsShape::Named || item.fields.shape == FieldsShape::Unit)) {
        shape = dummies::args(item);
    } else {
        // Tuple structs and unions get no placeholder at all, not even the one for `Parser`.
        return {};
    }
    TokenStream out = dummies::parser(item);
    append(out, std::move(shape));
    return out;
}

TokenStream args_dummy(const InputItem& item) { return dummies::args(item); }
TokenStream subcommand_dummy(const InputItem& item) { return dummies::subcommand(item); }
TokenStream value_enum_dummy(const InputItem& item) { return dummies::value_enum(item); }

}  // namespace

Expansion expand_reporting(DeriveKind kind, const TokenStream& input, std::optional<SpanId> too_deep) {
    switch (kind) {
        case DeriveKind::Parser: return run(input, derive_parser, parser_dummy, too_deep);
        case DeriveKind::Args: return run(input, derive_args, args_dummy, too_deep);
        case DeriveKind::Subcommand: return run(input, derive_subcommand, subcommand_dummy, too_deep);
        case DeriveKind::ValueEnum: return run(input, derive_value_enum, value_enum_dummy, too_deep);
    }
    // Reached only when `kind` holds a number outside the four enumerators; the result then has
    // neither tokens nor an error.
    return {};
}

TokenStream expand(DeriveKind kind, const TokenStream& input, std::optional<SpanId> too_deep) {
    return expand_reporting(kind, input, too_deep).tokens;
}

TokenStream compile_error_tokens(const DeriveError& error) {
    TokenStream message = ts(str_lit(error.message, error.span.hi));
    TokenStream out = quote("::core::compile_error!", {}, error.span.lo);
    // Braces let the macro call stand as an item without a closing `;`.
    out.push_back(TokenTree::group(Delimiter::Brace, std::move(message), error.span.hi));
    return out;
}

TokenStream to_compile_error(DeriveError error, TokenStream dummy) {
    TokenStream out = std::move(dummy);
    append(out, compile_error_tokens(error));
    return out;
}

}  // namespace vexa
