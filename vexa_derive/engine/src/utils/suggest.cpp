/*
 * Scores each candidate of plausible length against the word with a full edit-distance table and
 * keeps the best one within a limit that grows with the word.
 */
#include "utils/suggest.hpp"

#include <algorithm>
#include <vector>

namespace vexa::inline utils {
namespace {

// Optimal-string-alignment distance: insertions, deletions, substitutions and
// swaps of two neighbouring characters each cost one.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // `d[i][j]` is the cost of turning the first i bytes of `a` into the first j of `b`.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Undoes a swap for one edit: `agrs` to `args` costs 1 here, against 2 substitutions.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string_view> nearest_name(std::string_view word, std::span<const std::string_view> candidates) {
    // Attribute names are short identifiers; a longer text is no misspelling of one.
    if (word.empty() || word.size() > 64) return std::nullopt;
    // A word of 9 bytes may differ by 3 edits, one of 4 by 1.
    std::size_t allowed = std::max<std::size_t>(1, word.size() / 3);
    std::optional<std::string_view> best;
    std::size_t best_distance = allowed + 1;
    for (std::string_view candidate : candidates) {
        // The distance is at least the difference in length, so these candidates cannot qualify.
        if (candidate.size() > word.size() + allowed || word.size() > candidate.size() + allowed) continue;
        std::size_t distance = edit_distance(word, candidate);
        if (distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace vexa::utils
