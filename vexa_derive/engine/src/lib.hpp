// The derives' common entry: a definition's tokens in, the generated implementations
// out, or placeholder implementations and one compile error; and the compile-error
// builder. The four derives' own entry points are vexa_derive/src/lib.rs's functions.
#pragma once

#include <optional>

#include "syntax/tokens.hpp"
#include "utils/error.hpp"

namespace vexa {

enum class DeriveKind : unsigned { Parser = 0, Args = 1, Subcommand = 2, ValueEnum = 3 };

// Runs the derive `kind` on a definition's tokens. `too_deep`: the group where the
// input went beyond the nesting limit (the decoder left it empty). The derive then
// reports it, after the placeholders when the definition around it can still be read.
TokenStream expand(DeriveKind kind, const TokenStream& input, std::optional<SpanId> too_deep = std::nullopt);

// A derive's output and, when it failed, the error its output ends with.
struct Expansion {
    TokenStream tokens;
    std::optional<DeriveError> error;
};

Expansion expand_reporting(DeriveKind kind, const TokenStream& input, std::optional<SpanId> too_deep = std::nullopt);

// `::core::compile_error! { "message" }`: the path and `!` carry the error's start
// span, the literal and the braces its end span.
TokenStream compile_error_tokens(const DeriveError& error);

// The tokens of `dummy`, then the compile error.
TokenStream to_compile_error(DeriveError error, TokenStream dummy);

}  // namespace vexa
