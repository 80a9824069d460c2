// Token streams as normalized text: one space between tokens, joint punctuation
// kept together, invisible groups shown by their contents. Used by tests and tools
// to compare generated code with expected code.
#pragma once

#include <string>

#include "syntax/tokens.hpp"

namespace vexa {

std::string to_text(const TokenStream& tokens);

// Lexes `source` and prints it normalized; the input text of a comparison.
std::string normalize_source(std::string_view source);

}  // namespace vexa
