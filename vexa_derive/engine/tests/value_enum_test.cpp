/*
 * Runs derive_value_enum on definitions written as text and compares the generated implementation,
 * as normalized text, with the expected Rust source. derived parses and derives in one step; tests
 * that compare variant spans keep the InputItem themselves, since they need the positions stored
 * in it. Rejected definitions are checked by message and, for some, by span.
 */
#include <gtest/gtest.h>

#include <functional>

#include "derives/value_enum.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;


Result<TokenStream> derived(std::string_view source) { return derive_value_enum(item_of(source)); }

TEST(ValueEnumDerive, GenericEnumWithSkippedVariants) {
    auto out = derived(R"(
        #[value(rename_all = "snake")]
        enum Shape<T: Clone> where T: Send {
            /// Round.
            RoundThing,
            #[value(name = "sq", alias = "box")]
            Square,
            #[value(skip)]
            Marker(PhantomData<T>),
        })");
    ASSERT_TRUE(out.ok()) << out.error().message;
    // RoundThing becomes "round_thing" through rename_all, and its doc comment turns into help
    // without the final period. An explicit name wins over the renaming, so Square is "sq". Marker
    // may carry data because it is skipped: it is missing from value_variants and falls to the `_
    // => None` arm.
    EXPECT_EQ(to_text(out.value()), norm(std::string(testing::kImplPreamble) + R"(
        impl<T: Clone> vexa::ValueEnum for Shape<T> where T: Send {
            fn value_variants<'__vexa_a>() -> &'__vexa_a [Self] { &[Self::RoundThing, Self::Square] }
            fn to_possible_value(&self) -> ::std::option::Option<vexa::builder::PossibleValue> {
                match self {
                    Self::RoundThing => Some({ vexa::builder::PossibleValue::new("round_thing") .help("Round") }),
                    Self::Square => Some({ vexa::builder::PossibleValue::new("sq") .alias("box") }),
                    _ => None
                }
            }
        }
    )"));
}

TEST(ValueEnumDerive, EmptyAndAllSkipped) {
    std::string expected = norm(std::string(testing::kImplPreamble) + R"(
        impl vexa::ValueEnum for E {
            fn value_variants<'__vexa_a>() -> &'__vexa_a [Self] { &[] }
            fn to_possible_value(&self) -> ::std::option::Option<vexa::builder::PossibleValue> {
                match self { _ => None }
            }
        }
    )");
    // An enum without variants and one whose variants are all skipped must give the same text: an
    // empty slice and a match with just the fallback arm.
    EXPECT_EQ(to_text(derived("enum E {}").value()), expected);
    EXPECT_EQ(to_text(derived("enum E { #[value(skip)] A(u8), #[value(skip)] B }").value()), expected);
}

TEST(ValueEnumDerive, PossibleValuesAreSpannedAtTheirVariant) {
    InputItem input = item_of("enum E { A }");
    TokenStream out = derive_value_enum(input).value();
    // … => Some({ vexa::builder::PossibleValue::new("a") })
    std::function<const TokenTree*(const TokenStream&)> find_new = [&](const TokenStream& ts) -> const TokenTree* {
        for (const TokenTree& t : ts) {
            // The result points into the searched stream, so `out` has to outlive `path`.
            if (t.is_ident("new")) return &t;  // `PossibleValue::new`, only in the arms
            if (t.is_group())
                if (const TokenTree* found = find_new(t.stream)) return found;
        }
        return nullptr;
    };
    const TokenTree* path = find_new(out);
    ASSERT_NE(path, nullptr);
    // A token carries a single position while a variant has a range, so the comparison is with the
    // start of that range.
    EXPECT_EQ(path->span, input.variants[0].span.lo);
}

TEST(ValueEnumDerive, Errors) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"struct S;", "`#[derive(ValueEnum)]` only supports enums"},
        {"union U { a: u8 }", "`#[derive(ValueEnum)]` only supports enums"},
        {"enum E { A, B(u8) }", "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped"},
        {"#[value(skip)] enum E { A }", "`skip` cannot be used with `#[value]`"},
        {"enum E { B(u8), #[value(hide)] A }", "attribute `hide` requires a value"},
    };
    for (const auto& c : cases) {
        auto r = derived(c.source);
        // The next line calls error(), which needs a failed result, so a success has to end the
        // test here. In the last case the bad attribute on A is reported even though the non-unit
        // B comes first.
        ASSERT_FALSE(r.ok()) << c.source;
        EXPECT_EQ(r.error().message, c.message) << c.source;
    }
    InputItem input = item_of("enum E { A, B { x: u8 } }");
    // The error covers the whole offending variant, here B at index 1.
    EXPECT_EQ(derive_value_enum(input).error().span, input.variants[1].span);
    // A wrong kind of item is reported at the call site, not at a token of the definition.
    EXPECT_EQ(derived("struct S;").error().span, Span::call_site());
}

}  // namespace
}  // namespace vexa
