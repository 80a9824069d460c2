// UTF-8 decoding and encoding. Decoding replaces each maximal invalid
// subsequence with U+FFFD, as the Unicode standard recommends.

#include "unicode/unicode.hpp"

namespace vexa::inline unicode {

char32_t next_utf8(std::string_view text, std::size_t& pos) {
    // The lead byte is consumed before any check, so every return path advances `pos` and a
    // decoding loop must end.
    auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int continuation = 0;
    char32_t value = 0;
    unsigned char low = 0x80;  // range of the first continuation byte
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the last branch with
    // stray continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return replacement_character;
    }
    for (int i = 0; i < continuation; ++i) {
        if (pos >= text.size()) {
            return replacement_character;
        }
        auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < low || byte > high) {
            // The offending byte is not consumed, so the next call reads it as a lead: E2 41 gives
            // U+FFFD, then `A`.
            return replacement_character;
        }
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
        ++pos;
        // The narrowed range applies to the first continuation byte only.
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        out.push_back(next_utf8(text, pos));
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    // Replacing before the length is chosen makes these values take the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = replacement_character;
    }
    auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC is written as E2 82 AC.
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    // A lower bound, exact for ASCII; other characters make the string grow further.
    out.reserve(text.size());
    for (char32_t c : text) {
        append_utf8(out, c);
    }
    return out;
}

}  // namespace vexa::unicode
