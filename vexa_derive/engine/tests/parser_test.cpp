/*
 * Checks what `derive_parser` generates and how it fails. On success the output is a `Parser`
 * impl, the shared preamble and a `CommandFactory` impl, followed by whatever `derive_args` or
 * `derive_subcommand` yields for the same input. Package names come from a `MapHost` put in force
 * through `ScopedHost` before deriving. Failures are looked at on two levels: as the message and
 * span in the returned error, and as the tokens `expand` emits, where dummy impls for supported
 * body shapes come before a `compile_error!`.
 */
#include <gtest/gtest.h>

#include <functional>

#include "derives/parser.hpp"
#include "derives/preamble.hpp"
#include "host.hpp"
#include "lib.hpp"
#include "syntax/quote.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;
using testing::tokens_of;
using Env = std::vector<std::pair<std::string, std::string>>;

// A failure becomes text as well, so a comparison that goes wrong shows the derive's message
// instead of touching a missing value.
std::string text_of(const Result<TokenStream>& r) {
    return r.ok() ? to_text(r.value()) : "error: " + r.error().message;
}

// The name expression expected when it comes from the package. It isn't in token-text form yet, so
// it has to go through `norm` before being compared.
constexpr const char* kDemoName = R"({ let _ = ::core::env!("CARGO_PKG_NAME"); "demo" })";

// The traits of the top-level `impl … for` items, in order.
std::vector<std::string> impl_traits(const TokenStream& tokens) {
    std::vector<std::string> out;
    // Groups aren't entered, so an `impl` inside a body isn't counted. The token just before `for`
    // is the last segment of the trait's path; a trait with generic arguments would give `>`
    // instead.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].is_ident("impl")) continue;
        for (std::size_t j = i + 1; j < tokens.size(); ++j)
            if (tokens[j].is_ident("for")) {
                out.push_back(tokens[j - 1].text);
                break;
            }
    }
    return out;
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    // The search resumes one character further on, so overlapping matches count too: `aa` occurs
    // twice in `aaa`.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(ParserDerive, ParserAndCommandFactoryBesideTheImplsOfTheBodyShape) {
    MapHost host(Env{{"CARGO_PKG_NAME", "demo"}});
    ScopedHost scope(host);
    std::string name = kDemoName;
    // The preamble's own text is the args tests' business; here only its place counts.
    std::string preamble = to_text(impl_preamble());
    // Both functions start from the same named command and differ only in the `augment` call,
    // since an update has its own variant.
    std::string struct_head = norm(R"(
        #[automatically_derived]
        #[allow(unused_qualifications, clippy::redundant_locals,)]
        #[allow(deprecated, redundant_semicolons, unreachable_patterns,)]
        impl vexa::Parser for S {}
    )") + " " + preamble + " " + norm(R"(
        impl vexa::CommandFactory for S {
            fn command() -> vexa::Command {
                let __vexa_app = vexa::Command::new()" + name + R"();
                <Self as vexa::Args>::augment_args(__vexa_app)
            }
            fn command_for_update() -> vexa::Command {
                let __vexa_app = vexa::Command::new()" + name + R"();
                <Self as vexa::Args>::augment_args_for_update(__vexa_app)
            }
        }
    )");
    // An enum body makes a subcommand mandatory in `command`, set before augmenting. For updates
    // both settings are switched off, and after augmenting, so that they come later than anything
    // the augment call sets.
    std::string enum_head = norm(R"(
        #[automatically_derived]
        #[allow(deprecated, redundant_semicolons, unreachable_patterns,)]
        impl vexa::Parser for S {}
    )") + " " + preamble + " " + norm(R"(
        impl vexa::CommandFactory for S {
            fn command() -> vexa::Command {
                let __vexa_app = vexa::Command::new()" + name + R"()
                    .subcommand_required(true)
                    .arg_required_else_help(true);
                <Self as vexa::Subcommand>::augment_subcommands(__vexa_app)
            }
            fn command_for_update() -> vexa::Command {
                let __vexa_app = vexa::Command::new()" + name + R"();
                <Self as vexa::Subcommand>::augment_subcommands_for_update(__vexa_app)
                    .subcommand_required(false)
                    .arg_required_else_help(false)
            }
        }
    )");
    struct Case {
        const char* source;
        // Refers to the two strings above, which have to outlive the table.
        const std::string& head;
        Result<TokenStream> (*rest)(const InputItem&);  // the derive whose impls follow
    } cases[] = {
        {"struct S { #[arg(long)] verbose: bool }", struct_head, derive_args},
        {"struct S;", struct_head, derive_args},
        {"enum S { Build, Add(AddArgs) }", enum_head, derive_subcommand},
        {"enum S {}", enum_head, derive_subcommand},
    };
    for (const auto& c : cases) {
        InputItem input = item_of(c.source);
        // The remaining impls are derived from the same input and compared as they are. This test
        // fixes their place and order after the head, not their contents.
        EXPECT_EQ(text_of(derive_parser(input)), c.head + " " + text_of(c.rest(input))) << c.source;
    }
}

TEST(ParserDerive, CommandNameComesFromThePackageUnlessNamed) {
    struct Case {
        // A package name that is unset and one that is empty both lead to `""` without an error,
        // and without the `env!` block. A name given in the attribute replaces the package's.
        Env env;
        const char* attrs;
        const char* name;
    } cases[] = {
        {{{"CARGO_PKG_NAME", "demo"}}, "", kDemoName},
        {{}, "", R"("")"},
        {{{"CARGO_PKG_NAME", ""}}, "", R"("")"},
        {{{"CARGO_PKG_NAME", "demo"}}, "#[command(name = \"tool\")]", R"("tool")"},
    };
    for (const auto& c : cases) {
        MapHost host(c.env);
        ScopedHost scope(host);
        for (const char* body : {"struct S { a: u8 }", "enum E { A }"}) {
            std::string source = std::string(c.attrs) + " " + body;
            std::string out = text_of(derive_parser(item_of(source)));
            // Two occurrences, one in `command` and one in `command_for_update`, for structs and
            // enums alike.
            EXPECT_EQ(count(out, norm("vexa::Command::new(" + std::string(c.name) + ")")), 2u) << source << "\n" << out;
        }
    }

    // The package-name expression is the derive's own code, at the call site.
    MapHost host(Env{{"CARGO_PKG_NAME", "demo"}});
    ScopedHost scope(host);
    TokenStream out = derive_parser(item_of("struct S;")).value();
    // Holds pointers into `out`, so that stream must stay alive and unchanged until the last
    // check.
    std::vector<const TokenTree*> found;
    // A named `std::function` because the lambda calls itself for each nested group; the tokens
    // looked for sit deep inside function bodies.
    std::function<void(const TokenStream&)> walk = [&](const TokenStream& ts) {
        for (const TokenTree& t : ts) {
            if (t.is_group()) walk(t.stream);
            else if (t.text == "\"demo\"" || t.text == "\"CARGO_PKG_NAME\"" || t.is_ident("env")) found.push_back(&t);
        }
    };
    walk(out);
    // Three tokens per name expression (`env`, the variable's name and its value) in each of the
    // two functions: 3 × 2 = 6.
    ASSERT_EQ(found.size(), 6u);
    for (const TokenTree* t : found) EXPECT_EQ(t->span, kCallSite) << t->text;
}

TEST(ParserDerive, GenericsGoOnEveryImpl) {
    // `{}` in `head` is filled with each trait in turn. Bounds appear in the `impl<...>` list
    // only, the type takes the bare `T`, and the `where` clause follows the type.
    struct Case {
        const char* source;
        const char* head;
        const char* shape_trait;
    } cases[] = {
        {"struct S<T: Clone> where T: Default { #[arg(skip)] t: T }", "impl<T: Clone> vexa::{} for S<T> where T: Default",
         "Args"},
        {"enum E<T> where T: Clone { A(T) }", "impl<T> vexa::{} for E<T> where T: Clone", "Subcommand"},
    };
    for (const auto& c : cases) {
        std::string out = text_of(derive_parser(item_of(c.source)));
        for (const char* trait : {"Parser", "CommandFactory", "FromArgMatches", c.shape_trait})
            EXPECT_NE(out.find(norm(format(c.head, {trait}))), std::string::npos) << c.source << " " << trait;
    }
}

TEST(ParserDerive, ErrorsWithTheirMessagesAndSpans) {
    // The body's shape is checked before the attributes: `#[command(flatten)] struct S(u32);`
    // reports the tuple struct and not the `flatten`.
    struct Case {
        const char* source;
        const char* message;
        bool at_call_site;  // else at the first attribute entry of the definition
    } cases[] = {
        {"struct S(u32);", "`#[derive(Parser)]` only supports non-tuple structs and enums", true},
        {"#[command(flatten)] struct S(u32);", "`#[derive(Parser)]` only supports non-tuple structs and enums", true},
        {"union U { a: u8 }", "`#[derive(Parser)]` only supports non-tuple structs and enums", true},
        {"#[command(flatten)] struct S {}", "`flatten` cannot be used with `#[command]`", false},
        {"#[command(flatten)] enum E {}", "`flatten` cannot be used with `#[command]`", false},
        // The container is interpreted before its fields.
        {"#[command(defer = true)] struct S { #[command(defer = false)] a: u8 }",
         "`defer` is only supported on `Parser` and `Subcommand` enums", false},
        {"enum E { A(u8, u8) }", "A: tuple enums are not supported", true},
    };
    for (const auto& c : cases) {
        InputItem input = item_of(c.source);
        auto r = derive_parser(input);
        ASSERT_FALSE(r.ok()) << c.source;
        EXPECT_EQ(r.error().message, c.message) << c.source;
        // Rows marked `false` need an attribute with at least one entry, since only then is this
        // branch evaluated. In the `defer` row it's the container's entry, which proves the error
        // didn't come from the field.
        Span expected = c.at_call_site ? Span::call_site() : Span(input.attrs[0].args[0].span);
        EXPECT_EQ(r.error().span, expected) << c.source;
    }
    // The same `defer` that fails on a struct is accepted on an enum.
    EXPECT_TRUE(derive_parser(item_of("#[command(defer = true)] enum E { A }")).ok());
}

TEST(ParserEntry, FailingDeriveEmitsTheDummiesOfItsBodyShapeThenTheError) {
    struct Case {
        const char* source;
        // The traits in the order they're emitted. The third follows the body's shape, and
        // unsupported shapes get no dummies at all, just the error.
        std::vector<std::string> dummies;
        const char* message;
    } cases[] = {
        {"#[command(flatten)] struct S { a: u8 }", {"Parser", "CommandFactory", "Args", "FromArgMatches"},
         "`flatten` cannot be used with `#[command]`"},
        {"#[command(flatten)] struct S;", {"Parser", "CommandFactory", "Args", "FromArgMatches"},
         "`flatten` cannot be used with `#[command]`"},
        {"enum E { A(u8, u8) }", {"Parser", "CommandFactory", "Subcommand", "FromArgMatches"},
         "A: tuple enums are not supported"},
        {"struct S(u8);", {}, "`#[derive(Parser)]` only supports non-tuple structs and enums"},
        {"union U { a: u8 }", {}, "`#[derive(Parser)]` only supports non-tuple structs and enums"},
    };
    for (const auto& c : cases) {
        // Starts from raw tokens and not a parsed item, so parsing the definition is covered here
        // too.
        TokenStream out = expand(DeriveKind::Parser, tokens_of(c.source));
        EXPECT_EQ(impl_traits(out), c.dummies) << c.source;
        std::string error = norm("::core::compile_error! { \"" + std::string(c.message) + "\" }");
        std::string text = to_text(out);
        // The last match must begin exactly one error length before the end, so nothing may follow
        // the `compile_error!`. With 500 characters of text and an 80-character error, that
        // position is 420.
        EXPECT_EQ(text.rfind(error), text.size() - error.size()) << c.source << "\n" << text;
    }
}

}  // namespace
}  // namespace vexa
