/*
 * Converts names between casing conventions and recognises the conventions' own names. Text is
 * decoded to UTF-32, so that cutting and case mapping work on whole characters, then split into
 * words, rewritten word by word and encoded again. `Verbatim` bypasses all of this. The lookup of
 * a convention name uses the same word splitting, so its spelling may vary in case and separators.
 */
#include "item/casing.hpp"

#include <array>
#include <utility>
#include <vector>

#include "unicode/unicode.hpp"

namespace vexa::inline item {
namespace {

constexpr char32_t capital_sigma = U'\u03A3';
constexpr char32_t final_sigma = U'\u03C2';

// Cuts one piece (a run of alphanumeric characters) into words at case
// changes: after a lowercase character followed by an uppercase one, and
// before the last capital of a run of capitals followed by a lowercase one.
// Uncased characters (digits, uncased letters) keep the current mode.
void split_piece(std::u32string_view piece, std::vector<std::u32string_view>& words) {
    enum class Mode { Boundary, Lower, Upper };
    Mode mode = Mode::Boundary;
    std::size_t start = 0;
    // Stops one short of the end because each step looks at the next character. `HTTPServer2Go` is
    // cut before `S`, the last capital of its run, and before `G`, since `2` keeps the lowercase
    // mode of `r`: `HTTP`, `Server2`, `Go`.
    for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
        char32_t c = piece[i];
        char32_t next = piece[i + 1];
        Mode tentative = is_lowercase(c) ? Mode::Lower : is_uppercase(c) ? Mode::Upper : mode;
        if (tentative == Mode::Lower && is_uppercase(next)) {
            words.push_back(piece.substr(start, i + 1 - start));
            start = i + 1;
            // `Boundary` keeps the capital that opens the new word from counting as part of a run.
            // In `aBc`, being in `Upper` mode at `B` would cut again before it and add an empty
            // word.
            mode = Mode::Boundary;
        } else if (mode == Mode::Upper && is_uppercase(c) && is_lowercase(next)) {
            words.push_back(piece.substr(start, i - start));
            start = i;
            mode = Mode::Boundary;
        } else {
            mode = tentative;
        }
    }
    // The remainder is added without a test, so the piece must not be empty; `split_words` sees to
    // that. Words are therefore never empty, which `append_capitalised` relies on.
    words.push_back(piece.substr(start));
}

// Non-alphanumeric characters separate pieces and are dropped.
std::vector<std::u32string_view> split_words(std::u32string_view text) {
    std::vector<std::u32string_view> words;
    std::size_t start = 0;
    // Runs one step past the end so that the end of the text closes the last piece just as a
    // separator would. Neighbouring separators enclose no piece: `foo__bar` gives `foo` and `bar`.
    // The words are views into `text` and must not outlive it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && is_alphanumeric(text[i])) {
            continue;
        }
        if (i > start) {
            split_piece(text.substr(start, i - start), words);
        }
        start = i + 1;
    }
    return words;
}

// A capital sigma ending the word becomes the final small sigma.
void append_lowercase(std::u32string& out, std::u32string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == capital_sigma && i + 1 == word.size()) {
            out.push_back(final_sigma);
        } else {
            append_lower(out, word[i]);
        }
    }
}

void append_uppercase(std::u32string& out, std::u32string_view word) {
    for (char32_t c : word) {
        append_upper(out, c);
    }
}

// Needs a non-empty word, as `front()` on an empty view is undefined. `HTTP` becomes `Http`:
// capitals after the first character are not kept.
void append_capitalised(std::u32string& out, std::u32string_view word) {
    append_upper(out, word.front());
    append_lowercase(out, word.substr(1));
}

using WordConversion = void (*)(std::u32string&, std::u32string_view);

// The first word has a conversion of its own because lower camel case treats it differently from
// the rest: `max_size` gives `maxSize`.
struct Convention {
    WordConversion first_word;
    WordConversion other_words;
    std::u32string_view separator;
};

Convention convention_of(CasingStyle style) {
    switch (style) {
        case CasingStyle::LowerCamel: return {append_lowercase, append_capitalised, U""};
        case CasingStyle::Kebab: return {append_lowercase, append_lowercase, U"-"};
        case CasingStyle::UpperCamel: return {append_capitalised, append_capitalised, U""};
        case CasingStyle::ScreamingSnake: return {append_uppercase, append_uppercase, U"_"};
        case CasingStyle::Snake: return {append_lowercase, append_lowercase, U"_"};
        // Snake and ScreamingSnake with the underscores removed.
        case CasingStyle::Lower: return {append_lowercase, append_lowercase, U""};
        case CasingStyle::Upper: return {append_uppercase, append_uppercase, U""};
        case CasingStyle::Verbatim: break;
    }
    return {append_lowercase, append_lowercase, U"-"};  // not reached: Verbatim is never converted
}

// The separator goes only between words, never at either end: `maxHTTPSize` in screaming snake
// case gives `MAX_HTTP_SIZE`, and `_name` in kebab case gives `name`. Text without alphanumeric
// characters gives an empty string.
std::u32string convert_words(std::u32string_view text, CasingStyle style) {
    Convention convention = convention_of(style);
    std::u32string out;
    bool first = true;
    for (std::u32string_view word : split_words(text)) {
        if (first) {
            convention.first_word(out, word);
            first = false;
        } else {
            out += convention.separator;
            convention.other_words(out, word);
        }
    }
    return out;
}

// The sixteen accepted rename_all values, in the order they are tried.
constexpr std::array<std::pair<std::string_view, CasingStyle>, 16> casing_names{{
    {"camel", CasingStyle::LowerCamel},
    {"camelcase", CasingStyle::LowerCamel},
    {"kebab", CasingStyle::Kebab},
    {"kebabcase", CasingStyle::Kebab},
    {"pascal", CasingStyle::UpperCamel},
    {"pascalcase", CasingStyle::UpperCamel},
    {"screamingsnake", CasingStyle::ScreamingSnake},
    {"screamingsnakecase", CasingStyle::ScreamingSnake},
    {"snake", CasingStyle::Snake},
    {"snakecase", CasingStyle::Snake},
    {"lower", CasingStyle::Lower},
    {"lowercase", CasingStyle::Lower},
    {"upper", CasingStyle::Upper},
    {"uppercase", CasingStyle::Upper},
    {"verbatim", CasingStyle::Verbatim},
    {"verbatimcase", CasingStyle::Verbatim},
}};

}  // namespace

std::string convert_case(std::string_view text, CasingStyle style) {
    if (style == CasingStyle::Verbatim) {
        return std::string(text);
    }
    return encode_utf8(convert_words(decode_utf8(text), style));
}

// Joining the words in upper camel case drops the separators, and lowering the result drops the
// case: `SCREAMING_SNAKE_CASE` becomes `ScreamingSnakeCase`, then `screamingsnakecase`. The names
// in `casing_names` must be stored in this form to be found.
std::string normalize_casing_name(std::string_view value) {
    std::u32string lowered;
    append_lowercase(lowered, convert_words(decode_utf8(value), CasingStyle::UpperCamel));
    return encode_utf8(lowered);
}

std::optional<CasingStyle> casing_from_name(std::string_view value) {
    std::string normalized = normalize_casing_name(value);
    for (const auto& [name, style] : casing_names) {
        if (normalized == name) {
            return style;
        }
    }
    return std::nullopt;
}

// `Lower` and `Upper` differ from the styles put in their place only by the separator, which never
// comes first, so the first character is the same.
std::optional<std::string> first_char_for_short(std::string_view text, CasingStyle style) {
    if (style == CasingStyle::Lower) {
        style = CasingStyle::Snake;
    } else if (style == CasingStyle::Upper) {
        style = CasingStyle::ScreamingSnake;
    }
    std::string converted = convert_case(text, style);
    // Happens for text such as `_`, which has no words, or for empty text under `Verbatim`.
    if (converted.empty()) {
        return std::nullopt;
    }
    // Decodes one whole code point instead of taking one byte, so a first letter such as `é` is
    // not cut in half.
    std::size_t end = 0;
    std::string first;
    append_utf8(first, next_utf8(converted, end));
    return first;
}

}  // namespace vexa::item
