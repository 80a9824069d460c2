// The expansion viewer's entry point of the C interface (vexa-expand calls it). Like
// the derives' entry points in abi.cpp, it turns every failure into a status.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "abi.hpp"
#include "viewer/expand_file.hpp"

extern "C" {
// Expands the vexa derives of a whole Rust source file. The output buffer holds the
// rewritten file's length (u32, little endian) and text, then one record per failed
// derive: line, column (u32 each) and the message's length and text.
int vexa_engine_expand_file(const char* source, std::size_t source_len, vexa_env_fn env, std::uint8_t** output,
                            std::size_t* output_len) noexcept;
}

namespace vexa::viewer_abi {
namespace {

void append_le32(std::string& out, std::size_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string encode_expanded_file(const ExpandedFile& file) {
    std::string out;
    const std::string& text = file.text ? *file.text : std::string();
    append_le32(out, text.size());
    out += text;
    for (const FileDiagnostic& d : file.errors) {
        append_le32(out, d.line);
        append_le32(out, d.column);
        append_le32(out, d.message.size());
        out += d.message;
    }
    return out;
}

}  // namespace
}  // namespace vexa::viewer_abi

int vexa_engine_expand_file(const char* source, std::size_t source_len, vexa_env_fn env, std::uint8_t** output,
                            std::size_t* output_len) noexcept {
    return vexa::abi::guarded(output, output_len, [&] {
        vexa::abi::CallbackHost host(env);
        vexa::ScopedHost scope(host);
        vexa::ExpandedFile file = vexa::expand_file(std::string_view(source, source_len));
        std::string bytes = vexa::viewer_abi::encode_expanded_file(file);
        return vexa::abi::answer(bytes.data(), bytes.size(), output, output_len);
    });
}
