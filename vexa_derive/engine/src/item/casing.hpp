#pragma once
// Naming conventions: how a user-visible name is derived from an identifier.

#include <optional>
#include <string>
#include <string_view>

namespace vexa::inline item {

enum class CasingStyle { LowerCamel, Kebab, UpperCamel, ScreamingSnake, Snake, Lower, Upper, Verbatim };

// Converts UTF-8 identifier text (raw prefix already removed) to `style`:
// split into words, convert each word, join. Verbatim returns `text` as is.
std::string convert_case(std::string_view text, CasingStyle style);

// The text a rename_all value is matched by: its UpperCamel form, lowercased.
std::string normalize_casing_name(std::string_view value);

// The style a rename_all value selects, or nullopt when none matches.
std::optional<CasingStyle> casing_from_name(std::string_view value);

// The first character (UTF-8) of `text` converted for a short option, where
// Lower converts as Snake and Upper as ScreamingSnake; nullopt when the
// converted text is empty.
std::optional<std::string> first_char_for_short(std::string_view text, CasingStyle style);

}  // namespace vexa::item
