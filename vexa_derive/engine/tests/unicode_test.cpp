#include "unicode/unicode.hpp"

#include <gtest/gtest.h>

namespace vexa {
namespace {

std::u32string lower(char32_t c) {
    std::u32string out;
    append_lower(out, c);
    return out;
}

std::u32string upper(char32_t c) {
    std::u32string out;
    append_upper(out, c);
    return out;
}

// Points at and next to range edges, and strided ranges where members
// alternate with non-members.
TEST(UnicodeProperties, MatchTheCharacterDatabase) {
    struct Case {
        char32_t c;
        bool alphabetic, numeric, lowercase, uppercase, whitespace;
    };
    const Case cases[] = {
        {U'A', true, false, false, true, false},
        {U'Z', true, false, false, true, false},
        {U'[', false, false, false, false, false},
        {U'z', true, false, true, false, false},
        {U'0', false, true, false, false, false},
        {U'_', false, false, false, false, false},
        {U' ', false, false, false, false, true},
        {U'\t', false, false, false, false, true},
        {U'\x0B', false, false, false, false, true},
        {U'\u00A0', false, false, false, false, true},  // no-break space
        {U'\u3000', false, false, false, false, true},  // ideographic space
        {U'\u200B', false, false, false, false, false},  // zero width space is not White_Space
        {U'\u00AA', true, false, true, false, false},   // ordinal indicator: Other_Lowercase
        {U'\u00B2', false, true, false, false, false},  // superscript two: No
        {U'\u00DF', true, false, true, false, false},   // sharp s
        {U'\u0100', true, false, false, true, false},   // A with macron
        {U'\u0101', true, false, true, false, false},   // a with macron
        {U'\u0138', true, false, true, false, false},   // kra breaks the upper/lower alternation
        {U'\u01C5', true, false, false, false, false},  // titlecase Dz: neither
        {U'\u03A3', true, false, false, true, false},
        {U'\u0660', false, true, false, false, false},  // Arabic-Indic zero: Nd
        {U'\u216B', true, true, false, true, false},    // Roman numeral twelve: Nl and Other_Uppercase
        {U'\u65E5', true, false, false, false, false},  // CJK ideograph: uncased
        {U'\U0001D7CE', false, true, false, false, false},  // mathematical bold zero
        {U'\U0001E922', true, false, true, false, false},   // Adlam small letter
        {U'\U0010FFFF', false, false, false, false, false},
        {char32_t{0x110000}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(is_alphabetic(c.c), c.alphabetic);
        EXPECT_EQ(is_numeric(c.c), c.numeric);
        EXPECT_EQ(is_alphanumeric(c.c), c.alphabetic || c.numeric);
        EXPECT_EQ(is_lowercase(c.c), c.lowercase);
        EXPECT_EQ(is_uppercase(c.c), c.uppercase);
        EXPECT_EQ(is_whitespace(c.c), c.whitespace);
    }
}

TEST(UnicodeCaseMapping, SimpleAndFullMappings) {
    EXPECT_EQ(lower(U'A'), U"a");
    EXPECT_EQ(upper(U'a'), U"A");
    EXPECT_EQ(lower(U'1'), U"1");
    EXPECT_EQ(upper(U'\u0101'), U"\u0100");  // strided range member
    EXPECT_EQ(upper(U'\u0100'), U"\u0100");  // its neighbour maps to itself
    EXPECT_EQ(lower(U'\u0100'), U"\u0101");
    EXPECT_EQ(upper(U'\u00B5'), U"\u039C");  // micro sign to capital mu
    EXPECT_EQ(lower(U'\u03A3'), U"\u03C3");  // no context: always small sigma
    EXPECT_EQ(upper(U'\u03C2'), U"\u03A3");
    EXPECT_EQ(upper(U'\u00DF'), U"SS");
    EXPECT_EQ(lower(U'\u0130'), U"i\u0307");
    EXPECT_EQ(upper(U'\uFB03'), U"FFI");  // ligature ffi: three characters
    EXPECT_EQ(upper(U'\u1F80'), U"\u1F08\u0399");
    EXPECT_EQ(lower(U'\u1F88'), U"\u1F80");  // simple mapping of a SpecialCasing entry
    EXPECT_EQ(upper(U'\U0001E922'), U"\U0001E900");
    EXPECT_EQ(lower(char32_t{0x110000}), std::u32string(1, char32_t{0x110000}));
}

TEST(UnicodeCaseMapping, ConditionalMappingsAreLeftOut) {
    EXPECT_EQ(lower(U'I'), U"i");        // no Turkish dotless i
    EXPECT_EQ(lower(U'\u00CC'), U"\u00EC");  // no Lithuanian dot above
}

TEST(Utf8, RoundTripsEveryEncodingLength) {
    const std::u32string text = U"a\u00E9\u20AC\U0001F600";
    const std::string bytes = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(encode_utf8(text), bytes);
    EXPECT_EQ(decode_utf8(bytes), text);
}

TEST(Utf8, InvalidBytesBecomeOneReplacementPerMaximalSubpart) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"\x80", U"\uFFFD"},                       // stray continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong lead is never valid
        {"\xE2\x82", U"\uFFFD"},                   // truncated at the end
        {"\xE2\x82x", U"\uFFFDx"},                 // truncated before ASCII
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},   // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98", U"\uFFFD"},
        {"\xFFok", U"\uFFFDok"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(decode_utf8(bytes), expected) << bytes;
    }
}

TEST(Utf8, UnencodableValuesBecomeReplacement) {
    EXPECT_EQ(encode_utf8(std::u32string{U'a', char32_t{0xD800}, char32_t{0x110000}}),
              "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vexa
