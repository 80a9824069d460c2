// What the engine asks of the process it runs in: package metadata from the
// environment. The Rust layer installs the compiler's environment for one call;
// unit tests install a table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vexa {

class Host {
public:
    virtual ~Host() = default;
    // The variable's value; nullopt when it is unset or not valid text.
    virtual std::optional<std::string> env(std::string_view name) const = 0;
};

// A fixed table of variables.
class MapHost : public Host {
public:
    explicit MapHost(std::map<std::string, std::string, std::less<>> vars = {}) : vars_(std::move(vars)) {}
    std::optional<std::string> env(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> vars_;
};

// Installs `host` for the current thread while alive.
class ScopedHost {
public:
    explicit ScopedHost(const Host& host);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    const Host* previous_;
};

// Reads a variable from the installed host; without one, every variable is unset.
std::optional<std::string> host_env(std::string_view name);

}  // namespace vexa
