// The four derive entry points. Each takes a definition's tokens and returns the
// generated implementations, or placeholder implementations and one compile error.
#pragma once

#include <optional>

#include "syntax/tokens.hpp"
#include "utils/error.hpp"

namespace vexa {

enum class DeriveKind : unsigned { Parser = 0, Args = 1, Subcommand = 2, ValueEnum = 3 };

TokenStream parser(const TokenStream& input);
TokenStream args(const TokenStream& input);
TokenStream subcommand(const TokenStream& input);
TokenStream value_enum(const TokenStream& input);

// `too_deep`: the group where the input went beyond the nesting limit (the decoder
// left it empty). The derive then reports it, after the placeholders when the
// definition around it can still be read.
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
