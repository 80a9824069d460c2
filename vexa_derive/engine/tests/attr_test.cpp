/*
 * Runs attribute text through `VexaAttr::parse_all` and checks the entries or the error that comes
 * back. The two helpers put the attributes on a dummy struct, so a test supplies only the
 * attribute source. Errors come in two stages: malformed lists fail while parsing, whereas a
 * missing value or one of the wrong literal type parses well and fails only when an accessor such
 * as `lit_str_or_abort` or `value_or_abort` is called on the entry. Messages are compared in full,
 * so a change of wording must be made here as well.
 */
#include <gtest/gtest.h>

#include "attr.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;

// Attributes need an item to stand on, hence the appended struct. `item` is gone once this
// returns, so the entries must not refer back to it.
Result<std::vector<VexaAttr>> entries_of(std::string_view attrs) {
    InputItem item = item_of(std::string(attrs) + " struct S;");
    return VexaAttr::parse_all(item.attrs);
}

// Success becomes a marker text, so an input that unexpectedly parses shows up as a plain string
// mismatch.
std::string error_of(std::string_view attrs) {
    auto r = entries_of(attrs);
    return r.ok() ? "<no error>" : r.error().message;
}

// Of the five attributes only `arg` and `command` give entries: three from the first, one from the
// second. `doc`, `other` and the path `a::arg` are passed over, and the comma after `NAME` adds no
// empty entry.
TEST(Attr, EntriesInSourceOrderWithValues) {
    auto r = entries_of(R"(#[doc = "x"] #[arg(short, long = "name", env = NAME,)] #[other(x)] #[a::arg(x)] #[command(name = "a")])");
    ASSERT_TRUE(r.ok());
    auto& e = r.value();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].name.text, "short");
    EXPECT_EQ(e[0].magic, MagicAttrName::Short);
    EXPECT_FALSE(e[0].value.has_value());
    EXPECT_EQ(to_text(e[1].value->to_tokens()), norm("\"name\""));
    EXPECT_EQ(to_text(e[2].value->to_tokens()), "NAME");
    EXPECT_TRUE(e[0].kind.eq(AttrKind::Arg));
    EXPECT_TRUE(e[3].kind.eq(AttrKind::Command));
    // Entries keep the position of the attribute they were written in, not just its kind.
    EXPECT_NE(e[0].kind.span(), e[3].kind.span());
    EXPECT_FALSE(e[3].magic.has_value());
}

// A call value gives back its arguments with the commas but without the parentheses. `short()` has
// a value with no tokens, which differs from a bare `short`, which has no value at all.
TEST(Attr, CallValuesAndWholeExpressions) {
    auto r = entries_of(R"(#[arg(long("x", 1), short(), help = concat!("a", "b"), default_value_t = 1 + 2)])");
    ASSERT_TRUE(r.ok());
    auto& e = r.value();
    EXPECT_EQ(e[0].value->form, AttrValue::Form::Call);
    EXPECT_EQ(to_text(e[0].value->to_tokens()), norm(R"("x" , 1)"));
    EXPECT_TRUE(e[1].value->to_tokens().empty());
    EXPECT_EQ(to_text(e[2].value->expr), norm(R"(concat!("a", "b"))"));
    EXPECT_EQ(to_text(e[3].value->expr), norm("1 + 2"));
    EXPECT_TRUE(entries_of("#[arg()]").value().empty());
}

// `Long` differs in case and `r#long` is raw, so neither is the magic `long`. The raw prefix stays
// part of the name text. An unprefixed `type` is refused as a keyword in `MalformedLists`, whereas
// `gen` passes as a name.
TEST(Attr, MagicNamesAreExactAndRawNamesAreNot) {
    auto r = entries_of("#[arg(Long, r#long, r#type = 1, gen = 2)]");
    ASSERT_TRUE(r.ok()) << r.error().message;
    for (auto& e : r.value()) EXPECT_FALSE(e.magic.has_value()) << e.name.text;
    EXPECT_EQ(r.value()[2].name.text, "r#type");
    EXPECT_EQ(r.value()[3].name.text, "gen");
}

// In `=-1`, `=&X` and `=|s` the equals sign touches more punctuation, yet it alone must be taken
// as the separator. For `==` and `=>` what is left over, `=` or `>`, cannot begin a value.
TEST(Attr, AnEqualsSignJoinedToTheValueStillIntroducesIt) {
    auto r = entries_of("#[arg(default_value_t=-1, help=&X, value_parser=|s: &str| s.len())]");
    ASSERT_TRUE(r.ok()) << r.error().message;
    auto& e = r.value();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(to_text(e[0].value->expr), norm("-1"));
    EXPECT_EQ(to_text(e[1].value->expr), norm("&X"));
    EXPECT_EQ(to_text(e[2].value->expr), norm("|s: &str| s.len()"));
    EXPECT_EQ(error_of("#[arg(long == 1)]"), "expected `string literal` or `expression` after `=`");
    EXPECT_EQ(error_of("#[arg(long => 1)]"), "expected `string literal` or `expression` after `=`");
}

TEST(Attr, MalformedLists) {
    EXPECT_EQ(error_of("#[arg(type = 1)]"), "expected identifier, found keyword `type`");
    EXPECT_EQ(error_of("#[arg(long = )]"), "expected `string literal` or `expression` after `=`");
    EXPECT_EQ(error_of("#[arg(long = , short)]"), "expected `string literal` or `expression` after `=`");
    EXPECT_EQ(error_of("#[arg(short long)]"), "expected `,`");
    EXPECT_EQ(error_of("#[arg(5)]"), "expected identifier");
    // An attribute without a list and one written with `=` share a message, since both lack the
    // parentheses.
    EXPECT_EQ(error_of("#[arg]"), "expected attribute arguments in parentheses: `#[arg(...)]`");
    EXPECT_EQ(error_of("#[arg = 1]"), "expected attribute arguments in parentheses: `#[arg(...)]`");
}

TEST(Attr, ErrorsPointAtTheOffendingToken) {
    // Tokens: # [ arg ( long = ) ] → `=` is token 6 (group tokens count once, at their opener).
    auto r = entries_of("#[arg(long = )]");
    ASSERT_FALSE(r.ok());
    // Spans count from 1: `#` 1, `[` 2, `arg` 3, `(` 4, `long` 5, `=` 6. With no value to point
    // at, the error falls on the `=` before the gap.
    EXPECT_EQ(r.error().span, Span(6));
}

TEST(Attr, LiteralChecks) {
    struct Case {
        const char* attr;
        const char* message;
    } cases[] = {
        {"#[value(rename_all = 5)]", "attribute `rename_all` can only accept string literals"},
        {"#[value(rename_all = f(1))]", "attribute `rename_all` can only accept string literals"},
        {"#[value(rename_all(\"kebab\"))]", "attribute `rename_all` can only accept string literals"},
        {"#[value(rename_all)]", "attribute `rename_all` requires a value"},
    };
    for (const auto& c : cases) {
        auto r = entries_of(c.attr);
        // Parsing has to succeed first, since the literal type is judged by the accessor and not
        // by the parser.
        ASSERT_TRUE(r.ok()) << c.attr;
        auto lit = r.value()[0].lit_str_or_abort();
        ASSERT_FALSE(lit.ok()) << c.attr;
        EXPECT_EQ(lit.error().message, c.message) << c.attr;
    }
    auto good = entries_of("#[value(rename_all = \"snake\", defer = true, d2 = \"true\")]").value();
    EXPECT_TRUE(good[0].lit_str_or_abort().ok());
    EXPECT_TRUE(good[1].lit_bool_or_abort().value());
    // A quoted `"true"` is a string and is not converted, and the error points at the name `d2`,
    // not at the value.
    EXPECT_EQ(good[2].lit_bool_or_abort().error().message, "attribute `d2` can only accept bool literals");
    EXPECT_EQ(good[2].lit_bool_or_abort().error().span, good[2].name_span());
}

TEST(Attr, BareEntriesThatLookMisspeltNameWhatWasMeant) {
    struct Case {
        const char* attr;
        const char* message;
    };
    // Hints are given for near misses of magic names and builder methods alike. An exact name such
    // as `required` gets none, because only its value is lacking.
    const Case cases[] = {
        {"#[arg(shrot)]", "attribute `shrot` requires a value\n\n= note: did you mean `short`?"},
        {"#[arg(requird)]", "attribute `requird` requires a value\n\n= note: did you mean `required`?"},
        {"#[arg(defualt_value_t)]", "attribute `defualt_value_t` requires a value\n\n= note: did you mean `default_value_t`?"},
        {"#[command(subcomand_required)]", "attribute `subcomand_required` requires a value\n\n= note: did you mean `subcommand_required`?"},
        {"#[group(multple)]", "attribute `multple` requires a value\n\n= note: did you mean `multiple`?"},
        // Setters that once were missing from the list of builder methods.
        {"#[arg(requires_al)]", "attribute `requires_al` requires a value\n\n= note: did you mean `requires_all`?"},
        {"#[command(no_binary_nam)]", "attribute `no_binary_nam` requires a value\n\n= note: did you mean `no_binary_name`?"},
        {"#[command(visible_long_flag_alia)]",
         "attribute `visible_long_flag_alia` requires a value\n\n= note: did you mean `visible_long_flag_alias`?"},
        // A builder method needs only its value; nothing near an unknown name is no hint.
        {"#[arg(required)]", "attribute `required` requires a value"},
        {"#[arg(zzzzzz)]", "attribute `zzzzzz` requires a value"},
        {"#[arg(xy)]", "attribute `xy` requires a value"},
    };
    for (const auto& c : cases) {
        auto r = entries_of(c.attr);
        ASSERT_TRUE(r.ok()) << c.attr;
        auto value = r.value()[0].value_or_abort();
        ASSERT_FALSE(value.ok()) << c.attr;
        EXPECT_EQ(value.error().message, c.message) << c.attr;
    }
}

}  // namespace
}  // namespace vexa
