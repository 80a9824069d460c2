// The C interface the Rust layer calls. Nothing escapes it: every failure becomes a
// status the Rust layer reports as a compile error at the call site.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "host.hpp"
#include "lib.hpp"
#include "syntax/wire.hpp"
#include "viewer/expand_file.hpp"

extern "C" {

// Looks up an environment variable for the engine. Returns 0 and the value's length
// in `needed` (copying at most `capacity` bytes into `buffer`) when it is set and
// valid text; any other value when it is not.
typedef int (*vexa_env_fn)(const char* name, std::size_t name_len, char* buffer, std::size_t capacity,
                           std::size_t* needed);

enum { VEXA_OK = 0, VEXA_INTERNAL_ERROR = 1 };

int vexa_engine_expand(std::uint32_t derive, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept;
void vexa_engine_free(std::uint8_t* buffer, std::size_t len) noexcept;

// Expands the vexa derives of a whole Rust source file. The output buffer holds the
// rewritten file's length (u32, little endian) and text, then one record per failed
// derive: line, column (u32 each) and the message's length and text.
int vexa_engine_expand_file(const char* source, std::size_t source_len, vexa_env_fn env, std::uint8_t** output,
                            std::size_t* output_len) noexcept;
}

namespace {

class CallbackHost : public vexa::Host {
public:
    explicit CallbackHost(vexa_env_fn fn) : fn_(fn) {}
    std::optional<std::string> env(std::string_view name) const override {
        if (!fn_) return std::nullopt;
        std::string value(256, '\0');
        std::size_t needed = 0;
        if (fn_(name.data(), name.size(), value.data(), value.size(), &needed) != 0) return std::nullopt;
        if (needed > value.size()) {
            value.assign(needed, '\0');
            if (fn_(name.data(), name.size(), value.data(), value.size(), &needed) != 0 || needed > value.size())
                return std::nullopt;
        }
        value.resize(needed);
        return value;
    }

private:
    vexa_env_fn fn_;
};

int hand_over(const void* data, std::size_t len, std::uint8_t** output, std::size_t* output_len) {
    auto* buffer = static_cast<std::uint8_t*>(std::malloc(len == 0 ? 1 : len));
    if (!buffer) return -1;
    if (len) std::memcpy(buffer, data, len);
    *output = buffer;
    *output_len = len;
    return 0;
}

void append_le32(std::string& out, std::size_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string encode_expanded_file(const vexa::ExpandedFile& file) {
    std::string out;
    const std::string& text = file.text ? *file.text : std::string();
    append_le32(out, text.size());
    out += text;
    for (const vexa::FileDiagnostic& d : file.errors) {
        append_le32(out, d.line);
        append_le32(out, d.column);
        append_le32(out, d.message.size());
        out += d.message;
    }
    return out;
}

int internal_error(const std::string& why, std::uint8_t** output, std::size_t* output_len) {
    std::string message = "vexa_derive internal error: " + why;
    if (hand_over(message.data(), message.size(), output, output_len) != 0) {
        *output = nullptr;
        *output_len = 0;
    }
    return VEXA_INTERNAL_ERROR;
}

// Hands the answer to the caller: VEXA_OK, or an internal error when there is no memory for it.
int answer(const void* data, std::size_t len, std::uint8_t** output, std::size_t* output_len) {
    if (hand_over(data, len, output, output_len) != 0) return internal_error("out of memory", output, output_len);
    return VEXA_OK;
}

// Runs an entry point's `body` with the output cleared first; whatever it throws becomes an internal error.
template <class Body>
int guarded(std::uint8_t** output, std::size_t* output_len, Body body) noexcept {
    *output = nullptr;
    *output_len = 0;
    try {
        return body();
    } catch (const std::exception& e) {
        return internal_error(e.what(), output, output_len);
    } catch (...) {
        return internal_error("unknown failure", output, output_len);
    }
}

}  // namespace

int vexa_engine_expand(std::uint32_t derive, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept {
    return guarded(output, output_len, [&] {
        if (derive > static_cast<std::uint32_t>(vexa::DeriveKind::ValueEnum))
            return internal_error("unknown derive", output, output_len);
        std::string why;
        auto decoded = vexa::decode_tokens(input, input_len, why);
        if (!decoded) return internal_error("corrupt token buffer: " + why, output, output_len);
        CallbackHost host(env);
        vexa::ScopedHost scope(host);
        auto result = vexa::expand(static_cast<vexa::DeriveKind>(derive), decoded->tokens, decoded->too_deep);
        auto bytes = vexa::encode_tokens(result, why);
        if (!bytes) return internal_error(why, output, output_len);
        return answer(bytes->data(), bytes->size(), output, output_len);
    });
}

void vexa_engine_free(std::uint8_t* buffer, std::size_t) noexcept { std::free(buffer); }

int vexa_engine_expand_file(const char* source, std::size_t source_len, vexa_env_fn env, std::uint8_t** output,
                            std::size_t* output_len) noexcept {
    return guarded(output, output_len, [&] {
        CallbackHost host(env);
        vexa::ScopedHost scope(host);
        std::string bytes = encode_expanded_file(vexa::expand_file(std::string_view(source, source_len)));
        return answer(bytes.data(), bytes.size(), output, output_len);
    });
}
