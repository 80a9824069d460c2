/*
 * Keeps one current host per thread for host_env to read. A ScopedHost restores the host it
 * replaced, so nested ones must end in reverse order.
 */
#include "host.hpp"

namespace vexa {
namespace {
thread_local const Host* current_host = nullptr;
}

std::optional<std::string> MapHost::env(std::string_view name) const {
    for (const auto& [key, value] : vars_)
        if (key == name) return value;
    return std::nullopt;
}

// Only the address is kept, so `host` must outlive this object.
ScopedHost::ScopedHost(const Host& host) : previous_(current_host) { current_host = &host; }
ScopedHost::~ScopedHost() { current_host = previous_; }

std::optional<std::string> host_env(std::string_view name) {
    if (!current_host) return std::nullopt;
    return current_host->env(name);
}

}  // namespace vexa
