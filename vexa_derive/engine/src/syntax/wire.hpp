// The token buffer exchanged with the Rust layer.
//
// A buffer is a sequence of records in pre-order. Every record starts with a tag
// byte and a little-endian u32 span id:
//   'i' u32 len, bytes   identifier (text as written, `r#` included)
//   'p' u8 char, u8 j    punctuation; j = 1 when joint
//   'l' u32 len, bytes   literal (its exact source text)
//   'g' u8 delim         group open; delim is one of ( [ { and 0 for none
//   'e'                  group close (its span id is ignored)
// The engine's answer may also hold runs of token trees that all carry the call-site
// span, written as Rust source, so that the Rust layer has the compiler lex them with
// one `TokenStream::from_str` (which spans every token at the call site) instead of
// building each token; the u32 after these tags is not a span id:
//   's' u32 0, u32 len, bytes   the source text of every run, once, as the first record
//   't' u32 n                   a run: the next n token trees of that text, in its place
// A run's text reads back as the same trees: the same kinds, texts, delimiters and
// spacing (a joint punctuation is written against the punctuation after it, the
// quote of a lifetime against its name; one the text cannot show stays a record),
// no invisible group and no token of another span.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

// Whether an encoding may write runs of call-site tokens as text ('s', 't').
enum class Runs : std::uint8_t { Records, Text };

// Encodes `tokens`; nullopt (with a reason in `why`) when an identifier is one the
// compiler would refuse. Every identifier leaving the engine passes this check, so
// rebuilding the tokens in the Rust layer cannot fail on one.
std::optional<std::vector<std::uint8_t>> encode_tokens(const TokenStream& tokens, std::string& why,
                                                       Runs runs = Runs::Records);

struct DecodedTokens {
    TokenStream tokens;
    // The first group nested deeper than the nesting limit, if any. It is decoded
    // empty: its contents are checked and skipped, so the tree stays within the limit
    // and the derive can still read the definition around it.
    std::optional<SpanId> too_deep;
};

// Decodes a buffer, runs of text included (lexed by the engine's lexer); nullopt (with
// a reason in `why`) for a corrupt one.
std::optional<DecodedTokens> decode_tokens(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace vexa::syntax
