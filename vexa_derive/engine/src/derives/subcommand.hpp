#pragma once

#include "syntax/input.hpp"
#include "utils/error.hpp"

namespace vexa {

Result<TokenStream> derive_subcommand(const InputItem& input);

}  // namespace vexa
