#include "derives/value_enum.hpp"

namespace vexa {

Result<TokenStream> derive_value_enum(const InputItem& input) {
    return error_at(Span::call_site(), "this derive is not built yet");
}

}  // namespace vexa
