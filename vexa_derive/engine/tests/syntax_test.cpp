/*
 * Tests the layers beneath the derives: the lexer that turns source text into token trees, the
 * literal helpers, `quote`, the byte format for token streams, the parsers for items and
 * expressions, and `expand` on input that does not parse. Source text becomes a `TokenStream`,
 * which is then printed, encoded and decoded, or parsed, and the result is compared with text put
 * through `norm`. Failures are compared by message, and by offset or span where the place matters.
 * The lexer and the decoder share the limit `kMaxNesting`, but the lexer refuses deeper input
 * while the decoder empties the group and reports it.
 */
#include <gtest/gtest.h>

#include "lib.hpp"
#include "syntax/literal.hpp"
#include "syntax/quote.hpp"
#include "syntax/nesting.hpp"
#include "syntax/wire.hpp"
#include "attr.hpp"
#include "utils/ty.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;
using testing::tokens_of;

TEST(Lexer, TokenShapes) {
    // Mixes forms that are easy to confuse: a lifetime next to a character, a float with exponent
    // and suffix, a range after an integer, and a block comment with another one inside it.
    // Neither comment leaves a token, so `a` follows `x::<T>` directly.
    TokenStream t = tokens_of("r#type 'a 'c' b'x' r#\"q\"# 1.5e3f32 0..=1 x::<T> // c\n /* nested /* */ */ a");
    ASSERT_EQ(to_text(t), norm("r#type 'a 'c' b'x' r#\"q\"# 1.5e3f32 0..=1 x::<T> a"));
    // A raw identifier keeps its `r#` in the text.
    EXPECT_TRUE(t[0].is_ident("r#type"));
    // A lifetime is two trees, a joint quote and an identifier, while `'c'` is a single literal.
    // That is why the character is found at index 3.
    EXPECT_TRUE(t[1].is_joint_punct('\''));
    EXPECT_TRUE(t[2].is_ident("a"));
    EXPECT_TRUE(t[3].is_literal());
}

TEST(Lexer, DocCommentsBecomeDocAttributes) {
    TokenStream t = tokens_of("/// one \"q\"\n/** two */ struct");
    // The first comment contains quotes, so its raw string needs a `#`; the second gets by
    // without. The spaces next to the comment markers belong to the text and are kept.
    EXPECT_EQ(to_text(t), norm("#[doc = r#\" one \"q\"\"#] #[doc = r\" two \"] struct"));
}

TEST(Lexer, IdentifiersByXidProperties) {
    // U+00B7 and the virama U+094D are XID_Continue only; U+0301 is a combining mark.
    TokenStream t = tokens_of("col\u00B7lecci\u00F3 q\u0301x \u0915\u094D\u0937 _a1 'r\u00E9 \"s\"suf\u00E9");
    // Six words but seven trees, because the lifetime counts as a quote and an identifier.
    ASSERT_EQ(t.size(), 7u);
    EXPECT_TRUE(t[0].is_ident("col\u00B7lecci\u00F3"));
    EXPECT_TRUE(t[1].is_ident("q\u0301x"));
    EXPECT_TRUE(t[2].is_ident("\u0915\u094D\u0937"));
    EXPECT_TRUE(t[5].is_ident("r\u00E9"));
    // A suffix follows the same identifier rules and stays part of the literal's tree.
    EXPECT_EQ(t[6].text, "\"s\"suf\u00E9");
    // A character that may only continue an identifier cannot start one, an arrow cannot stand
    // inside one, and a combining mark cannot stand alone.
    for (const char* bad : {"\u00B7x", "a\u2192b", "\u0301"}) {
        auto lexed = lex(bad);
        ASSERT_TRUE(std::holds_alternative<LexError>(lexed)) << bad;
        // Compares the start of the message only, since the character itself comes next.
        EXPECT_EQ(std::get<LexError>(lexed).message.find("unexpected character `"), 0u) << bad;
    }
}

TEST(Ident, ValidAsTheCompilerChecksThem) {
    // `_` is accepted here, as are raw keywords and letters beyond the BMP.
    for (const char* good : {"a", "_", "_0", "r#type", "r#gen", "col\u00B7lecci\u00F3", "q\u0301x", "\u0915\u094D\u0937",
                             "\u65E5\u672C", "\U0001D400"})
        EXPECT_TRUE(is_valid_ident(good)) << good;
    // `_`, `self`, `Self`, `super` and `crate` have no raw form in Rust, so `r#` does not help
    // them. The list also has an invisible direction control inside a name and a byte that is not
    // UTF-8.
    for (const char* bad : {"", "1a", "a-b", "r#", "r#_", "r#self", "r#Self", "r#super", "r#crate", "\u00B7x", "\u0301",
                            "a\u202Eb", "a b", "\xFF"})
        EXPECT_FALSE(is_valid_ident(bad)) << bad;
}

TEST(Lexer, RejectsUnbalancedInput) {
    // An opening without its close, a close without its opening, a pair that does not match, and a
    // string and a comment that run to the end of the input.
    for (const char* bad : {"(a", "a)", "( ]", "\"open", "/* open"}) {
        auto lexed = lex(bad);
        EXPECT_TRUE(std::holds_alternative<LexError>(lexed)) << bad;
    }
}

// Found by fuzzing: `'''` was read as the literal `''` and a lone quote.
TEST(Lexer, RejectsEmptyCharacterLiterals) {
    // Covers plain and byte characters, and quotes in the middle of the input as well as at its
    // start.
    for (const char* bad : {"''", "'''", "b''", "x: '''a"}) {
        auto lexed = lex(bad);
        ASSERT_TRUE(std::holds_alternative<LexError>(lexed)) << bad;
        EXPECT_EQ(std::get<LexError>(lexed).message, "empty character literal") << bad;
    }
    // An escaped quote is a character, so the check for empty literals must not stop at the quote
    // after the backslash.
    EXPECT_EQ(to_text(tokens_of(R"('\'' b'\'')")), norm(R"('\'' b'\'')"));
}

// Null stands for a literal that has no plain string value: one with a suffix, a byte string, a
// number, or a string with an unknown escape. In a raw string a backslash is an ordinary
// character, and a backslash at the end of a line swallows the break and the indentation after it.
TEST(Literal, StringValues) {
    struct Case {
        const char* text;
        std::optional<std::string> value;
    } cases[] = {
        {R"("a\nb\t\"\\")", std::string("a\nb\t\"\\")},
        {R"("\u{48}\x41")", std::string("HA")},
        {"\"line \\\n    next\"", std::string("line next")},
        {R"(r#"raw "q" \n"#)", std::string("raw \"q\" \\n")},
        {R"(r" x")", std::string(" x")},
        {R"("x"suffix)", std::nullopt},
        {R"(b"bytes")", std::nullopt},
        {"5", std::nullopt},
        {R"("\q")", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(string_literal_value(c.text), c.value) << c.text;
}

TEST(Literal, MadeLiteralsEscapeWhatRustAndItsLintsRequire) {
    struct Case {
        // A `std::string` because one case contains a NUL, which would end a C string early. That
        // case gives its length, 5, and splits the literal so that C++ does not read `\01` as a
        // single octal escape.
        std::string value;
        const char* literal;
    } cases[] = {
        {"plain \u00FCn\u00EF\u03C3", "\"plain \u00FCn\u00EF\u03C3\""},
        {"quote \" and ' and \\", R"("quote \" and ' and \\")"},
        {"new\nline\ttab\rcr", R"("new\nline\ttab\rcr")"},
        {std::string("nul\0" "1", 5), R"("nul\01")"},
        {"\x01\x1F\x7F\u0085\u009F", R"("\u{1}\u{1f}\u{7f}\u{85}\u{9f}")"},  // C0, DEL, C1
        {"a\u202Ab\u202Bc\u202Cd\u202De\u202Ef", R"("a\u{202a}b\u{202b}c\u{202c}d\u{202d}e\u{202e}f")"},
        {"\u2066\u2067\u2068\u2069", R"("\u{2066}\u{2067}\u{2068}\u{2069}")"},  // isolates
        {"\u200E\u200F\u061C", R"("\u{200e}\u{200f}\u{61c}")"},                  // direction marks
        {"\u2065\u2029\u00A0\u200B", "\"\u2065\u2029\u00A0\u200B\""},           // neighbours stay
        {"\U0001F600 \U0010FFFF", "\"\U0001F600 \U0010FFFF\""},                // beyond the BMP
        {"bad \xFF byte", "\"bad \uFFFD byte\""},
    };
    for (const auto& c : cases) {
        // Checks the written form first and then reads it back, so an escape that looks right but
        // means something else would fail as well.
        EXPECT_EQ(make_string_literal(c.value), c.literal) << c.literal;
        // The value survives the round trip unchanged, except for an invalid byte: it is written
        // as U+FFFD and read back as that.
        std::string expected = c.value;
        if (c.value.find('\xFF') != std::string::npos) expected = "bad \uFFFD byte";
        EXPECT_EQ(string_literal_value(make_string_literal(c.value)), expected) << c.literal;
    }
    // Which quote needs escaping is the reverse of a string: `'` is escaped in a character literal
    // and `"` is not. Direction controls are escaped in both.
    EXPECT_EQ(make_char_literal("'"), "'\\''");
    EXPECT_EQ(make_char_literal("\""), "'\"'");
    EXPECT_EQ(make_char_literal("d"), "'d'");
    EXPECT_EQ(make_char_literal("\u202E"), "'\\u{202e}'");
    EXPECT_EQ(make_char_literal("\U0001F600"), "'\U0001F600'");
    // The content has a quote followed by `#`, which would end a string opened with a single `#`,
    // so two are used.
    EXPECT_EQ(make_raw_string_literal("say \"#hi\"#"), "r##\"say \"#hi\"#\"##");
}

TEST(Quote, HolesKeepTheirSpansAndWrittenTokensTakeTheGivenSpan) {
    TokenStream user = tokens_of("user");
    // `user` comes with a span of its own, and 77 is the span for what the template writes itself,
    // which lets the checks below tell the two apart.
    TokenStream out = quote("fn #name() { #name }", {{"name", user}}, 77);
    EXPECT_EQ(to_text(out), norm("fn user() { user }"));
    EXPECT_EQ(out[0].span, 77u);
    EXPECT_EQ(out[1].span, user[0].span);
    EXPECT_EQ(out[2].span, 77u);
    // The hole inside the braces is filled in the same way as the one at the top level.
    EXPECT_EQ(out[3].stream[0].span, user[0].span);
    // A hole that nobody fills is a mistake in the template, so it throws rather than giving an
    // error result.
    EXPECT_THROW(quote("#missing"), std::logic_error);
}

TEST(Wire, RoundTripsEveryTokenKind) {
    TokenStream t = tokens_of("#[a(b = \"c\")] r#x 'l { [ ( ) ] } :: ;");
    // Added by hand because an invisible group has no delimiters that source text could show.
    t.push_back(TokenTree::group(Delimiter::None, tokens_of("u8")));
    auto bytes = testing::encoded(t);
    std::string why;
    auto back = decode_tokens(bytes.data(), bytes.size(), why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->tokens, t);
    // Unset as long as no group lies beyond the nesting limit.
    EXPECT_FALSE(back->too_deep);
}

// The source text of an answer's runs ("" without one).
std::string runs_text(const std::vector<std::uint8_t>& bytes) {
    // A buffer with text begins with an `s` record whose header takes nine bytes. Without such a
    // record at the front there are no runs.
    if (bytes.size() < 9 || bytes[0] != 's') return "";
    // The length is stored with its lowest byte first: 4, 0, 0, 0 means four characters. The top
    // byte is widened to unsigned first, as shifting a value of 128 or more by 24 would not fit a
    // signed int.
    std::uint32_t len = bytes[5] | bytes[6] << 8 | bytes[7] << 16 | static_cast<std::uint32_t>(bytes[8]) << 24;
    return std::string(bytes.begin() + 9, bytes.begin() + 9 + len);
}

template <class... Trees>
TokenStream list(Trees... trees) {
    // Builds a stream from trees whose spans and spacing the caller sets by hand, including
    // combinations that lexing a source text would not give.
    return TokenStream{std::move(trees)...};
}

TEST(Wire, RunsOfCallSiteTokensAreTextThatLexesBackToThem) {
    // Whole streams of call-site tokens become one run of text: joint punctuation,
    // lifetimes, raw identifiers, literals with suffixes and escapes.
    for (const char* source : {
             "::vexa::Parser a => b &'a str fn f<'b>() -> &'b [Self] r#type x ..= y #[doc = \"d\"] $crate a / b",
             "1u8 2.5f64 1e-3 0x1F 1_000usize \"s\\\"q\" b\"x\" 'c' '\\'' b'c' r#\"raw \" q\"# br\"y\" { [ ( ) ] }",
         }) {
        // Goes through `lex` directly and asserts that it worked before the tokens are used.
        auto lexed = lex(source);
        ASSERT_TRUE(std::holds_alternative<TokenStream>(lexed)) << source;
        const TokenStream& tokens = std::get<TokenStream>(lexed);
        std::string why;
        auto bytes = encode_tokens(tokens, why, Runs::Text);
        ASSERT_TRUE(bytes) << why;
        std::string text = runs_text(*bytes);
        // Nine header bytes, the text and five more bytes for one run that covers the whole
        // stream. A token kept as a record of its own would make the buffer longer.
        EXPECT_EQ(bytes->size(), 9 + text.size() + 5) << "one run for " << source;
        auto back = decode_tokens(bytes->data(), bytes->size(), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->tokens, tokens) << text;
    }

    // What the text cannot show stays a record, and the runs around it are kept.
    auto p = [](char c, Spacing s, SpanId span = kCallSite) { return TokenTree::punct(c, s, span); };
    // The span defaults to the call site, like that of `p`. Giving another number is how a case
    // keeps a token out of the text.
    auto id = [](const char* name, SpanId span = kCallSite) { return TokenTree::ident(name, span); };
    const Spacing J = Spacing::Joint, A = Spacing::Alone;
    const std::pair<TokenStream, std::string> cases[] = {
        {list(TokenTree::literal("-1"), TokenTree::literal("c\"x\""), TokenTree::literal("\"a\"suffix")), ""},
        {list(id("a"), p(':', J)), "a "},                       // joint, with nothing after it
        {list(p(':', J), p(':', J), id("x", 3)), ""},            // the joint chain ends on another span
        {list(p('\'', A), id("a")), "a "},                      // a lone quote
        {list(p('\'', J), id("r#a")), "r#a "},                  // a raw lifetime
        {list(TokenTree::group(Delimiter::None, list(id("u8"))), id("x")), "u8 x "},
        {list(id("a", 5), id("b")), "b "},
        {list(p('/', J), p('/', A)), "/ "},                      // would open a comment
        {list(p('#', J), p('#', A), id("x")), "# x "},
        {list(TokenTree::group(Delimiter::Parenthesis, list(id("a"), id("b", 3))), id("c")), "a c "},
        {list(id("\u00e9t\u00e9")), ""},                         // not ASCII
    };
    // The expected text is that of all runs together, with a space after each token. In the case
    // with parentheses, `a` is text, `b` has a span of its own and `c` follows the group, which
    // gives `a c `.
    for (const auto& [tokens, text] : cases) {
        std::string why;
        auto bytes = encode_tokens(tokens, why, Runs::Text);
        ASSERT_TRUE(bytes) << why;
        EXPECT_EQ(runs_text(*bytes), text);
        auto back = decode_tokens(bytes->data(), bytes->size(), why);
        ASSERT_TRUE(back) << why;
        // Whatever mix of text and records was chosen, decoding has to give back the same trees.
        EXPECT_EQ(back->tokens, tokens) << text;
    }
}

TEST(Wire, RejectsRunsThatDoNotMatchTheirText) {
    std::string why;
    // The text `a b ` has four characters, so it ends 13 bytes into the buffer. The changes below
    // rely on that and on the last byte belonging to the run's count.
    auto bytes = *encode_tokens(list(TokenTree::ident("a"), TokenTree::ident("b")), why, Runs::Text);
    EXPECT_EQ(runs_text(bytes), "a b ");
    bytes.back() = 3;  // a run of three trees from a text of two
    EXPECT_FALSE(decode_tokens(bytes.data(), bytes.size(), why));
    bytes.back() = 1;  // a tree of the text left over
    EXPECT_FALSE(decode_tokens(bytes.data(), bytes.size(), why));
    bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + 13);  // a second text
    EXPECT_FALSE(decode_tokens(bytes.data(), bytes.size(), why));
}

TEST(Wire, RefusesToEncodeAnIdentifierTheCompilerWouldRefuse) {
    std::string why;
    // The bad identifier sits inside a group, so the check has to go down into nested streams.
    EXPECT_FALSE(encode_tokens(ts(TokenTree::group(Delimiter::Brace, ts(TokenTree::ident("a-b")))), why));
    // The message names the identifier, so whoever wrote the generating code can find it.
    EXPECT_EQ(why, "invalid identifier `a-b`");
    EXPECT_TRUE(encode_tokens(tokens_of("q\u0301x r#type"), why));
}

// `depth` parentheses around `inner`; the one at nesting level k (0 outermost) has span 1000 + k.
TokenStream nested_parens(int depth, TokenStream inner) {
    // Works from the inside out: the first group made is the innermost, with level `depth - 1`,
    // and the last one is level 0. A depth of 0 returns `inner` as it is.
    for (int level = depth - 1; level >= 0; --level)
        inner = ts(TokenTree::group(Delimiter::Parenthesis, std::move(inner), 1000 + level));
    return inner;
}

// Counts groups on the deepest path. A stream without groups has depth 0, and an empty group still
// counts as 1.
int depth_of(const TokenStream& tokens) {
    int deepest = 0;
    for (const TokenTree& t : tokens)
        if (t.is_group()) deepest = std::max(deepest, 1 + depth_of(t.stream));
    return deepest;
}

TEST(Wire, GroupsBeyondTheNestingLimitAreDecodedEmptyAndReported) {
    // The 40 extra levels and the `[y]` at the bottom all lie beyond the limit. `after` follows at
    // the top level and must still be read, which shows that the decoder finds its way past what
    // it skips.
    TokenStream deep = nested_parens(kMaxNesting + 40, tokens_of("x [y] z"));
    deep.push_back(TokenTree::ident("after", 7));
    auto bytes = testing::encoded(deep);
    std::string why;
    auto back = decode_tokens(bytes.data(), bytes.size(), why);
    ASSERT_TRUE(back.has_value()) << why;
    // The groups at levels 0 to `kMaxNesting - 1` are kept whole. The one at level `kMaxNesting`
    // is kept but emptied, which makes one level more than the limit.
    EXPECT_EQ(depth_of(back->tokens), kMaxNesting + 1);  // the group beyond the limit, empty
    EXPECT_EQ(back->too_deep, SpanId(1000 + kMaxNesting));  // the outermost group beyond the limit
    EXPECT_TRUE(back->tokens.back().is_ident("after"));

    // Exactly as many levels as allowed, so nothing is reported.
    auto at_limit = testing::encoded(nested_parens(kMaxNesting, {}));
    EXPECT_FALSE(decode_tokens(at_limit.data(), at_limit.size(), why)->too_deep);
    // A skipped group is still checked.
    bytes.resize(bytes.size() - 30);
    EXPECT_FALSE(decode_tokens(bytes.data(), bytes.size(), why).has_value());
}

TEST(Lexer, DelimitersBeyondTheNestingLimitAreAnError) {
    // As many brackets as the limit allows, which must still lex.
    std::string ok_depth(kMaxNesting, '[');
    ok_depth += std::string(kMaxNesting, ']');
    EXPECT_TRUE(std::holds_alternative<TokenStream>(lex(ok_depth)));
    std::string too_deep = "a " + std::string(kMaxNesting + 1, '{') + std::string(kMaxNesting + 1, '}');
    auto lexed = lex(too_deep);
    ASSERT_TRUE(std::holds_alternative<LexError>(lexed));
    EXPECT_EQ(std::get<LexError>(lexed).message, "delimiters nested too deeply");
    // The error is placed at the first delimiter too many. Two characters, `a` and a space, come
    // first, then `kMaxNesting` braces that are allowed, so the offending one has index `2 +
    // kMaxNesting`.
    EXPECT_EQ(std::get<LexError>(lexed).offset, 2u + kMaxNesting);
}

TEST(Wire, RejectsCorruptBuffers) {
    auto good = testing::encoded(tokens_of("( a )"));
    std::string why;
    // The buffer holds a single group, so a shorter prefix has lost at least part of the group's
    // end and cannot be complete.
    for (std::size_t cut = 1; cut < good.size(); ++cut)
        EXPECT_FALSE(decode_tokens(good.data(), cut, why).has_value()) << "cut at " << cut;
    std::vector<std::uint8_t> bad_tag = {'z', 0, 0, 0, 0};
    EXPECT_FALSE(decode_tokens(bad_tag.data(), bad_tag.size(), why).has_value());
    // An identifier record that claims a length of 0xffffffff with one byte left. The length has
    // to be checked against what remains before anything is read.
    std::vector<std::uint8_t> huge_len = {'i', 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 'a'};
    EXPECT_FALSE(decode_tokens(huge_len.data(), huge_len.size(), why).has_value());
    // An end record when no group is open.
    std::vector<std::uint8_t> stray_close = {'e', 0, 0, 0, 0};
    EXPECT_FALSE(decode_tokens(stray_close.data(), stray_close.size(), why).has_value());
}

TEST(CompileError, StartAndEndSpans) {
    // The error covers a range from span 3 to span 9, and the message holds a quote and a line
    // break that must be escaped in the literal.
    TokenStream out = compile_error_tokens(DeriveError{"bad \"x\"\nmore", Span(3, 9)});
    EXPECT_EQ(to_text(out), norm("::core::compile_error! { \"bad \\\"x\\\"\\nmore\" }"));
    ASSERT_EQ(out.size(), 8u);  // `::` is two joined `:` tokens
    // The path and the `!` take the start of the range, the braces and the message its end. The
    // compiler then marks everything between the two, although a token has just one span here.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i].span, 3u);
    EXPECT_TRUE(out[0].is_joint_punct(':'));
    EXPECT_EQ(out[7].span, 9u);
    EXPECT_EQ(out[7].stream[0].span, 9u);
}

TEST(ParseItem, StructShapesAndVisibility) {
    // Has a visibility with a path in it, two closing angle brackets in a row and a trailing
    // comma, which must not count as a third field.
    InputItem named = item_of("#[derive(X)] pub(crate) struct S { pub a: u8, pub(in crate::m) b: Vec<Option<T>>, }");
    EXPECT_EQ(named.ident.text, "S");
    EXPECT_EQ(named.fields.shape, FieldsShape::Named);
    ASSERT_EQ(named.fields.fields.size(), 2u);
    EXPECT_EQ(to_text(named.fields.fields[1].ty.tokens), norm("Vec<Option<T>>"));
    EXPECT_EQ(named.attrs[0].single_ident(), "derive");

    // `gen` is a keyword in newer Rust editions but is accepted as a field name here.
    EXPECT_EQ(item_of("struct G { gen: u8, r#type: u8 }").fields.fields[0].ident->text, "gen");

    // In a tuple struct the `where` clause comes after the fields, and the `;` that ends the
    // definition is not part of it. The type `(A, B)` is one field in spite of its comma.
    InputItem tuple = item_of("struct T(pub u8, (A, B)) where A: Clone;");
    EXPECT_EQ(tuple.fields.shape, FieldsShape::Unnamed);
    EXPECT_EQ(to_text(tuple.generics.where_clause), norm("where A: Clone"));
    EXPECT_EQ(item_of("struct U;").fields.shape, FieldsShape::Unit);
    EXPECT_EQ(item_of("union W { a: u8, b: f32 }").body, BodyKind::Union);
}

TEST(ParseItem, EnumVariantsWithDiscriminantsAndAttributes) {
    InputItem e = item_of(R"(
        enum E {
            /// doc
            #[value(alias = "x")] A = 1 + 2,
            B(u8, String),
            C { x: HashMap<K, V> } = f(1, 2),
            D,
        })");
    ASSERT_EQ(e.variants.size(), 4u);
    // The doc comment counts as an attribute, so there are two.
    EXPECT_EQ(e.variants[0].attrs.size(), 2u);
    EXPECT_EQ(to_text(e.variants[0].discriminant), norm("1 + 2"));
    EXPECT_EQ(e.variants[1].fields.fields.size(), 2u);
    EXPECT_EQ(to_text(e.variants[2].fields.fields[0].ty.tokens), norm("HashMap<K, V>"));
    // The comma inside the call's parentheses does not end the variant, nor does the one in
    // `HashMap<K, V>` end the field.
    EXPECT_EQ(to_text(e.variants[2].discriminant), norm("f(1, 2)"));
    EXPECT_EQ(e.variants[3].fields.shape, FieldsShape::Unit);
}

TEST(ParseItem, GenericsSplitForImpl) {
    InputItem g = item_of(
        "struct S<'a, 'b: 'a, #[attr] T: Iterator<Item = (u8, u8)> + 'a = Vec<u8>, F: Fn(u8) -> u8, const N: usize = 3>"
        " where for<'c> F: Fn(&'c u8) -> bool, T: Clone { x: &'a T }");
    // An impl header may not repeat defaults, so `= Vec<u8>` and `= 3` are dropped, while bounds
    // stay, including the `Item = …` inside one. The type arguments are just the names: `const N:
    // usize = 3` becomes `N`.
    SplitGenerics s = g.split_for_impl();
    EXPECT_EQ(to_text(s.impl_generics),
              norm("<'a, 'b: 'a, #[attr] T: Iterator<Item = (u8, u8)> + 'a, F: Fn(u8) -> u8, const N: usize>"));
    EXPECT_EQ(to_text(s.type_generics), norm("<'a, 'b, T, F, N>"));
    EXPECT_EQ(to_text(s.where_clause), norm("where for<'c> F: Fn(&'c u8) -> bool, T: Clone"));
    // Without parameters the list is empty rather than `<>`.
    EXPECT_TRUE(item_of("struct P;").split_for_impl().impl_generics.empty());
}

TEST(ParseItem, ConstGenericArguments) {
    InputItem s = item_of("struct S { a: Flag<true>, b: Grid<false, -1, { N + 1 }, 'x', 3>, c: Option<Flag<N>> }");
    // Commas between generic arguments do not separate fields, whether the arguments are literals,
    // a negative number or a block.
    ASSERT_EQ(s.fields.fields.size(), 3u);
    EXPECT_EQ(to_text(s.fields.fields[1].ty.tokens), norm("Grid<false, -1, { N + 1 }, 'x', 3>"));
    EXPECT_EQ(from_syn_ty(s.fields.fields[2].ty).get(), Ty::Option);
}

TEST(ParseItem, EqualsSignsJoinedToWhatFollows) {
    // Without spaces, the `=` forms a joint pair with the `&` after it. The parser still has to
    // see the end of the name `Item` and the start of a type.
    InputItem bound = item_of("enum E { A(Box<dyn Iterator<Item=&'static str>>) }");
    ASSERT_EQ(bound.variants.size(), 1u);
    EXPECT_EQ(to_text(bound.variants[0].fields.fields[0].ty.tokens), norm("Box<dyn Iterator<Item = &'static str>>"));
    // Here `=` is joined to the `<` that opens the default, and in the second parameter it follows
    // the `>` that closes the bound. Both have to be recognised as the start of a default.
    InputItem defaults = item_of("struct S<T: Clone=<u8 as Add>::Output, U: Into<u8>=u8>(T, U);");
    EXPECT_EQ(to_text(defaults.split_for_impl().impl_generics), norm("<T: Clone, U: Into<u8>>"));
}

TEST(ParseItem, TypesNestedBeyondReasonAreRefusedNotOverflowed) {
    // `a: <outer><open>…<open>u8<close>…<close><outer close>`
    auto nested = [](std::string_view open, std::string_view close, int depth) {
        // Angle brackets and prefixes such as `&mut` are not delimiters to the lexer, so its own
        // nesting limit does not apply and the depth reaches the type parser.
        std::string ty;
        for (int i = 0; i < depth; ++i) ty += open;
        ty += "u8";
        for (int i = 0; i < depth; ++i) ty += close;
        return tokens_of("struct S { a: X<" + ty + "> }");
    };
    EXPECT_TRUE(parse_item(nested("A<", ">", 100)).ok());
    // One case for each way a type can contain another: generic arguments, references, pointers,
    // return types, bounds on an associated type and qualified paths. An unlimited parser would
    // recurse once per level in each of them.
    struct Case {
        const char* open;
        const char* close;
    } cases[] = {{"A<", ">"}, {"&mut ", ""}, {"*const ", ""}, {"fn() -> ", ""}, {"Y: Z<", ">"}, {"<A as B<", ">>::C"}};
    for (const auto& c : cases) {
        auto r = parse_item(nested(c.open, c.close, 1000));
        ASSERT_FALSE(r.ok()) << c.open;
        EXPECT_EQ(r.error().message, "type nested too deeply") << c.open;
    }
}

// A `$x` fragment as `macro_rules!` hands it over: in an invisible group.
TokenStream fragment(std::string_view source) { return ts(TokenTree::group(Delimiter::None, tokens_of(source))); }

TEST(ParseItem, MacroFragmentsAreReadThroughTheirInvisibleGroups) {
    TokenStream meta = fragment("command(name = \"x\")"), path = fragment("arg"), entry = fragment("long = \"n\"");
    // The empty fragment is what a `vis` matcher gives when the macro's user wrote no visibility.
    TokenStream vis = fragment("pub(crate)"), no_vis = fragment(""), life = fragment("'l"), bound = fragment("Clone");
    TokenStream tokens = quote(R"(
        #[#meta] #vis struct S<#life, T: #bound + #life> {
            #[#path(short, #entry)] #vis a: &#life T,
            #[#meta] #no_vis b: Box<dyn #bound + #life>,
            c: Cow<#life, str>,
        })",
        {{"meta", meta}, {"path", path}, {"entry", entry}, {"vis", vis}, {"no_vis", no_vis}, {"life", life},
         {"bound", bound}});
    // Every fragment sits in a group that the parser has to look through: in attribute names and
    // entries, visibilities, lifetimes and bounds.
    auto parsed = parse_item(tokens);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const InputItem& item = parsed.value();
    EXPECT_EQ(item.attrs[0].single_ident(), "command");
    EXPECT_EQ(to_text(item.attrs[0].args), norm("name = \"x\""));
    EXPECT_EQ(to_text(item.vis), norm("pub(crate)"));
    ASSERT_EQ(item.generics.params.size(), 2u);
    EXPECT_EQ(item.generics.params[0].kind, GenericParam::Kind::Lifetime);
    // The lifetime was wrapped in a group, yet it appears as a plain parameter.
    EXPECT_EQ(to_text(item.split_for_impl().type_generics), norm("<'l, T>"));
    ASSERT_EQ(item.fields.fields.size(), 3u);
    const InputField& a = item.fields.fields[0];
    EXPECT_EQ(to_text(a.vis), norm("pub(crate)"));
    EXPECT_EQ(to_text(a.ty.tokens), norm("&'l T"));
    auto entries = VexaAttr::parse_all(a.attrs);
    ASSERT_TRUE(entries.ok()) << entries.error().message;
    // `short` is written directly and `long = "n"` comes from a fragment; both count as entries of
    // the same list.
    ASSERT_EQ(entries.value().size(), 2u);
    EXPECT_EQ(entries.value()[1].name.text, "long");
    EXPECT_EQ(to_text(entries.value()[1].value->expr), norm("\"n\""));
    // The empty visibility group in front of `b` is passed over, so the name is still found.
    EXPECT_EQ(item.fields.fields[1].ident->text, "b");
    EXPECT_EQ(from_syn_ty(item.fields.fields[2].ty).get(), Ty::Other);

    auto empty_vis = parse_item(quote("#vis struct T(#vis u8, #ty);", {{"vis", no_vis}, {"ty", fragment("u16")}}));
    ASSERT_TRUE(empty_vis.ok()) << empty_vis.error().message;
    EXPECT_EQ(empty_vis.value().fields.fields.size(), 2u);
    EXPECT_EQ(empty_vis.value().fields.fields[1].ty.kind, InputType::Kind::Group);  // a type is no visibility
}

// Only the messages are compared. Each definition lacks or misplaces one thing, and the message
// tells what the parser was looking for at that moment: `struct S(u8)` is complete up to its `;`,
// for example.
TEST(ParseItem, MalformedDefinitionsFailAtTheOffendingToken) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"fn f() {}", "expected `struct`, `enum` or `union`"},
        {"struct { a: u8 }", "expected identifier"},
        {"struct S { a u8 }", "expected `:`"},
        {"struct S { a: }", "expected type"},
        {"enum E { A B }", "expected `,`"},
        {"struct S<T { }", "expected `,` or `>`"},
        {"struct S(u8)", "expected `;`"},
        {"#![inner] struct S;", "inner attributes are not allowed here"},
    };
    for (const auto& c : cases) {
        auto r = parse_item(tokens_of(c.source));
        ASSERT_FALSE(r.ok()) << c.source;
        EXPECT_EQ(r.error().message, c.message) << c.source;
    }
}

// A comma ends the expression only when it separates arguments. In `Foo::<A, B>` and `as Vec<…>`
// the angle bracket opens a list, while in `a < b, c > d` it compares, so that expression ends at
// `a < b`. Commas between a closure's bars belong to its parameters.
TEST(ParseExpr, EndsAtTopLevelComma) {
    struct Case {
        const char* source;
        const char* first;
    } cases[] = {
        {"a + b, c", "a + b"},
        {"Foo::<A, B>::new(), x", "Foo::<A, B>::new()"},
        {"x as Vec<(u8, u8)>, y", "x as Vec<(u8, u8)>"},
        {"|a, b| a + b, z", "|a, b| a + b"},
        {"move || 1, z", "move || 1"},
        {"<T as Tr<A, B>>::f(), z", "<T as Tr<A, B>>::f()"},
        {"concat!(\"a\", \"b\")", "concat!(\"a\", \"b\")"},
        {"a < b, c > d", "a < b"},
        {"1 << 3, x", "1 << 3"},
        {"a <= b && c, x", "a <= b && c"},
        {"x.0?.y, z", "x.0?.y"},
        {"|s: &str| -> Result<u8, String> { f(s) }, z", "|s: &str| -> Result<u8, String> { f(s) }"},
    };
    for (const auto& c : cases) {
        TokenStream t = tokens_of(c.source);
        // The cursor reads from `t`, so the stream is kept in a variable for as long as the cursor
        // is in use.
        Cursor cur(t);
        auto e = parse_expr(cur);
        ASSERT_TRUE(e.ok()) << c.source;
        EXPECT_EQ(to_text(e.value()), norm(c.first)) << c.source;
    }
}

// When the definition does not parse, the whole output is the one `compile_error!`. No partial
// impl comes with it that could cause further errors.
TEST(Entry, MalformedDefinitionYieldsOnlyTheParserError) {
    TokenStream out = expand(DeriveKind::ValueEnum, tokens_of("enum E { A B }"));
    EXPECT_EQ(to_text(out), norm("::core::compile_error! { \"expected `,`\" }"));
}

}  // namespace
}  // namespace vexa
