// Failures as values: a compile error (`DeriveError`, a message and the range it
// points at), `Result<T>` holding a value or one error, and the `TRY` macros that
// pass an error on. Defined beside the tokens the errors point at, so that the
// parsers here can fail; utils/error.hpp adds the message helpers.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

// One compile error: a message and the source range the compiler underlines.
struct DeriveError {
    std::string message;
    Span span;
};

// An error whose range is `span` (the SpanError form).
inline DeriveError error_at(Span span, std::string message) { return DeriveError{std::move(message), span}; }

// An error covering the first to the last of `tokens` (the ToTokensError form);
// the call site when `tokens` is empty.
inline DeriveError error_over(const TokenStream& tokens, std::string message) {
    return DeriveError{std::move(message), span_of(tokens)};
}

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}             // NOLINT: implicit success
    Result(DeriveError error) : state_(std::move(error)) {}    // NOLINT: implicit failure

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& value() const& { return std::get<0>(state_); }
    DeriveError& error() & { return std::get<1>(state_); }
    DeriveError&& error() && { return std::get<1>(std::move(state_)); }
    const DeriveError& error() const& { return std::get<1>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }

private:
    std::variant<T, DeriveError> state_;
};

struct Unit {};
using Status = Result<Unit>;
inline Status ok() { return Unit{}; }

}  // namespace vexa::syntax


#define VEXA_CONCAT_INNER(a, b) a##b
#define VEXA_CONCAT(a, b) VEXA_CONCAT_INNER(a, b)

// TRY(expr): returns the error of a failed Result from the enclosing function.
#define TRY(expr)                                                    \
    do {                                                             \
        auto&& VEXA_CONCAT(try_result_, __LINE__) = (expr);          \
        if (!VEXA_CONCAT(try_result_, __LINE__).ok())                \
            return std::move(VEXA_CONCAT(try_result_, __LINE__)).error(); \
    } while (false)

// TRY_LET(name, expr): declares `name`, the value of expr, or returns its error.
#define TRY_LET(name, expr)                                          \
    auto&& VEXA_CONCAT(try_let_, __LINE__) = (expr);                 \
    if (!VEXA_CONCAT(try_let_, __LINE__).ok())                       \
        return std::move(VEXA_CONCAT(try_let_, __LINE__)).error();   \
    auto name = std::move(VEXA_CONCAT(try_let_, __LINE__)).value()

// TRY_ASSIGN(lhs, expr): `lhs = value of expr`, or returns its error.
#define TRY_ASSIGN(lhs, expr)                                        \
    auto&& VEXA_CONCAT(try_value_, __LINE__) = (expr);               \
    if (!VEXA_CONCAT(try_value_, __LINE__).ok())                     \
        return std::move(VEXA_CONCAT(try_value_, __LINE__)).error(); \
    lhs = std::move(VEXA_CONCAT(try_value_, __LINE__)).value()
