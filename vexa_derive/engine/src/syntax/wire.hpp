// The token buffer exchanged with the Rust layer.
//
// A buffer is a sequence of records in pre-order. Every record starts with a tag
// byte and a little-endian u32 span id:
//   'i' u32 len, bytes   identifier (text as written, `r#` included)
//   'p' u8 char, u8 j    punctuation; j = 1 when joint
//   'l' u32 len, bytes   literal (its exact source text)
//   'g' u8 delim         group open; delim is one of ( [ { and 0 for none
//   'e'                  group close (its span id is ignored)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

// Encodes `tokens`; nullopt (with a reason in `why`) when an identifier is one the
// compiler would refuse. Every identifier leaving the engine passes this check, so
// rebuilding the tokens in the Rust layer cannot fail on one.
std::optional<std::vector<std::uint8_t>> encode_tokens(const TokenStream& tokens, std::string& why);

struct DecodedTokens {
    TokenStream tokens;
    // The first group nested deeper than the nesting limit, if any. It is decoded
    // empty: its contents are checked and skipped, so the tree stays within the limit
    // and the derive can still read the definition around it.
    std::optional<SpanId> too_deep;
};

// Decodes a buffer; nullopt (with a reason in `why`) for a corrupt one.
std::optional<DecodedTokens> decode_tokens(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace vexa::syntax
