#include "derives/subcommand.hpp"

namespace vexa {

Result<TokenStream> derive_subcommand(const InputItem& input) {
    return error_at(Span::call_site(), "this derive is not built yet");
}

}  // namespace vexa
