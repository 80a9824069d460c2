// The pieces of the C interface that its entry points share: the callback the Rust
// layer answers variables with, the statuses, and the guard that turns every failure
// into a status. The derives' entry points are in abi.cpp, the expansion viewer's in
// viewer/viewer_abi.cpp (built only into the viewer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "host.hpp"

extern "C" {

// Looks up an environment variable for the engine. Returns 0 and the value's length
// in `needed` (copying at most `capacity` bytes into `buffer`) when it is set and
// valid text; any other value when it is not.
typedef int (*vexa_env_fn)(const char* name, std::size_t name_len, char* buffer, std::size_t capacity,
                           std::size_t* needed);

enum { VEXA_OK = 0, VEXA_INTERNAL_ERROR = 1 };
}

namespace vexa::abi {

// The variables of the host, asked through the Rust layer's callback (none without one).
class CallbackHost : public Host {
public:
    explicit CallbackHost(vexa_env_fn fn) : fn_(fn) {}
    std::optional<std::string> env(std::string_view name) const override;

private:
    vexa_env_fn fn_;
};

// Hands `why` to the caller as an internal error's message; returns VEXA_INTERNAL_ERROR.
int internal_error(const std::string& why, std::uint8_t** output, std::size_t* output_len);

// Hands the answer to the caller: VEXA_OK, or an internal error when there is no memory for it.
int answer(const void* data, std::size_t len, std::uint8_t** output, std::size_t* output_len);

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

}  // namespace vexa::abi
