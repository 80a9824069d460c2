// Attributes shared by the generated trait implementations.
#pragma once

#include "syntax/tokens.hpp"

namespace vexa {

// The lint allowances and `#[automatically_derived]` before every generated impl.
TokenStream impl_preamble();

}  // namespace vexa
