// What the engine asks of the process it runs in: package metadata from the
// environment. The Rust layer installs the compiler's environment for one call;
// unit tests install a table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa {

class Host {
public:
    virtual ~Host() = default;
    // The variable's value; nullopt when it is unset or not valid text.
    virtual std::optional<std::string> env(std::string_view name) const = 0;
};

// A fixed table of variables (a handful: a list searched in order; the first entry
// of a name counts).
class MapHost : public Host {
public:
    explicit MapHost(std::vector<std::pair<std::string, std::string>> vars = {}) : vars_(std::move(vars)) {}
    std::optional<std::string> env(std::string_view name) const override;

private:
    std::vector<std::pair<std::string, std::string>> vars_;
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
