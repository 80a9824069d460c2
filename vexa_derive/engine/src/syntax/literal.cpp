/*
 * Converts between the source text of Rust string and character literals and the UTF-8 values they
 * hold. Reading first checks the opener and the closing delimiter, then resolves escapes for a
 * plain string or copies the body of a raw one; either way CRLF becomes LF, and malformed text
 * gives nullopt instead of a partial value. Writing goes through one shared escaper that is told
 * which quote closes the literal, except for raw strings, whose text stays as it is inside enough
 * `#`.
 */
#include "syntax/literal.hpp"

#include <cstdint>

#include "unicode/unicode.hpp"

namespace vexa::inline syntax {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_rust_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Resolves the escapes of the body of a non-raw string literal.
std::optional<std::string> unescape(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c != '\\') {
            // Only the CR is dropped here; the LF is appended on the next pass.
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;  // CRLF reads as LF
            out += c;
            continue;
        }
        // A backslash with nothing after it comes from text such as `"abc\"`, whose last quote is
        // escaped and so closes nothing.
        if (++i >= body.size()) return std::nullopt;
        switch (body[i]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case '0': out += '\0'; break;
            case '\'': out += '\''; break;
            case '"': out += '"'; break;
            case 'x': {
                if (i + 2 >= body.size()) return std::nullopt;
                int hi = hex_digit(body[i + 1]), lo = hex_digit(body[i + 2]);
                // A string's `\x` escape stops at `\x7F`, hence the first digit is at most 7:
                // `\x41` gives 4 * 16 + 1 = 65, an `A`.
                if (hi < 0 || lo < 0 || hi > 7) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            case 'u': {
                if (i + 1 >= body.size() || body[i + 1] != '{') return std::nullopt;
                std::uint32_t cp = 0;
                std::size_t j = i + 2;
                int digits = 0;
                for (; j < body.size() && body[j] != '}'; ++j) {
                    if (body[j] == '_') continue;
                    int d = hex_digit(body[j]);
                    if (d < 0 || ++digits > 6) return std::nullopt;
                    cp = cp * 16 + static_cast<std::uint32_t>(d);
                }
                // Six hex digits at most keep `cp` within 32 bits, so the range test sees the true
                // value. Surrogates are refused because they are not characters and have no UTF-8
                // form.
                if (j >= body.size() || digits == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                    return std::nullopt;
                append_utf8(out, static_cast<char32_t>(cp));
                // Leaves `i` on the `}`, which the loop's own step then passes.
                i = j;
                break;
            }
            case '\n':
            case '\r': {
                // Line continuation: skip the line break and the following whitespace.
                while (i + 1 < body.size() && is_rust_whitespace(body[i + 1])) ++i;
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

}  // namespace

// Looks at the opener alone, so a malformed literal passes; `string_literal_value` does the full
// check.
bool is_string_literal(std::string_view text) {
    if (text.empty()) return false;
    if (text[0] == '"') return true;
    return text.size() >= 2 && text[0] == 'r' && (text[1] == '"' || text[1] == '#');
}

std::optional<std::string> string_literal_value(std::string_view text) {
    if (!is_string_literal(text)) return std::nullopt;
    if (text[0] == '"') {
        auto close = text.rfind('"');
        if (close == 0 || close + 1 != text.size()) return std::nullopt;  // suffixed or unterminated
        return unescape(text.substr(1, close - 1));
    }
    std::size_t hashes = 0;
    while (1 + hashes < text.size() && text[1 + hashes] == '#') ++hashes;
    std::size_t open = 1 + hashes;
    if (open >= text.size() || text[open] != '"') return std::nullopt;
    // Room for the opening quote, the closing quote and the closing hashes. This puts `close`
    // after `open`, so one quote cannot serve as both and the body length cannot wrap. For
    // `r#"a"#`, `open` is 2, `close` is 6 - 1 - 1 = 4, and the body is the one character at 3.
    if (text.size() < open + 2 + hashes) return std::nullopt;
    std::size_t close = text.size() - 1 - hashes;
    if (text[close] != '"') return std::nullopt;
    for (std::size_t k = close + 1; k < text.size(); ++k)
        if (text[k] != '#') return std::nullopt;
    std::string body(text.substr(open + 1, close - open - 1));
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i)
        if (!(body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')) out += body[i];
    return out;
}

namespace {

// Written as `\u{…}`: controls (C0, DEL, C1), which would be invisible in the source,
// and the text-direction controls and marks, which the compiler's deny-by-default
// `text_direction_codepoint_in_literal` lint refuses inside a literal.
bool needs_unicode_escape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void append_unicode_escape(std::string& out, char32_t c) {
    static const char* hex = "0123456789abcdef";
    std::string digits;
    // Digits come out lowest first and are inserted at the front: U+200E gives `200e`. The body
    // runs at least once, so zero still has a digit.
    do {
        digits.insert(digits.begin(), hex[c & 0xF]);
        c >>= 4;
    } while (c != 0);
    out += "\\u{" + digits + "}";
}

// `value` (UTF-8; an invalid byte reads as U+FFFD) as the body of a literal closed by `quote`.
void append_escaped(std::string& out, std::string_view value, char quote) {
    // The loop has no step of its own: the ASCII branch moves `pos` by one, and the other branch
    // relies on `next_utf8` to advance it.
    for (std::size_t pos = 0; pos < value.size();) {
        auto byte = static_cast<unsigned char>(value[pos]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != static_cast<unsigned char>(quote)) {
            out += static_cast<char>(byte);  // printable ASCII as it is
            ++pos;
            continue;
        }
        char32_t c = next_utf8(value, pos);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            case '\0': out += "\\0"; break;
            default:
                // Only the closing quote is escaped, so `'` stays bare in a string and `"` in a
                // character literal.
                if (c == static_cast<char32_t>(quote)) {
                    out += '\\';
                    out += quote;
                } else if (needs_unicode_escape(c)) {
                    append_unicode_escape(out, c);
                } else {
                    append_utf8(out, c);
                }
        }
    }
}

}  // namespace

std::string make_string_literal(std::string_view value) {
    std::string out = "\"";
    append_escaped(out, value, '"');
    out += '"';
    return out;
}

// Adds hashes until no quote in the value is followed by that many. For `a"#b`, both `"` and `"#`
// occur but `"##` does not, which gives `r##"a"#b"##`.
std::string make_raw_string_literal(std::string_view value) {
    std::string hashes;
    while (value.find("\"" + hashes) != std::string_view::npos) hashes += '#';
    return "r" + hashes + "\"" + std::string(value) + "\"" + hashes;
}

std::string make_char_literal(std::string_view ch) {
    std::string out = "'";
    append_escaped(out, ch, '\'');
    out += '\'';
    return out;
}

}  // namespace vexa::syntax
