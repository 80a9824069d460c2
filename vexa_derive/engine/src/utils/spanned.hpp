// A value remembered with the source range it came from.
#pragma once

#include <utility>

#include "syntax/tokens.hpp"

namespace vexa::inline utils {

template <typename T>
struct Sp {
    T val;
    Span sp;

    Sp(T value, Span span) : val(std::move(value)), sp(span) {}

    const T& get() const { return val; }
    T& get() { return val; }
    Span span() const { return sp; }
    const T& operator*() const { return val; }
    const T* operator->() const { return &val; }

    // Compares the value only; the span takes no part.
    bool eq(const T& other) const { return val == other; }
    bool ne(const T& other) const { return !(val == other); }
};

}  // namespace vexa::utils
