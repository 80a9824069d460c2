#include "derives/args.hpp"

namespace vexa {

Result<TokenStream> derive_args(const InputItem& input) {
    return error_at(Span::call_site(), "this derive is not built yet");
}

}  // namespace vexa
