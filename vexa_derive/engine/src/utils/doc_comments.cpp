#include "utils/doc_comments.hpp"

#include <algorithm>

#include "unicode/unicode.hpp"

namespace vexa::inline utils {
namespace {

using Lines = std::vector<std::string>;
using LineIter = Lines::const_iterator;

// The result is a view into `text`, which must outlive it. `begin` settles on the first non-space
// character and `end` moves past the latest one, so " a b " gives 1 and 4. Blank text leaves
// `begin` at the size and `end` at 0, hence the empty result.
std::string_view trim_view(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        if (!is_whitespace(next_utf8(text, pos))) {
            begin = std::min(begin, start);
            end = pos;
        }
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

bool blank_line(const std::string& line) { return is_blank(line); }

std::string join(LineIter first, LineIter last, std::string_view separator) {
    std::string out;
    for (LineIter it = first; it != last; ++it) {
        if (it != first) {
            out += separator;
        }
        out += *it;
    }
    return out;
}

// Trimmed lines joined by single spaces; callers pass non-blank lines.
std::string merge_lines(LineIter first, LineIter last) {
    std::string out;
    for (LineIter it = first; it != last; ++it) {
        if (it != first) {
            out += ' ';
        }
        out += trim_view(*it);
    }
    return out;
}

// Runs of non-blank lines, each merged; any number of blank lines separates two.
Lines split_paragraphs(const Lines& lines) {
    Lines paragraphs;
    LineIter cursor = lines.begin();
    while (true) {
        // `start` is on a non-blank line, so each round takes at least one line and the loop
        // advances. Lines "a", "b", "", "c" give "a b" and "c".
        LineIter start = std::find_if_not(cursor, lines.end(), blank_line);
        if (start == lines.end()) {
            return paragraphs;
        }
        cursor = std::find_if(start, lines.end(), blank_line);
        paragraphs.push_back(merge_lines(start, cursor));
    }
}

// Plain text: one paragraph gives only a short text; several give the first
// paragraph as the short text and all of them, an empty line apart, as the long one.
std::pair<std::string, std::optional<std::string>> parse_markdown(const Lines& lines) {
    // The test is for a blank line, not for a number of paragraphs. Empty input also passes it and
    // gives an empty short text.
    if (std::none_of(lines.begin(), lines.end(), blank_line)) {
        return {merge_lines(lines.begin(), lines.end()), std::nullopt};
    }
    Lines paragraphs = split_paragraphs(lines);
    std::string first = paragraphs.empty() ? std::string() : paragraphs.front();
    return {std::move(first), join(paragraphs.begin(), paragraphs.end(), "\n\n")};
}

// Drops one final period that ends a sentence, but keeps an ellipsis, any run
// of periods, and a period standing as a word of its own ("starting with .").
std::string remove_period(std::string text) {
    // The size check guards the look at the character before the period. "Runs it." loses its
    // period, while "Wait...", "starting with ." and a lone "." stay whole.
    const bool ends_word = text.size() >= 2 && text.ends_with('.') && text[text.size() - 2] != '.' &&
                           text[text.size() - 2] != ' ' && text[text.size() - 2] != '\t';
    if (ends_word) {
        text.pop_back();
    }
    return text;
}

std::pair<std::optional<std::string>, std::optional<std::string>> format_reflowed(const Lines& lines,
                                                                                  bool force_long) {
    auto [short_text, long_text] = parse_markdown(lines);
    // The copy is taken before the period is removed, so a forced long text keeps it: "Runs it."
    // gives the short text "Runs it" and the long text "Runs it.".
    if (!long_text && force_long) {
        long_text = short_text;
    }
    return {remove_period(std::move(short_text)), std::move(long_text)};
}

std::pair<std::optional<std::string>, std::optional<std::string>> format_verbatim(const Lines& lines,
                                                                                  bool force_long) {
    std::string all = join(lines.begin(), lines.end(), "\n");
    LineIter first_blank = std::find_if(lines.begin(), lines.end(), blank_line);
    // If the very first line is blank, the short text is present but empty.
    if (first_blank != lines.end()) {
        return {join(lines.begin(), first_blank, "\n"), std::move(all)};
    }
    std::optional<std::string> long_text;
    if (force_long) {
        // Must be a copy made here, because `all` is moved into the short text below.
        long_text = all;
    }
    return {std::move(all), std::move(long_text)};
}

// The column of the `*` that opens `line` after spaces and tabs, if it does.
std::optional<std::size_t> star_column(std::string_view line) {
    std::size_t column = line.find_first_not_of(" \t");
    if (column == std::string_view::npos || line[column] != '*') return std::nullopt;
    return column;
}

// The lines of one value. A block comment written with a star column
// (`/**`, ` * text`, ` */`) loses it as rustdoc shows it: when every line after the
// first (a blank last one aside), and the first too when it opens with a `*`, has its
// `*` in one column, the text up to and with that `*` goes from each of them.
Lines value_lines(std::string_view value) {
    Lines lines;
    while (true) {
        std::size_t feed = value.find('\n');
        lines.emplace_back(value.substr(0, feed));
        if (feed == std::string_view::npos) break;
        value.remove_prefix(feed + 1);
    }
    std::size_t end = lines.size() - (lines.size() > 2 && is_blank(lines.back()) ? 1 : 0);
    std::size_t begin = star_column(lines[0]) ? 0 : 1;
    if (end < 2) return lines;
    std::optional<std::size_t> column = star_column(lines[begin]);
    for (std::size_t i = begin; column && i < end; ++i)
        if (star_column(lines[i]) != column) column.reset();
    if (!column) return lines;
    for (std::size_t i = begin; i < end; ++i) lines[i].erase(0, *column + 1);
    return lines;
}

}  // namespace

bool is_blank(std::string_view text) { return trim_view(text).empty(); }

std::string trim(std::string_view text) { return std::string(trim_view(text)); }

std::vector<std::string> doc_lines_from_values(const std::vector<std::string>& values) {
    Lines lines;
    auto first = std::find_if_not(values.begin(), values.end(), blank_line);
    for (auto value = first; value != values.end(); ++value) {
        for (std::string& line : value_lines(*value)) {
            if (line.starts_with(' ')) {
                line.erase(0, 1);
            }
            lines.push_back(std::move(line));
        }
    }
    while (!lines.empty() && is_blank(lines.back())) {
        lines.pop_back();
    }
    return lines;
}

std::pair<std::optional<std::string>, std::optional<std::string>> format_doc_comment(
    const std::vector<std::string>& lines, bool preprocess, bool force_long) {
    return preprocess ? format_reflowed(lines, force_long) : format_verbatim(lines, force_long);
}

}  // namespace vexa::utils
