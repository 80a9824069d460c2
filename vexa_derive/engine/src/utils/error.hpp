// Compile errors as values: every fallible engine operation returns Result<T>
// (syntax/result.hpp); here the helpers that write their messages.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "syntax/result.hpp"

namespace vexa::inline utils {

// Base address of the reference documentation cited by notes in messages.
inline constexpr const char* kDocsBase = "https://docs.rs/vexa/latest/vexa/_derive/index.html";

// "\n\n= note: see <link>\n\n" for the section `anchor` (e.g. "#arg-attributes").
std::string doc_note(std::string_view anchor);

// Replaces each "{}" in `pattern`, in order, by the next argument.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace vexa::utils
