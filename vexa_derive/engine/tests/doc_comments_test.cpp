/*
 * Checks how doc comments become help text, in two steps. `doc_lines_from_values` turns the raw
 * attribute values into lines, removing comment decoration and outer blanks, and
 * `format_doc_comment` turns those lines into a short text and an optional long one. The formatter
 * has two modes, reflowed and verbatim, and many inputs are run through both to show where they
 * differ.
 */
#include "utils/doc_comments.hpp"

#include <gtest/gtest.h>

namespace vexa {
namespace {

using Lines = std::vector<std::string>;
using Texts = std::pair<std::optional<std::string>, std::optional<std::string>>;

// Joins the lines of a paragraph with spaces and drops a final period from the short text.
Texts reflowed(const Lines& lines, bool force_long = false) { return format_doc_comment(lines, true, force_long); }
// Keeps line breaks, spacing and periods as they were written.
Texts verbatim(const Lines& lines, bool force_long = false) { return format_doc_comment(lines, false, force_long); }

TEST(DocWhitespace, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(trim(" \t\u00A0\u3000x  y\r\n\u2028"), "x  y");
    EXPECT_EQ(trim(""), "");
    // The escape here must stay visible as an escape, since the character itself would not show in
    // the source.
    EXPECT_EQ(trim("\u200Bx"), "\u200Bx");  // zero width space is not White_Space
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank(" \x0B\f\u3000\n"));
    EXPECT_FALSE(is_blank(" . "));
}

// Just one space goes, the one usually written after `///`, so deeper indentation survives: two
// spaces before `two` leave one. A tab is not a space and stays.
TEST(DocLines, RemoveOneLeadingSpaceAndKeepTheRest) {
    EXPECT_EQ(doc_lines_from_values({"x", " x", "  two", "\ttab", " * star"}),
              (Lines{"x", "x", " two", "\ttab", "* star"}));
    EXPECT_EQ(doc_lines_from_values({"a\r\n b"}), (Lines{"a\r", "b"}));  // only line feeds split
}

TEST(DocLines, DropLeadingBlankValuesAndTrailingBlankLines) {
    // Blank values at the front go whole, while blank ones between `a` and `b` leave a single
    // empty line that later separates paragraphs.
    EXPECT_EQ(doc_lines_from_values({"", " ", " a", "", " b", " ", ""}), (Lines{"a", "", "b"}));
    EXPECT_EQ(doc_lines_from_values({" ", "\t", ""}), Lines{});
    EXPECT_EQ(doc_lines_from_values({}), Lines{});
    // A value with content keeps its blank first lines.
    EXPECT_EQ(doc_lines_from_values({" \n\n a"}), (Lines{"", "", "a"}));
    EXPECT_EQ(doc_lines_from_values({"\nHello.\n"}), (Lines{"", "Hello."}));  // /**\nHello.\n*/
}

// A block comment's star column goes as rustdoc removes it, and only when every
// line after the first has its `*` in the same column.
TEST(DocLines, BlockCommentStarColumn) {
    // In the `shifted` row the stars stand in columns 1 and 2, so none is removed and each line
    // loses only its one leading space. A line without a star, even an empty one, likewise keeps
    // the whole column. A blank last line before the closing mark does not count against it.
    struct Case {
        const char* value;
        Lines lines;
    } cases[] = {
        {"\n * Sets the level\n * of detail\n ", {"", "Sets the level", "of detail"}},
        {"\n\t* tab\n\t*\n\t* more\n\t", {"", "tab", "", "more"}},
        {"\n* flush\n* left\n", {"", "flush", "left"}},
        {" First\n * second ", {"First", "second "}},  // a first line without a star stays
        {"* first\n * second\n ", {"* first", "* second"}},  // a first line with one takes part
        {"\n * one\n  * shifted\n ", {"", "* one", " * shifted"}},
        {"\n * one\n two\n ", {"", "* one", "two"}},
        {"\n * one\n\n * two\n ", {"", "* one", "", "* two"}},
    };
    for (const auto& c : cases) EXPECT_EQ(doc_lines_from_values({c.value}), c.lines) << c.value;
    // Single lines are left as written.
    EXPECT_EQ(doc_lines_from_values({" * a", " * b"}), (Lines{"* a", "* b"}));
    const Lines star = doc_lines_from_values({"\n * Sets the level\n * of detail\n "});
    EXPECT_EQ(reflowed(star), (Texts{"Sets the level of detail", "Sets the level of detail"}));
    // The first line is empty, so the verbatim short text is empty too, and the long text begins
    // with a line feed. Reflowing skips that line instead.
    EXPECT_EQ(verbatim(star), (Texts{"", "\nSets the level\nof detail"}));
}

// A blank line is what brings a long text into being: the short text is then the first paragraph
// and the long text is everything. With a single paragraph there is no long text.
TEST(DocFormat, WorkedExample) {
    EXPECT_EQ(reflowed({"x y.", "", "z", "w."}), (Texts{"x y", "x y.\n\nz w."}));
    EXPECT_EQ(reflowed({"x y.", "z", "w."}), (Texts{"x y. z w", std::nullopt}));
    EXPECT_EQ(verbatim({"x y.", "", "z", "w."}), (Texts{"x y.", "x y.\n\nz\nw."}));
    EXPECT_EQ(verbatim({"x y.", "z", "w."}), (Texts{"x y.\nz\nw.", std::nullopt}));
}

TEST(DocFormat, ReflowTrimsEachLine) {
    EXPECT_EQ(reflowed({" a ", "\tb\r", "", "  c"}), (Texts{"a b", "a b\n\nc"}));
    EXPECT_EQ(verbatim({" a ", "\tb\r"}), (Texts{" a \n\tb\r", std::nullopt}));
}

// Two or more periods at the end stay, as does a period that stands alone or follows a space.
// Trimming comes first, so `Done. ` still loses its period.
TEST(DocFormat, OnlyASingleFinalPeriodIsRemoved) {
    const std::pair<const char*, const char*> cases[] = {
        {"Use e.g.", "Use e.g"}, {"Wait..", "Wait.."}, {"Wait...", "Wait..."},
        {"Done. ", "Done"},      {"No period", "No period"}, {".", "."},
        {"Skip names starting with .", "Skip names starting with ."},
    };
    for (const auto& [line, short_text] : cases) {
        EXPECT_EQ(reflowed({line}).first, short_text) << line;
    }
    EXPECT_EQ(verbatim({"Kept."}).first, "Kept.");
    // The long text keeps the period.
    EXPECT_EQ(reflowed({"One.", "", "Two."}), (Texts{"One", "One.\n\nTwo."}));
}

TEST(DocFormat, BlockCommentStartingWithLineFeed) {
    const Lines lines = doc_lines_from_values({"\n Runs it.\n More.\n "});
    ASSERT_EQ(lines, (Lines{"", "Runs it.", "More."}));
    EXPECT_EQ(reflowed(lines), (Texts{"Runs it. More", "Runs it. More."}));
    EXPECT_EQ(verbatim(lines), (Texts{"", "\nRuns it.\nMore."}));
}

TEST(DocFormat, SeveralBlankLinesBetweenParagraphs) {
    const Lines lines{"a", "", " ", "\t", "b", "c", "", "", "d"};
    EXPECT_EQ(reflowed(lines), (Texts{"a", "a\n\nb c\n\nd"}));
    // Blank lines are not merged here and keep their own spaces and tabs, while reflowing reduces
    // any run of them to one paragraph break.
    EXPECT_EQ(verbatim(lines), (Texts{"a", "a\n\n \n\t\nb\nc\n\n\nd"}));
}

TEST(DocFormat, LeadingAndTrailingBlankLines) {
    const Lines lines = doc_lines_from_values({"", " ", " First.", "", " Second.", "", " "});
    ASSERT_EQ(lines, (Lines{"First.", "", "Second."}));
    EXPECT_EQ(reflowed(lines), (Texts{"First", "First.\n\nSecond."}));
    // Passed directly, leading blank lines make no empty paragraph.
    EXPECT_EQ(reflowed({"", "", "a", "b"}), (Texts{"a b", "a b"}));
    EXPECT_EQ(verbatim({"", "", "a"}), (Texts{"", "\n\na"}));
}

// Forcing gives a single paragraph a long text as well. In reflowed mode that copy keeps the
// period which the short text loses.
TEST(DocFormat, ForceLong) {
    EXPECT_EQ(reflowed({"Does x.", "then y."}, true), (Texts{"Does x. then y", "Does x. then y."}));
    EXPECT_EQ(verbatim({"Does x.", "then y."}, true), (Texts{"Does x.\nthen y.", "Does x.\nthen y."}));
    // With several paragraphs the long text is the usual one.
    EXPECT_EQ(reflowed({"a.", "", "b."}, true), (Texts{"a", "a.\n\nb."}));
    EXPECT_EQ(verbatim({"a.", "", "b."}, true), (Texts{"a.", "a.\n\nb."}));
}

TEST(DocFormat, NoLinesGiveEmptyShortText) {
    EXPECT_EQ(reflowed({}), (Texts{"", std::nullopt}));
    // A blank line counts as a break even with no text around it, so the long text is present but
    // empty. With no lines at all it is absent.
    EXPECT_EQ(reflowed({" ", ""}), (Texts{"", ""}));
    EXPECT_EQ(verbatim({}), (Texts{"", std::nullopt}));
}

}  // namespace
}  // namespace vexa
