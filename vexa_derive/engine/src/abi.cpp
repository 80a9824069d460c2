// The C interface the derives call. Nothing escapes it: every failure becomes a
// status the Rust layer reports as a compile error at the call site.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "abi.hpp"
#include "lib.hpp"
#include "syntax/wire.hpp"

extern "C" {
// `request`: the derive (0 Parser, 1 Args, 2 Subcommand, 3 ValueEnum) or 4, the input
// given back with every token at the call site (for the Rust layer's check of the
// runs of text); 0x100 added asks for an answer of records only.
int vexa_engine_expand(std::uint32_t request, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept;
void vexa_engine_free(std::uint8_t* buffer, std::size_t len) noexcept;
}

namespace vexa::abi {

// A variable that is set but empty comes back as an empty string, while nullopt covers both an
// unset variable and a value the callback refuses.
std::optional<std::string> CallbackHost::env(std::string_view name) const {
    if (!fn_) return std::nullopt;
    std::string value(256, '\0');
    std::size_t needed = 0;
    if (fn_(name.data(), name.size(), value.data(), value.size(), &needed) != 0) return std::nullopt;
    // The first call offers 256 bytes and the callback reports the full length either way. A
    // 300-byte value sets `needed` to 300, so the buffer grows to 300 and the callback is asked
    // again.
    if (needed > value.size()) {
        value.assign(needed, '\0');
        // The value can change between the two calls. If it has outgrown the new buffer, only part
        // of it was copied, so it counts as unset.
        if (fn_(name.data(), name.size(), value.data(), value.size(), &needed) != 0 || needed > value.size())
            return std::nullopt;
    }
    value.resize(needed);
    return value;
}

namespace {

// The request word's parts: the derive (or the echo) in the low byte, flags above.
constexpr std::uint32_t kEcho = 4;                   // the input back, every token at the call site
constexpr std::uint32_t kRecordsOnly = 0x100;       // no runs of text in the answer
constexpr std::uint32_t kKnownBits = 0xff | kRecordsOnly;

void to_call_site(TokenStream& tokens) {
    for (TokenTree& t : tokens) {
        t.span = kCallSite;
        to_call_site(t.stream);
    }
}

int hand_over(const void* data, std::size_t len, std::uint8_t** output, std::size_t* output_len) {
    // The buffer must come from malloc because vexa_engine_free releases it with free. An empty
    // answer still asks for one byte, since malloc(0) may return null and would look like a
    // failure.
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(len == 0 ? 1 : len));
    if (!buffer) return -1;
    if (len) std::memcpy(buffer, data, len);
    *output = buffer;
    *output_len = len;
    return 0;
}

}  // namespace

int internal_error(const std::string& why, std::uint8_t** output, std::size_t* output_len) {
    std::string message = "vexa_derive internal error: " + why;
    // When even the message cannot be allocated, the caller still gets the error status, with a
    // null output of length zero.
    if (hand_over(message.data(), message.size(), output, output_len) != 0) {
        *output = nullptr;
        *output_len = 0;
    }
    return VEXA_INTERNAL_ERROR;
}

int answer(const void* data, std::size_t len, std::uint8_t** output, std::size_t* output_len) {
    if (hand_over(data, len, output, output_len) != 0) return internal_error("out of memory", output, output_len);
    return VEXA_OK;
}

}  // namespace vexa::abi

int vexa_engine_expand(std::uint32_t request, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept {
    using namespace vexa::abi;
    return guarded(output, output_len, [&] {
        std::uint32_t kind = request & 0xff;
        if (kind > kEcho || (request & ~kKnownBits) != 0) return internal_error("unknown derive", output, output_len);
        std::string why;
        auto decoded = vexa::decode_tokens(input, input_len, why);
        if (!decoded) return internal_error("corrupt token buffer: " + why, output, output_len);
        vexa::TokenStream result;
        if (kind == kEcho) {
            result = std::move(decoded->tokens);
            to_call_site(result);
        } else {
            CallbackHost host(env);
            vexa::ScopedHost scope(host);
            result = vexa::expand(static_cast<vexa::DeriveKind>(kind), decoded->tokens, decoded->too_deep);
        }
        auto runs = request & kRecordsOnly ? vexa::Runs::Records : vexa::Runs::Text;
        auto bytes = vexa::encode_tokens(result, why, runs);
        if (!bytes) return internal_error(why, output, output_len);
        return answer(bytes->data(), bytes->size(), output, output_len);
    });
}

// The length is ignored because free needs only the pointer. A null buffer, as left by an error
// whose message found no memory, is accepted.
void vexa_engine_free(std::uint8_t* buffer, std::size_t) noexcept { std::free(buffer); }
