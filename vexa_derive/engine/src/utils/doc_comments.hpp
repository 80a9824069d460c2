#pragma once
// Doc comments to help texts: the lines of a doc comment, and the short and
// long texts made of them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa::inline utils {

// True when `text` is empty after trimming.
bool is_blank(std::string_view text);

// `text` without leading and trailing Unicode White_Space.
std::string trim(std::string_view text);

// The lines of a doc comment, from the decoded values of its
// `#[doc = "..."]` attributes in source order: leading blank values are
// dropped, every value is split at line feeds, a block comment's star column
// is removed, one leading space is removed from each line, and trailing blank
// lines are removed. May be empty.
std::vector<std::string> doc_lines_from_values(const std::vector<std::string>& values);

// The (short, long) help texts of `lines`. The short text is always present.
// With `preprocess`, lines are trimmed and reflowed into paragraphs and the
// short text loses a single final period; without it, lines stay as written.
// `force_long` gives a long text even to a single-paragraph comment.
std::pair<std::optional<std::string>, std::optional<std::string>> format_doc_comment(
    const std::vector<std::string>& lines, bool preprocess, bool force_long);

}  // namespace vexa::utils
