// Generated tokens as readable Rust: blocks broken into indented lines, one item
// per line group. The text lexes back to the same tokens, so it compiles exactly
// as the tokens do.
#pragma once

#include <string>
#include <string_view>

#include "syntax/tokens.hpp"

namespace vexa::inline viewer {

// `tokens` as lines, each starting with `indent` (empty lines stay empty), without
// a final newline.
std::string pretty_print(const TokenStream& tokens, std::string_view indent);

}  // namespace vexa::viewer
