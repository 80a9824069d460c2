// Failures as values: a compile error (`DeriveError`, a message and the range it
// points at), `Result<T>` holding a value or one error, and the `TRY` macros that
// pass an error on. Defined beside the tokens the errors point at, so that the
// parsers here can fail; utils/error.hpp adds the message helpers.
#pragma once

#include <string>
#include <utility>
#include <new>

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

// A value or an error, in a tagged union of the two: a few plain member functions per
// `T`, where a `std::variant` instantiates its whole visiting machinery for each of
// the engine's thirty-odd result types.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : ok_(true) { new (&value_) T(std::move(value)); }                 // NOLINT: implicit success
    Result(DeriveError error) : ok_(false) { new (&error_) DeriveError(std::move(error)); }  // NOLINT: implicit failure
    Result(const Result& other) : ok_(other.ok_) {
        if (ok_) new (&value_) T(other.value_);
        else new (&error_) DeriveError(other.error_);
    }
    Result(Result&& other) noexcept : ok_(other.ok_) {
        if (ok_) new (&value_) T(std::move(other.value_));
        else new (&error_) DeriveError(std::move(other.error_));
    }
    // `other` is a copy of its own, so it is never this object.
    Result& operator=(Result other) noexcept {
        destroy();
        new (this) Result(std::move(other));
        return *this;
    }
    ~Result() { destroy(); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    T& value() & { return value_; }
    T&& value() && { return std::move(value_); }
    const T& value() const& { return value_; }
    DeriveError& error() & { return error_; }
    DeriveError&& error() && { return std::move(error_); }
    const DeriveError& error() const& { return error_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }

private:
    void destroy() {
        if (ok_) value_.~T();
        else error_.~DeriveError();
    }

    bool ok_;
    union {
        T value_;
        DeriveError error_;
    };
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
