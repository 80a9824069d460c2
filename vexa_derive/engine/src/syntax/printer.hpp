// Token streams as normalized text: one space between tokens (a lifetime kept
// together), invisible groups shown by their contents. Spacing of punctuation
// takes no part, so that generated and expected code compare by their tokens.
#pragma once

#include <string>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

std::string to_text(const TokenStream& tokens);

// Lexes `source` and prints it normalized; the input text of a comparison.
std::string normalize_source(std::string_view source);

}  // namespace vexa::syntax
