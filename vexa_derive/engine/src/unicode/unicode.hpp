#pragma once
// Unicode character properties, full case mapping and UTF-8 conversion.

#include <cstddef>
#include <string>
#include <string_view>

namespace vexa::inline unicode {

inline constexpr char32_t replacement_character = U'\uFFFD';

bool is_alphabetic(char32_t c);    // Alphabetic property
bool is_numeric(char32_t c);       // general category Nd, Nl or No
bool is_alphanumeric(char32_t c);  // alphabetic or numeric
bool is_lowercase(char32_t c);     // Lowercase property
bool is_uppercase(char32_t c);     // Uppercase property
bool is_whitespace(char32_t c);    // White_Space property
bool is_xid_start(char32_t c);     // XID_Start property
bool is_xid_continue(char32_t c);  // XID_Continue property (`_` and digits included)

// Append the full (possibly multi-character) case mapping of `c`, including
// the unconditional SpecialCasing entries; no locale or context rules.
void append_lower(std::u32string& out, char32_t c);
void append_upper(std::u32string& out, char32_t c);

// Decode the character that starts at byte `pos` and move `pos` past it.
// An invalid or truncated sequence yields U+FFFD and consumes its maximal
// valid prefix (at least one byte). Requires pos < text.size().
char32_t next_utf8(std::string_view text, std::size_t& pos);

// Invalid bytes become U+FFFD; never fails.
std::u32string decode_utf8(std::string_view text);

// Surrogates and values above U+10FFFF are written as U+FFFD.
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

}  // namespace vexa::unicode
