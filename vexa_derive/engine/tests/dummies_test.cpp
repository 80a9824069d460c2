// The placeholder implementations of a failing derive are written for the type with
// its own generics, so that they add no error of their own.
#include <gtest/gtest.h>

#include "lib.hpp"
#include "syntax/printer.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::norm;
using testing::tokens_of;

// The text from each `impl` to the `{` of its body.
std::vector<std::string> impl_heads(const std::string& text) {
    std::vector<std::string> heads;
    // Searching on from at + 1 steps past the match just found. The search relies on printed
    // tokens being separated by spaces, which makes `impl <` match "impl " and puts a space before
    // the opening brace of the body.
    for (std::size_t at = text.find("impl "); at != std::string::npos; at = text.find("impl ", at + 1))
        heads.push_back(text.substr(at, text.find(" {", at) - at));
    return heads;
}

TEST(Dummies, CarryTheTypesGenericsAndWhereClause) {
    // The default in `T: Clone = u8` must be gone from the head, since Rust allows no parameter
    // defaults on an impl. After `S` the parameters appear as bare arguments, so `const N: usize`
    // is just `N`.
    constexpr const char* kHead = "impl < 'a , T : Clone , const N : usize > vexa : : {} for S < 'a , T , N > where T : Default";
    struct Case {
        DeriveKind derive;
        const char* definition;
        // Listed in output order, because the heads are compared as a sequence. For Parser the
        // third trait depends on the type: Args for a struct, Subcommand for an enum.
        std::vector<const char*> traits;
    } cases[] = {
        {DeriveKind::Parser, "#[command(flatten)] struct S<'a, T: Clone = u8, const N: usize> where T: Default { a: &'a T }",
         {"Parser", "CommandFactory", "Args", "FromArgMatches"}},
        {DeriveKind::Parser, "enum S<'a, T: Clone, const N: usize> where T: Default { A(&'a T, T) }",
         {"Parser", "CommandFactory", "Subcommand", "FromArgMatches"}},
        {DeriveKind::Args, "#[command(flatten)] struct S<'a, T: Clone, const N: usize> where T: Default { a: &'a T }",
         {"Args", "FromArgMatches"}},
        {DeriveKind::Subcommand, "enum S<'a, T: Clone, const N: usize> where T: Default { A(&'a T, T) }",
         {"Subcommand", "FromArgMatches"}},
        {DeriveKind::ValueEnum, "enum S<'a, T: Clone, const N: usize> where T: Default { A(&'a T) }", {"ValueEnum"}},
    };
    for (const auto& c : cases) {
        std::string out = to_text(expand(c.derive, tokens_of(c.definition)));
        std::vector<std::string> expected;
        for (const char* trait : c.traits) expected.push_back(format(kHead, {trait}));
        EXPECT_EQ(impl_heads(out), expected) << c.definition << "\n" << out;
        // The placeholders must accompany the error, not replace it.
        EXPECT_NE(out.find(norm("::core::compile_error!")), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace vexa
