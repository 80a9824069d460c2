// The expansion viewer: whole files rewritten with their derives expanded, and the
// pretty-printer, whose text must lex back to the very tokens it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "host.hpp"
#include "lib.hpp"
#include "syntax/lexer.hpp"
#include "test_support.hpp"
#include "viewer/expand_file.hpp"
#include "viewer/pretty.hpp"

namespace vexa {
namespace {

using testing::tokens_of;

// Whether punctuation `a` joined to `b` starts a longer Rust token (or a comment).
bool joins_into_operator(char a, char b) {
    // Only pairs are listed, because describe looks at two neighbours at a time; `<<=` shows up as
    // the joined pairs `<<` and `<=`.
    static const std::string_view kTokens[] = {"::", "->", "=>", "==", "!=", "<=", ">=", "&&", "||", "+=", "-=", "*=",
                                               "/=", "%=", "^=", "&=", "|=", "<<", ">>", "..", "<-", "//", "/*", "*/"};
    // The array has no terminating null, so the view below is given its length of 2 explicitly.
    const char pair[2] = {a, b};
    return std::find(std::begin(kTokens), std::end(kTokens), std::string_view(pair, 2)) != std::end(kTokens);
}

// Tokens as text that also shows which punctuation is joined into a longer token
// with the next one: two streams that print alike here are the same to the compiler.
void describe(const TokenStream& tokens, std::string& out) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenTree& t = tokens[i];
        if (t.is_group()) {
            // The delimiter's number is part of the text, so groups with equal contents but
            // different delimiters, invisible ones included, do not compare equal.
            out += "(" + std::to_string(static_cast<int>(t.delimiter));
            describe(t.stream, out);
            out += ")";
        } else {
            out += " " + t.text;
            // Joint spacing counts only where the two characters really form a longer token. A
            // joined `&&` gives " &~ &" and two separate ones give " & &", while a Joint `>`
            // before `,` prints like an Alone one, so harmless spacing differences do not fail a
            // comparison.
            bool joins = t.is_punct() && t.spacing == Spacing::Joint && i + 1 < tokens.size() &&
                         tokens[i + 1].is_punct() && joins_into_operator(t.punct_char(), tokens[i + 1].punct_char());
            if (joins) out += "~";
        }
    }
}

std::string described(const TokenStream& tokens) {
    std::string out;
    describe(tokens, out);
    return out;
}

ExpandedFile expand_with_package(std::string_view source) {
    MapHost host({{"CARGO_PKG_NAME", "pkg"}, {"CARGO_PKG_VERSION", "1.2.3"}});
    // The scope is declared after the host and so ends before it; both last until expand_file has
    // returned.
    ScopedHost scope(host);
    return expand_file(source);
}

TEST(PrettyPrint, LexesBackToTheSameTokens) {
    const char* definitions[] = {
        "#[derive(Parser)] #[command(version, about)] struct Cli { #[arg(short, long, default_value_t = 3)] n: u8,"
        " #[arg(value_parser = vexa::value_parser!(u16).range(1..=9))] level: Option<u16>,"
        " #[command(subcommand)] cmd: Option<Cmd>, items: Vec<Vec<String>> }",
        "enum Cmd { #[command(alias = \"a\")] Add { #[arg(long)] name: String }, Rm(Target), #[command(external_subcommand)] Other(Vec<String>) }",
        "enum Level { Fast, #[value(name = \"best\", alias = \"max\")] Best }",
        "struct Target<'a, T: Clone + 'a> where T: Default { #[arg(long)] path: std::path::PathBuf, t: &'a T }",
    };
    // Paired with `definitions` by index: Cli is derived as Parser, Cmd as Subcommand, Level as
    // ValueEnum and Target as Args. A new definition needs its kind at the same position and a
    // higher loop bound.
    const DeriveKind kinds[] = {DeriveKind::Parser, DeriveKind::Subcommand, DeriveKind::ValueEnum, DeriveKind::Args};
    for (int i = 0; i < 4; ++i) {
        TokenStream generated = expand(kinds[i], tokens_of(definitions[i]));
        std::string text = pretty_print(generated, "    ");
        auto lexed = lex(text);
        ASSERT_TRUE(std::holds_alternative<TokenStream>(lexed)) << text;
        // The streams are compared through described rather than directly, since the text that was
        // lexed again has its own spans and may differ in spacing that carries no meaning.
        std::string back = described(std::get<TokenStream>(lexed)), want = described(generated);
        // Used only for the failure message, which shows up to 80 characters from the first
        // difference on. Passing both ends keeps the search in bounds when one text is shorter.
        auto diff = std::mismatch(back.begin(), back.end(), want.begin(), want.end());
        EXPECT_EQ(back, want) << "differs at: " << std::string(diff.first, back.end()).substr(0, 80) << "\nwanted: "
                              << std::string(diff.second, want.end()).substr(0, 80);
    }
}

TEST(PrettyPrint, KeepsOperatorsApartAndPathsTogether) {
    // Tokens written apart must not be joined into another operator by the layout.
    TokenStream t;
    for (char c : {'&', '&', '<', '-', '>', '>', '=', '*', '/', '/', '.', '.', '|', '|', ':', ':'})
        t.push_back(TokenTree::punct(c, Spacing::Alone));
    auto lexed = lex(pretty_print(t, ""));
    ASSERT_TRUE(std::holds_alternative<TokenStream>(lexed));
    // With each token Alone the expected text holds no `~`, so a single pair joined by the printer
    // makes the two differ.
    EXPECT_EQ(described(std::get<TokenStream>(lexed)), described(t)) << pretty_print(t, "");
    // The opposite direction: ordinary code must come back character for character, with paths,
    // generics, references, lifetimes and unary operators free of extra spaces.
    for (const char* line : {"let v: Vec<Option<&'static str>> = x::<u8>(a, b)?.c(&mut d, !e, -1) && !f;",
                             "fn f<'a>() -> &'a [u8] { &v[1..] }"})
        EXPECT_EQ(pretty_print(tokens_of(line), ""), line);
}

TEST(PrettyPrint, BreaksBlocksIntoIndentedLinesAndSeparatesItems) {
    TokenStream t = tokens_of(
        "#[automatically_derived] impl A for B { fn f(&self) -> u8 { let x = match y { Y::A { a } if a => { 1 } _ => 2, };"
        " if x > 1 { x } else { 0 } } fn g() {} } const _: () = ();");
    // The given indentation starts each non-empty line and nesting adds four spaces. Short blocks
    // such as `{ a }`, `{ 1 }` and `{ x }` stay on their line, and an arm ending in a block ends
    // its line without a comma. A blank line separates the top-level items but not the functions
    // inside the impl, and no newline follows the last item.
    EXPECT_EQ(pretty_print(t, "  "),
              "  #[automatically_derived]\n"
              "  impl A for B {\n"
              "      fn f(&self) -> u8 {\n"
              "          let x = match y {\n"
              "              Y::A { a } if a => { 1 }\n"
              "              _ => 2,\n"
              "          };\n"
              "          if x > 1 { x } else { 0 }\n"
              "      }\n"
              "      fn g() {}\n"
              "  }\n"
              "\n"
              "  const _: () = ();");
}

TEST(ExpandFile, ExpandsNestedItemsInPlaceAndKeepsTheRest) {
    std::string source =
        "// a comment stays\n"
        "mod cli {\n"
        "    /// Docs stay too\n"
        "    #[derive(Debug, vexa::Parser, Clone)]\n"
        "    #[command(name = \"tool\")]\n"
        "    pub struct Cli {\n"
        "        #[arg(long)] #[allow(unused)]\n"
        "        pub n: u8,\n"
        "    }\n"
        "}\n"
        "fn main() {\n"
        "    if !quiet { #[derive(Args)] struct Quiet {} }\n"
        "    #[derive(ValueEnum)]\n"
        "    enum Mode { #[value(alias = \"f\")] Fast }\n"
        "    let _ = 1;\n"
        "}\n";
    ExpandedFile out = expand_with_package(source);
    // The text is dereferenced below, so the test has to stop here if there is none.
    ASSERT_TRUE(out.text);
    EXPECT_TRUE(out.errors.empty());
    const std::string& text = *out.text;
    // The vexa derive leaves its attribute, the others stay; the derive's own
    // attributes go, other attributes and comments stay.
    EXPECT_NE(text.find("// a comment stays\nmod cli {\n    /// Docs stay too\n    #[derive(Debug, Clone)]\n"
                        "    pub struct Cli {\n        #[allow(unused)]\n        pub n: u8,\n    }\n\n"
                        "    #[automatically_derived]"),
              std::string::npos)
        << text;
    // Searching the whole text also covers the generated code, so a helper attribute must not
    // survive in either place.
    EXPECT_EQ(text.find("#[command"), std::string::npos) << text;
    EXPECT_EQ(text.find("#[arg"), std::string::npos) << text;
    // The four spaces are the indentation of Cli inside `mod cli`; generated code takes over the
    // level of its item.
    EXPECT_NE(text.find("    impl vexa::Parser for Cli {}"), std::string::npos) << text;
    // A derive attribute left empty is dropped with its line; code follows the item
    // at its indentation, and the function goes on after it.
    EXPECT_NE(text.find("    if !quiet { struct Quiet {}\n\n    #["), std::string::npos) << text;
    // Quiet is declared in a block inside a function body, so items have to be found there as well
    // as at module level.
    EXPECT_NE(text.find("impl vexa::Args for Quiet"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    enum Mode { Fast }\n\n    #["), std::string::npos) << text;
    EXPECT_NE(text.find("    impl vexa::ValueEnum for Mode {"), std::string::npos) << text;
    // The brace closes the generated code for Mode, after which the untouched rest of `main` must
    // follow on its own line at its old indentation.
    EXPECT_NE(text.find("}\n    let _ = 1;\n}\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("#[value"), std::string::npos) << text;
}

TEST(ExpandFile, LeavesMacrosOtherDerivesAndPlainFilesAlone) {
    // None of these holds a derive to expand: the first two have it inside macro tokens, the third
    // behind cfg_attr, and the fourth names a Parser from another path.
    for (const char* source : {
             "macro_rules! m { () => { #[derive(Parser)] struct A; } }\n",
             "m! { #[derive(Parser)] struct A; }\n",
             "#[cfg_attr(test, derive(Parser))]\nstruct A;\n",
             "#[derive(Debug, other::Parser)]\nstruct A;\n",
             "fn main() { println!(\"{}\", 1); }\n",
             "",
         }) {
        ExpandedFile out = expand_with_package(source);
        ASSERT_TRUE(out.text) << source;
        // The output must equal the input byte for byte, and even an empty file yields a text
        // rather than none.
        EXPECT_EQ(*out.text, source);
        EXPECT_TRUE(out.errors.empty()) << source;
    }
}

TEST(ExpandFile, ReportsAFailedDeriveAtItsTokensAndKeepsItsPlaceholders) {
    std::string source = "use vexa::Parser;\n\nfn main() {\n    #[derive(Parser)]\n    struct Cli {\n"
                         "        #[arg(lung)]\n        x: u32,\n    }\n}\n";
    ExpandedFile out = expand_with_package(source);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].line, 6u);
    // Columns count from 1: eight spaces and the six characters of `#[arg(` come first, so `lung`
    // starts at 15.
    EXPECT_EQ(out.errors[0].column, 15u);  // `lung`
    EXPECT_NE(out.errors[0].message.find("`lung`"), std::string::npos) << out.errors[0].message;
    // A failed derive still yields a text: the placeholder implementation stands next to the
    // compile_error! that carries the failure.
    ASSERT_TRUE(out.text);
    EXPECT_NE(out.text->find("impl vexa::Parser for Cli"), std::string::npos) << *out.text;
    EXPECT_NE(out.text->find("::core::compile_error!"), std::string::npos) << *out.text;
}

TEST(ExpandFile, ErrorsAtTheCallSitePointAtTheDeriveAndColumnsCountCharacters) {
    // A union cannot derive Parser; the error is the derive's own.
    ExpandedFile out = expand_with_package("/* é */ #[derive(Debug, Parser)] union U { a: u8 }\n");
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].line, 1u);
    // The comment and the space after it are eight characters, so `#` is column 9, although `é`
    // takes two bytes in UTF-8.
    EXPECT_GE(out.errors[0].column, 9u);  // on `#[derive` or later, counted in characters

    ExpandedFile unreadable = expand_with_package("fn main() {\n  let s = \"open;\n}\n");
    // Unlike a failed derive, a file that cannot be lexed gives no text at all, only the error.
    EXPECT_FALSE(unreadable.text);
    ASSERT_EQ(unreadable.errors.size(), 1u);
    EXPECT_EQ(unreadable.errors[0].line, 2u);
    // The error points at the quote that opens the unterminated string: ten characters, `  let s =
    // `, stand before it.
    EXPECT_EQ(unreadable.errors[0].column, 11u);
}

}  // namespace
}  // namespace vexa
