/*
 * Checks identifier case conversion, the parsing of casing names and the choice of a short
 * option's character against literal expectations. The conversion tables hold one row per
 * identifier and go through expect_conversions, which pairs a row's columns with converted_styles
 * by index, so the array and the rows must keep the same order. Verbatim stands outside the array
 * because its result is the identifier itself. The name tests cover accepted spellings and, for
 * refused ones, the normalised text.
 */
#include "item/casing.hpp"

#include <gtest/gtest.h>

#include <array>

namespace vexa {
namespace {

// Without Verbatim here, the last test can loop over these styles and expect no character for
// "__", where Verbatim would give "_".
constexpr std::array<CasingStyle, 7> converted_styles{
    CasingStyle::Kebab,      CasingStyle::Snake, CasingStyle::ScreamingSnake, CasingStyle::LowerCamel,
    CasingStyle::UpperCamel, CasingStyle::Lower, CasingStyle::Upper,
};

struct Example {
    const char* identifier;
    // A row with fewer than seven strings would still compile, with null pointers instead of empty
    // strings in the remaining places.
    std::array<const char*, 7> expected;  // in the order of converted_styles
};

void expect_conversions(const Example& example) {
    // Names the identifier in a failure, since the message in the loop gives only the style's
    // number.
    SCOPED_TRACE(example.identifier);
    for (std::size_t i = 0; i < converted_styles.size(); ++i) {
        EXPECT_EQ(convert_case(example.identifier, converted_styles[i]), example.expected[i])
            << "style " << static_cast<int>(converted_styles[i]);
    }
    // Verbatim keeps separators too: "___" stays "___" although it is empty in the other styles.
    EXPECT_EQ(convert_case(example.identifier, CasingStyle::Verbatim), example.identifier);
}

TEST(ConvertCase, ExampleTable) {
    // A capital after a lower-case letter or a digit starts a word, as in Foo2|Bar. In a run of
    // capitals the last one starts the next word if a lower-case letter follows: XML|Reader,
    // AB|Cd. Underscores separate words and are dropped, so "x86_64" joins to "x8664" and the
    // front of "__private_thing" makes no empty word.
    const Example examples[] = {
        {"foo_bar", {"foo-bar", "foo_bar", "FOO_BAR", "fooBar", "FooBar", "foobar", "FOOBAR"}},
        {"FooBar", {"foo-bar", "foo_bar", "FOO_BAR", "fooBar", "FooBar", "foobar", "FOOBAR"}},
        {"XMLReader", {"xml-reader", "xml_reader", "XML_READER", "xmlReader", "XmlReader", "xmlreader", "XMLREADER"}},
        {"MyIOError", {"my-io-error", "my_io_error", "MY_IO_ERROR", "myIoError", "MyIoError", "myioerror", "MYIOERROR"}},
        {"ABCd", {"ab-cd", "ab_cd", "AB_CD", "abCd", "AbCd", "abcd", "ABCD"}},
        {"Foo2Bar", {"foo2-bar", "foo2_bar", "FOO2_BAR", "foo2Bar", "Foo2Bar", "foo2bar", "FOO2BAR"}},
        {"x86_64", {"x86-64", "x86_64", "X86_64", "x8664", "X8664", "x8664", "X8664"}},
        {"__private_thing", {"private-thing", "private_thing", "PRIVATE_THING", "privateThing", "PrivateThing", "privatething", "PRIVATETHING"}},
    };
    for (const Example& example : examples) {
        expect_conversions(example);
    }
}

TEST(ConvertCase, UnicodeWords) {
    // One letter can become two: ß has the capital form SS, and capitalising a word maps just its
    // first letter, so "ßig" gives "SSig". In "über日Bar" the lower-case state of r carries over 日,
    // so B starts a word; in "日本Text" nothing cased comes before T, so there is no split.
    const Example examples[] = {
        // A capital sigma ending a word is the final sigma, elsewhere the ordinary one.
        {"ΟΔΟΣ_ΑΣΑ", {"οδος-ασα", "οδος_ασα", "ΟΔΟΣ_ΑΣΑ", "οδοςΑσα", "ΟδοςΑσα", "οδοςασα", "ΟΔΟΣΑΣΑ"}},
        {"straße", {"straße", "straße", "STRASSE", "straße", "Straße", "straße", "STRASSE"}},
        {"ßig", {"ßig", "ßig", "SSIG", "ßig", "SSig", "ßig", "SSIG"}},
        {"étéChaud", {"été-chaud", "été_chaud", "ÉTÉ_CHAUD", "étéChaud", "ÉtéChaud", "étéchaud", "ÉTÉCHAUD"}},
        // Capital I with dot above lowercases to i and a combining dot.
        {"İSTANBUL", {"i\u0307stanbul", "i\u0307stanbul", "İSTANBUL", "i\u0307stanbul", "İstanbul", "i\u0307stanbul", "İSTANBUL"}},
        // Digits and uncased letters keep the case state of what precedes them.
        {"foo2bar", {"foo2bar", "foo2bar", "FOO2BAR", "foo2bar", "Foo2bar", "foo2bar", "FOO2BAR"}},
        {"über日Bar", {"über日-bar", "über日_bar", "ÜBER日_BAR", "über日Bar", "Über日Bar", "über日bar", "ÜBER日BAR"}},
        {"日本Text", {"日本text", "日本text", "日本TEXT", "日本text", "日本text", "日本text", "日本TEXT"}},
        // Identifier characters that are not alphanumeric separate words: a middle dot,
        // a combining acute accent, a virama.
        {"col·lecció", {"col-lecció", "col_lecció", "COL_LECCIÓ", "colLecció", "ColLecció", "collecció", "COLLECCIÓ"}},
        {"q́x", {"q-x", "q_x", "Q_X", "qX", "QX", "qx", "QX"}},
        {"क्ष", {"क-ष", "क_ष", "क_ष", "कष", "कष", "कष", "कष"}},
        // Only separators: no word at all.
        {"___", {"", "", "", "", "", "", ""}},
        {"a--b  c", {"a-b-c", "a_b_c", "A_B_C", "aBC", "ABC", "abc", "ABC"}},
    };
    for (const Example& example : examples) {
        expect_conversions(example);
    }
}

TEST(CasingName, AcceptedValues) {
    // Letter case, hyphens, underscores and spaces play no part, even inside a word as in
    // "k-e-b-a-b", and the ending "case" may be left out. Plain "camel" means the lower form,
    // "pascal" the upper one.
    const std::pair<const char*, CasingStyle> cases[] = {
        {"camel", CasingStyle::LowerCamel},
        {"camelCase", CasingStyle::LowerCamel},
        {"kebab-case", CasingStyle::Kebab},
        {"KebabCase", CasingStyle::Kebab},
        {"kebab_case", CasingStyle::Kebab},
        {"KEBAB-CASE", CasingStyle::Kebab},
        {"  Kebab Case ", CasingStyle::Kebab},
        {"Kebab", CasingStyle::Kebab},
        {"k-e-b-a-b", CasingStyle::Kebab},
        {"PascalCase", CasingStyle::UpperCamel},
        {"pascal", CasingStyle::UpperCamel},
        {"SCREAMING_SNAKE_CASE", CasingStyle::ScreamingSnake},
        {"screaming-snake", CasingStyle::ScreamingSnake},
        {"snake_case", CasingStyle::Snake},
        {"snake", CasingStyle::Snake},
        {"lower", CasingStyle::Lower},
        {"lowercase", CasingStyle::Lower},
        {"UPPER", CasingStyle::Upper},
        {"UPPERCASE", CasingStyle::Upper},
        {"verbatim", CasingStyle::Verbatim},
        {"verbatim_case", CasingStyle::Verbatim},
    };
    for (const auto& [value, style] : cases) {
        EXPECT_EQ(casing_from_name(value), style) << value;
    }
}

TEST(CasingName, RejectedValuesReportTheirNormalisedText) {
    // Normalising removes separators and lowers the case but keeps the ending: "Title Case" gives
    // "titlecase". Both "" and "--" come down to empty text, which names no style.
    const std::pair<const char*, const char*> cases[] = {
        {"UpperCamelCase", "uppercamelcase"},
        {"lowerCamelCase", "lowercamelcase"},
        {"Title Case", "titlecase"},
        {"train-case", "traincase"},
        {"", ""},
        {"--", ""},
    };
    for (const auto& [value, normalised] : cases) {
        EXPECT_EQ(casing_from_name(value), std::nullopt) << value;
        EXPECT_EQ(normalize_casing_name(value), normalised) << value;
    }
}

TEST(FirstCharForShort, FirstCharacterOfTheConvertedText) {
    EXPECT_EQ(first_char_for_short("foo_bar", CasingStyle::Upper), "F");
    EXPECT_EQ(first_char_for_short("foo_bar", CasingStyle::Lower), "f");
    EXPECT_EQ(first_char_for_short("FooBar", CasingStyle::Kebab), "f");
    EXPECT_EQ(first_char_for_short("__x", CasingStyle::Kebab), "x");
    // Verbatim drops no separators, so the leading underscore is the first character.
    EXPECT_EQ(first_char_for_short("__x", CasingStyle::Verbatim), "_");
    EXPECT_EQ(first_char_for_short("étage", CasingStyle::ScreamingSnake), "É");
    // The text is converted first and then cut: "ßig" becomes "SSig", of which just "S" is taken,
    // not the whole "SS".
    EXPECT_EQ(first_char_for_short("ßig", CasingStyle::UpperCamel), "S");
}

TEST(FirstCharForShort, NoCharacterWhenTheConvertedTextIsEmpty) {
    for (CasingStyle style : converted_styles) {
        EXPECT_EQ(first_char_for_short("__", style), std::nullopt);
    }
    // For Verbatim the result is missing here because the identifier itself is empty.
    EXPECT_EQ(first_char_for_short("", CasingStyle::Verbatim), std::nullopt);
    EXPECT_EQ(first_char_for_short("__", CasingStyle::Verbatim), "_");
}

}  // namespace
}  // namespace vexa
