// Reading and writing the source text of Rust literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa {

// True for a string literal ("…" or a raw r"…"/r#"…"#), not byte or C strings.
bool is_string_literal(std::string_view text);

// The value of a string literal with its escapes resolved; nullopt for anything else
// or for a malformed literal.
std::optional<std::string> string_literal_value(std::string_view text);

// Source text of a string literal holding `value` (UTF-8), escaped as Rust requires.
std::string make_string_literal(std::string_view value);

// Source text of a character literal holding the single UTF-8 character `ch`.
std::string make_char_literal(std::string_view ch);

}  // namespace vexa
