#pragma once

#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa {

Result<TokenStream> derive_args(const InputItem& input);

}  // namespace vexa
