// The nearest of a set of names to a misspelt one, for "did you mean" hints.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vexa::inline utils {

// The candidate closest to `word` by edit distance (a swap of neighbours counts
// as one edit), if it is close enough to be what was meant; ties go to the
// earlier candidate.
std::optional<std::string_view> nearest_name(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace vexa::utils
