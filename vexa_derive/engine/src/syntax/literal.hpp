// Reading and writing the source text of Rust literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::inline syntax {

// True for a string literal ("…" or a raw r"…"/r#"…"#), not byte or C strings.
bool is_string_literal(std::string_view text);

// The value of a string literal with its escapes resolved; nullopt for anything else
// or for a malformed literal.
std::optional<std::string> string_literal_value(std::string_view text);

// Every literal the engine writes is made here.
//
// Source text of a string literal holding `value` (UTF-8), escaped as Rust requires
// and as the compiler's lints demand: controls and text-direction characters become
// `\u{…}` escapes.
std::string make_string_literal(std::string_view value);

// Source text of a raw string literal holding `value` unchanged, with as many `#` as
// it needs: the form the compiler hands doc comments over in. The lexer writes it for
// doc comments it reads; generated text goes through `make_string_literal`.
std::string make_raw_string_literal(std::string_view value);

// Source text of a character literal holding the single UTF-8 character `ch`.
std::string make_char_literal(std::string_view ch);

}  // namespace vexa::syntax
