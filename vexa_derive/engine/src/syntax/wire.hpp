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

namespace vexa {

std::vector<std::uint8_t> encode_tokens(const TokenStream& tokens);

// Decodes a buffer; nullopt (with a reason in `why`) for a corrupt one.
std::optional<TokenStream> decode_tokens(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace vexa
