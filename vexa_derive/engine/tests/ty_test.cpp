/*
 * Lexes Rust types written as source text, parses them, and checks how from_syn_ty classifies
 * them, what inner_type unwraps and which types is_simple_ty accepts. Sources go through type_of,
 * or through grouped where the type has to sit inside an invisible group. Spans are checked
 * against the token numbers that tokens_of hands out, starting at 1.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"
#include "utils/ty.hpp"

namespace vexa {
namespace {

using testing::norm;
using testing::tokens_of;

InputType type_of(std::string_view source) {
    TokenStream t = tokens_of(source);
    Cursor c(t);
    auto ty = parse_type(c);
    EXPECT_TRUE(ty.ok()) << source;
    // Leftover tokens would mean that only a prefix was parsed, such as `fn(u8)` out of `fn(u8) ->
    // Option<u8>`.
    EXPECT_TRUE(c.at_end()) << source;
    // EXPECT records a failure and goes on, so value() is guarded here and the caller gets an
    // empty type instead.
    return ty.ok() ? std::move(ty).value() : InputType{};
}

// A type handed over through a macro variable arrives wrapped in an invisible group.
InputType grouped(std::string_view source) {
    TokenStream t;
    t.push_back(TokenTree::group(Delimiter::None, tokens_of(source)));
    Cursor c(t);
    return parse_type(c).value();
}

TEST(Ty, ClassificationAndInnerType) {
    struct Case {
        const char* type;
        Ty expected;
        // Where nothing is unwrapped this repeats the type itself; Option<Vec<Vec<String>>> loses
        // its Option and one Vec, which leaves Vec<String>.
        const char* inner;
    } cases[] = {
        {"Option<String>", Ty::Option, "String"},
        {"std::option::Option<String>", Ty::Other, "std::option::Option<String>"},
        {"::std::option::Option<String>", Ty::Other, "::std::option::Option<String>"},
        {"Option<Option<i32>>", Ty::OptionOption, "i32"},
        {"Option<std::option::Option<i32>>", Ty::Option, "std::option::Option<i32>"},
        {"Option<Vec<String>>", Ty::OptionVec, "String"},
        {"Option<Vec<Vec<String>>>", Ty::OptionVec, "Vec<String>"},
        {"Vec<Vec<String>>", Ty::Vec, "Vec<String>"},
        {"Vec<String, A>", Ty::Other, "Vec<String, A>"},
        {"Vec<'a>", Ty::Other, "Vec<'a>"},
        {"Vec<>", Ty::Other, "Vec<>"},
        {"()", Ty::Unit, "()"},
        {"(())", Ty::Other, "(())"},
        {"(String, u8)", Ty::Other, "(String, u8)"},
        {"&'static str", Ty::Other, "&'static str"},
        {"Box<Option<u8>>", Ty::Other, "Box<Option<u8>>"},
        {"<T as Tr>::Option", Ty::Other, "<T as Tr>::Option"},
        {"r#Option<u8>", Ty::Other, "r#Option<u8>"},
        {"Option<Item = u8>", Ty::Other, "Option<Item = u8>"},
        {"fn(u8) -> Option<u8>", Ty::Other, "fn(u8) -> Option<u8>"},
        {"u32", Ty::Other, "u32"},
    };
    for (const auto& c : cases) {
        InputType ty = type_of(c.type);
        EXPECT_EQ(from_syn_ty(ty).get(), c.expected) << c.type;
        EXPECT_EQ(to_text(inner_type(ty).tokens), norm(c.inner)) << c.type;
    }
}

TEST(Ty, InvisibleGroupsAreLookedThroughExceptForUnit) {
    EXPECT_EQ(from_syn_ty(grouped("Option<u8>")).get(), Ty::Option);
    EXPECT_EQ(from_syn_ty(grouped("Vec<u8>")).get(), Ty::Vec);
    // Without the group the same `()` is Ty::Unit, as in the table above.
    EXPECT_EQ(from_syn_ty(grouped("()")).get(), Ty::Other);
    EXPECT_TRUE(is_simple_ty(grouped("bool"), "bool"));
}

TEST(Ty, SimpleTypes) {
    EXPECT_TRUE(is_simple_ty(type_of("bool"), "bool"));
    // A path prefix, empty angle brackets or another letter case is enough to make the type no
    // longer simple.
    EXPECT_FALSE(is_simple_ty(type_of("core::bool"), "bool"));
    EXPECT_FALSE(is_simple_ty(type_of("bool<>"), "bool"));
    EXPECT_FALSE(is_simple_ty(type_of("Bool"), "bool"));
}

TEST(Ty, ClassificationIsSpannedAtTheWholeType) {
    InputType ty = type_of("Option<Vec<u8>>");  // tokens 1 … 7
    // Option, <, Vec, <, u8, > and > take the numbers 1 to 7; the two closing brackets count
    // separately.
    EXPECT_EQ(from_syn_ty(ty).span(), Span(1, 7));
}

}  // namespace
}  // namespace vexa
