// The expression reader behind attribute values: every form must come back as one
// value with its tokens intact, every malformed value must fail at its own token.
#include <gtest/gtest.h>

#include <string>

#include "attr.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;
using testing::tokens_of;
using testing::underlined;

// Puts the attribute on a dummy struct and parses all entries of it. Tests that look up a span
// must append the same ` struct S;` to their source, so that the text matches what was parsed.
Result<std::vector<VexaAttr>> entries_in(const std::string& attr) {
    InputItem item = item_of(attr + " struct S;");
    return VexaAttr::parse_all(item.attrs);
}

// Values that must be accepted, shared by the two tests below, which put each one before a comma
// in a different setting. A form added here must therefore be one complete expression that
// contains no bare comma outside brackets, closure bars or generic arguments. Several rows are
// chosen for tokens that could end the value too early: the commas in `|a, b|` and `f::<u8, 3>()`,
// the `>` signs of `Vec<Vec<_>>`, or a block statement followed by an operator, as in `{ async { 1
// } == x }`.
const char* const kForms[] = {
    // Literals.
    R"("text")", R"(r#"raw "quoted""#)", R"(b"bytes")", R"(br"raw bytes")", R"(c"c string")", "'c'", "b'x'",
    "1u8", "1_000i64", "2.5e-3f64", "0xffu32", "-1", "true",
    // Paths.
    "NAME", "a::b::C", "::std::u8::MAX", "Vec::<u8>::new()", "<T as Default>::default()", "<Vec<u8>>::new()",
    "Self::X", "crate::x::Y", "f::<u8, 3>()", "Foo::<{ N + 1 }>::new()", "r#type",
    // Calls, methods, fields, indexing, `?`, `.await`.
    R"(f(1, "a"))", "x.y.z", "x.0.1", "x.0?.y", "s.len()", "it.collect::<Vec<_>>()", "a[0]", "a[1..]", "f()?",
    "fut.await", "f(1,)(2)",
    // Prefix operators.
    "-x", "!flag", "*r", "&x", "&mut x", "&&x", "&raw const x", "- - x",
    // Binary operators and casts.
    "1 + 2 * 3", "a - b / c % d", "1 << 3 | 4 >> 1", "a & b ^ c", "a == b && c != d || !e", "a <= b", "a >= b",
    "a < b", "x = 5", "x += 1", "x <<= 2", "x as u8", "x as u8 + 1", "-x as i64 * 2", "&x as *const u8",
    "x as Vec<(u8, u8)>", "a as u8 as u16",
    // Ranges, all six forms, and a range end taken from a method call.
    "..", "1..", "..5", "1..5", "..=5", "1..=5", "'a'..='z'", "a.len()..", "0..n.len()",
    // Closures.
    "|s| s.len()", "|s: &str| -> Result<u8, String> { s.parse().map_err(|e| format!(\"{e}\")) }",
    "move || 1", "|a, b| a + b", "|(a, b): (u8, u8)| a", "|_| ()", "|&x| x", "|Point { x, .. }| x",
    "async move || 1", "|x| |y| x + y", "|#[allow(unused)] x: u8,| x",
    // Blocks.
    "{ 1 }", "unsafe { f() }", "'a: { break 'a 1 }", "{ let x = 1; x + 1 }", "{ let v: Vec<u8> = vec![]; v }",
    "{ fn f() -> u8 { 1 } f() }", "{ #![allow(unused)] if a { 1 } else { 2 } }",
    "{ let Some(x) = o else { return 0 }; x }", "{ struct P(u8); use std::fmt; P(1).0 }", "{ ; }",
    "{ if a { b() } c }", "{ match x {} .len() + 1 }", "{ macro_rules! m { () => {} } m!() }",
    "{ async move { 1 } }", "{ unsafe { f() } }", "{ unsafe fn g() {} const N: u8 = 1; N }",
    "{ async { 1 } == x }", "match x { _ => async {}, }", "&..1", "-..n", "|x| -> u8 { x } + 1",
    // Control flow.
    "if a { 1 } else { 2 }", "if let Some(x) = y { x } else { 0 }", "if let Some(x) = a && x > 1 { x } else { 0 }",
    "if x == Y { 1 } else if z { 2 } else { 3 }", "if (P { a: 1 }).a == 1 { 1 } else { 0 }",
    R"(match x { 0 => "zero", 1 | 2 => "small", 3..=9 => "digit", n if n < 0 => "neg", _ => { "big" } })",
    "match s { Some(Point { x, y: 0, .. }) => x, Some(ref mut p @ Point { .. }) => 1, None => 2 }",
    "match t { (a, .., b) => a, [first, rest @ ..] => first, &E::A(-1..=1) => 0, }",
    "match c { 'a'..='z' | 'A'..='Z' => 1, 0.. => 2, ..=-1 => 3, <T as Tr>::C => 4, m!() => 5 }",
    "loop { break 5 }", "while let Some(x) = it.next() { n += x }", "for i in 0..n { s += i }",
    "for (i, x) in v.iter().enumerate() {}", "'outer: for x in v { continue 'outer; }", "while x < Y {}",
    "for i in 0.. { break }",
    // Arrays, tuples, parentheses.
    "[1, 2, 3]", "[0; 4]", "[]", "[a, b,]", "()", "(1,)", "(1, \"a\")", "(a + b) * c",
    // Struct literals.
    "Point { x: 1, y }", "Config { verbose: true, ..Default::default() }", "S { 0: 1 }", "Self {}",
    "a::B::<u8> { c: 1 }", "P { #[allow(unused)] x: 1 }",
    // Macro invocations with each delimiter, async and const blocks.
    "vec![1, 2]", R"(format!("{}-{}", a, b))", "m! { x y }", R"(concat!("a", "b"))", R"(env!("HOME").len())",
    "async { 1 }", "async move { x }", "const { 1 + 2 }"
};

// The entry after the form is the real check on length. If the reader stopped early, the comma
// would not be found where it is expected, and if it ran on, `required` would be swallowed. The
// text comparison then shows that no token was lost or changed.
TEST(ExprForms, EachFormIsOneValueBeforeTheNextEntry) {
    for (const char* form : kForms) {
        auto r = entries_in(std::string("#[arg(long = ") + form + ", required = true)]");
        // Later lines read entries by index, so a failed parse has to end the test here, with the
        // form in the message.
        ASSERT_TRUE(r.ok()) << form << ": " << r.error().message;
        ASSERT_EQ(r.value().size(), 2u) << form;
        EXPECT_EQ(to_text(r.value()[0].value->expr), norm(form)) << form;
        EXPECT_EQ(r.value()[1].name.text, "required") << form;
    }
}

// Inside a call the reader is bounded by the argument list instead of the attribute list. The
// extra `1` plays the part that `required` plays above: exactly two arguments must come back, the
// first being the whole form.
TEST(ExprForms, EachFormIsOneCallArgument) {
    for (const char* form : kForms) {
        auto r = entries_in(std::string("#[arg(long(") + form + ", 1), short)]");
        ASSERT_TRUE(r.ok()) << form << ": " << r.error().message;
        ASSERT_EQ(r.value().size(), 2u) << form;
        ASSERT_EQ(r.value()[0].value->args.size(), 2u) << form;
        EXPECT_EQ(to_text(r.value()[0].value->args[0]), norm(form)) << form;
    }
}

TEST(ExprForms, RangesAndOperatorsWrittenAgainstACommaEndTheValue) {
    // The lexer joins `..` and `?` to the comma; the comma still separates the entries.
    auto r = entries_in("#[arg(long, num_args = 1.., required = true, a = x?, b = ..=9, c = 0..,)]");
    ASSERT_TRUE(r.ok()) << r.error().message;
    auto& e = r.value();
    // The entries are `long`, `num_args`, `required`, `a`, `b` and `c`. The final comma touches
    // `0..` and must neither join the range nor open a seventh entry.
    ASSERT_EQ(e.size(), 6u);
    // Text output puts a space between punctuation tokens, so a range reads as `. .` here. What
    // matters is that no comma follows it.
    EXPECT_EQ(to_text(e[1].value->expr), "1 . .");
    EXPECT_EQ(e[2].name.text, "required");
    EXPECT_EQ(to_text(e[3].value->expr), "x ?");
    EXPECT_EQ(to_text(e[4].value->expr), ". . = 9");
    EXPECT_EQ(to_text(e[5].value->expr), "0 . .");
}

// Makes a group without visible delimiters, which is how a macro variable holding an expression
// arrives.
TokenTree invisible(const char* source) { return TokenTree::group(Delimiter::None, tokens_of(source)); }

// `$e * 2`, `$e.len()`, `-$e`, `[$e]`, `f($e, 1)` and `$e..` with `$e` an expression `a + b`.
TEST(ExprForms, InvisibleGroupsFromMacroVariablesAreOperands) {
    // The group must act as one operand whatever its contents. Read as loose tokens, `a + b`
    // followed by `* 2` would turn into `a + (b * 2)`.
    struct Case {
        const char* before;
        const char* after;
        const char* value;  // as the output writes it: an operand of an operator in parentheses
    } cases[] = {
        {"", "* 2", "(a + b) * 2"},
        {"", ".len()", "(a + b).len()"},
        {"-", "", "-(a + b)"},
        {"2 *", "", "2 * (a + b)"},
        {"", "..", "(a + b).."},
        {"", "as u8", "(a + b) as u8"},
        {"", "", "a + b"},
        {"x =", "", "x = a + b"},
        {"[", "]", "[a + b]"},
        {"f(", ", 1)", "f(a + b, 1)"},
    };
    for (const auto& k : cases) {
        // The group is spliced in where `@` stands, inside brackets or a call when they open there.
        TokenStream tokens = tokens_of(std::string(k.before) + " @ " + k.after + " , rest");
        // A lambda cannot call itself by name, so it receives itself as `self`. After replacing an
        // `@` it also enters the new group, which holds no further `@`, so the descent ends there.
        // Nested levels matter for the rows `[@]` and `f(@, 1)`, where the mark lies inside a
        // group.
        auto splice = [](TokenStream& level, auto& self) -> void {
            for (TokenTree& t : level) {
                if (t.is_punct('@')) t = invisible("a + b");
                if (t.is_group()) self(t.stream, self);
            }
        };
        splice(tokens, splice);
        Cursor c(tokens);
        auto e = parse_expr(c);
        ASSERT_TRUE(e.ok()) << k.value << ": " << e.error().message;
        // Parentheses are added only where an operator, cast, range or method call takes the group
        // as its operand. As the right side of `=`, as an array element, as a call argument or on
        // its own it stays bare, since nothing there could regroup it.
        EXPECT_EQ(to_text(e.value()), norm(k.value)) << k.value;
        // The reader must stop in front of the comma and leave it, and the `rest` after it, to the
        // caller.
        EXPECT_TRUE(c.peek_punct(',')) << k.value;
    }
    TokenStream alone;
    alone.push_back(invisible("a + b"));
    Cursor c(alone);
    // Printed text cannot tell a bare `a + b` from a grouped one, so the token itself is
    // inspected: a lone group is handed back as it came.
    EXPECT_TRUE(parse_expr(c).value().front().is_group(Delimiter::None));

    TokenStream arm = tokens_of("match v { _ => 1 }");
    // The last token of the match is its brace group, whose contents begin with `_`. The group
    // goes in front of it, and index 1 is then the old `_`, which is removed. The arm now has an
    // invisible group holding `Some(_) | None` as its whole pattern.
    arm.back().stream.insert(arm.back().stream.begin(), invisible("Some(_) | None"));
    arm.back().stream.erase(arm.back().stream.begin() + 1);  // the `_` the group stands for
    Cursor c3(arm);
    EXPECT_TRUE(parse_expr(c3).ok());
    EXPECT_TRUE(c3.at_end());
}

// Where the error lands depends on how far the reader got. With no value at all it is the `=`;
// with an operand missing after an operator it is that operator; with something left over after a
// complete value it is the first token left over. So `1..2..3` is read as `1..2` and fails at the
// next `.`, because ranges do not chain. `Vec<u8>::new()` without `::` before the `<` reads as two
// comparisons and fails at the `>`. In an `if` condition `B {` opens the body rather than a struct
// literal, so the `:` inside it is the surprise.
TEST(ExprForms, MalformedValuesFailAtTheirToken) {
    struct Case {
        const char* attr;
        const char* message;
        const char* underline;
    } cases[] = {
        {"#[arg(short = 'c' long)]", "expected `,`", "long"},
        {R"(#[arg(help = "a" "b")])", "expected `,`", R"("b")"},
        {R"(#[arg(long("a" "b"))])", "expected `,`", R"("b")"},
        {"#[arg(long = 1 +)]", "expected expression after `+`", "+"},
        {"#[arg(long = ;)]", "expected `string literal` or `expression` after `=`", "="},
        {R"(#[arg(long = => "x")])", "expected `string literal` or `expression` after `=`", "="},
        {"#[arg(long = let x = 1)]", "expected `string literal` or `expression` after `=`", "="},
        {"#[arg(long = a &&)]", "expected expression after `&&`", "&&"},
        {"#[arg(long = 1..=)]", "expected expression after `..=`", "..="},
        {"#[arg(long = -)]", "expected expression after `-`", "-"},
        {"#[arg(long = a < b < c)]", "comparison operators cannot be chained", "<"},
        {"#[arg(long = Vec<u8>::new())]", "comparison operators cannot be chained", ">"},
        {"#[arg(long = 1..2..3)]", "expected `,`", "."},
        {"#[arg(long = 1.. = x)]", "expected `,`", "="},
        {"#[arg(long = a <-1, b = a < -1)]", "expected `,`", "<"},
        {"#[arg(long = { let A | B = x; })]", "`let` bindings require top-level or-patterns in parentheses", "|"},
        {"#[arg(long = x as u8?)]", "cast cannot be followed by `?`", "?"},
        {"#[arg(long = x as T.f)]", "cast cannot be followed by a field access or method call", "."},
        {"#[arg(long = match x { _ => async {} _ => 1 })]", "expected `,`", "_"},
        {"#[arg(long = _)]", "expected `string literal` or `expression` after `=`", "="},
        {"#[arg(long = f(1 2))]", "expected `,`", "2"},
        {"#[arg(long = f(struct))]", "expected expression, found keyword `struct`", "struct"},
        {"#[arg(long = x struct)]", "expected `,`", "struct"},
        {"#[arg(long = x.)]", "expected field name or tuple index after `.`", "."},
        {"#[arg(long = x.1e3)]", "expected field name or tuple index", "1e3"},
        {"#[arg(long = x as)]", "expected type after `as`", "as"},
        {"#[arg(long = x as 5)]", "expected type", "5"},
        {"#[arg(long = |x x| 1)]", "expected `,` or `|`", "x"},
        {"#[arg(long = |x|)]", "expected expression after `|`", "|"},
        {"#[arg(long = |x| -> u8 x)]", "expected `{`", "x"},
        {"#[arg(long = if a { 1 } else)]", "expected `{` after `else`", "else"},
        {"#[arg(long = if a == B { x: 1 } { 2 })]", "expected `;`", ":"},
        {"#[arg(long = match x { 1 => a b })]", "expected `,`", "b"},
        {"#[arg(long = match x { 1 a })]", "expected `=>`", "a"},
        {"#[arg(long = match x { 1 | => a })]", "expected pattern", "="},
        {"#[arg(long = for x on y {})]", "expected `in`", "on"},
        {"#[arg(long = Foo { a: 1 b })]", "expected `,`", "b"},
        {"#[arg(long = Foo { ..base, a })]", "expected `}`", ","},
        {"#[arg(long = [1; 2; 3])]", "expected `]`", ";"},
        {"#[arg(long = [1 2])]", "expected `,` or `;`", "2"},
        {"#[arg(long = (1 2))]", "expected `,`", "2"},
        {"#[arg(long = a[1 2])]", "expected `]`", "2"},
        {"#[arg(long = a[])]", "expected expression", "[ ]"},
        {"#[arg(long = { let x = 1 })]", "expected `;` after `1`", "1"},
        {"#[arg(long = { a b })]", "expected `;`", "b"},
        {"#[arg(long = a::)]", "expected identifier after `:`", ":"},
        {"#[arg(long = <T as>::x)]", "expected identifier", ">"},
    };
    for (const auto& c : cases) {
        auto r = entries_in(c.attr);
        ASSERT_FALSE(r.ok()) << c.attr;
        EXPECT_EQ(r.error().message, c.message) << c.attr;
        // Spans are positions in the text that was parsed, so the struct added by `entries_in` is
        // added here too.
        EXPECT_EQ(underlined(std::string(c.attr) + " struct S;", r.error().span), norm(c.underline)) << c.attr;
    }
}

// Each of the 300 prefix operators puts one more expression inside the last. The reader must give
// up with an error result, because unbounded recursion on such input could exhaust the stack and
// end the process.
TEST(ExprForms, DeepNestingIsAnOrdinaryError) {
    for (const std::string& value : {std::string(300, '-') + "x", std::string(300, '!') + "x",
                                     std::string(300, '&') + "x"}) {
        auto r = entries_in("#[arg(long = " + value + ")]");
        ASSERT_FALSE(r.ok());
        // Three characters are enough to tell which operator failed without printing all 300.
        EXPECT_EQ(r.error().message, "expression nested too deeply") << value.substr(0, 3);
    }
    // The limit must still leave room for 200 nested parentheses, so it cannot simply be lowered.
    std::string parens = std::string(200, '(') + "1" + std::string(200, ')');
    auto nested = entries_in("#[arg(long = " + parens + ")]");
    EXPECT_TRUE(nested.ok());
    std::string closures, assignments;
    // Closure bodies and the right sides of assignments nest without any prefix operator or
    // bracket, so they need to count toward the limit as well. The loop builds 300 levels of each.
    for (int i = 0; i < 300; ++i) closures += "|x| ", assignments += "x = ";
    EXPECT_EQ(entries_in("#[arg(long = " + closures + "x)]").error().message, "expression nested too deeply");
    EXPECT_EQ(entries_in("#[arg(long = " + assignments + "x)]").error().message, "expression nested too deeply");
}

}  // namespace
}  // namespace vexa
