/*
 * Checks how attributes and doc comments on fields, variants and containers turn into an `Item`:
 * its builder calls, kind, id, casing and error text. Field tests parse a one-field struct from
 * source text, interpret that field, and compare the resulting tokens through `to_text` with
 * expected Rust passed through `norm`. Container tests do the same for the definition's own
 * attributes. Where package metadata matters, a `MapHost` is put in force through `ScopedHost`
 * before the item is built. Error tests compare whole messages in most cases, so rewording a
 * diagnostic means changing the tables here too.
 */
#include <gtest/gtest.h>

#include "host.hpp"
#include "item/item.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;

// These two casings are the starting point for field and variant items: `dry_run` gives the name
// `dry-run` under this one and the variable `DRY_RUN` under the other. A `rename_all` in the
// source replaces the first from that point on.
Sp<CasingStyle> kebab() { return Sp<CasingStyle>(CasingStyle::Kebab, Span()); }
Sp<CasingStyle> screaming() { return Sp<CasingStyle>(CasingStyle::ScreamingSnake, Span()); }

// The item of the only field of `struct S { <field> }`. The definition is kept
// alive because items borrow the field's type.
struct FieldFixture {
    // Must stay declared before `item`. Members are initialised in declaration order, and the item
    // is built from the field stored in here; on destruction the item goes first.
    InputItem input;
    Result<Item> item;
    // The text is pasted between braces on one line, so a `///` line inside it needs its own `\n`.
    // Without it the doc comment would swallow the field and the closing brace.
    explicit FieldFixture(std::string_view field)
        : input(item_of("struct S { " + std::string(field) + " }")),
          item(Item::from_args_field(input.fields.fields.at(0), kebab(), screaming())) {}
    // A success also yields text, so a test can expect `<no error>` with the same comparison it
    // uses for messages.
    std::string error() const { return item.ok() ? "<no error>" : item.error().message; }
    std::string methods() { return to_text(item.value().field_methods()); }
};

// The fixture dies when this returns, which is fine because the message comes back as a string of
// its own.
std::string field_error(std::string_view field) { return FieldFixture(field).error(); }

TEST(Item, ShortLongEnvFromTheFieldName) {
    FieldFixture f("#[arg(short, long, env)] dry_run: bool");
    ASSERT_TRUE(f.item.ok()) << f.error();
    // The short option is the first character of the cased name, and `env` uses the second casing
    // passed to the item.
    EXPECT_EQ(f.methods(), norm(R"(.short('d') .long("dry-run") .env("DRY_RUN"))"));
    EXPECT_FALSE(f.item->is_positional());
    // `env` alone gives the argument no flag to be called by, so it stays positional; `short` and
    // `long` above are what change that.
    EXPECT_TRUE(FieldFixture("#[arg(env)] dry_run: bool").item->is_positional());
}

TEST(Item, AttributeOrderDecidesTheCasingInForce) {
    // Entries take effect from left to right. Here snake case is in force when `long` is read,
    // giving `dry_run`; in the next line `long` has already been worked out as `dry-run` when
    // `rename_all` arrives, and it isn't redone.
    EXPECT_EQ(FieldFixture(R"(#[arg(rename_all = "snake", long)] dry_run: u8)").methods(), norm(R"(.long("dry_run"))"));
    EXPECT_EQ(FieldFixture(R"(#[arg(long, rename_all = "snake")] dry_run: u8)").methods(), norm(R"(.long("dry-run"))"));
    // The first character is taken after casing, hence `F` and not `f`.
    EXPECT_EQ(FieldFixture(R"(#[arg(rename_all = "upper", short)] foo_bar: u8)").methods(), norm(".short('F')"));
}

TEST(Item, AssignedNamesAreNotConverted) {
    // An id given by the user is used as written: kebab casing would have made `x-y`. The short
    // option is then not computed during the derive; the generated code takes the first character
    // of the expression, here `x`.
    FieldFixture f(R"(#[arg(id = "x_y", long, short)] a: u8)");
    EXPECT_EQ(f.methods(), norm(R"(.long("x_y") .short(("x_y").chars().next().unwrap()))"));
    EXPECT_EQ(to_text(f.item->id().to_tokens()), norm("\"x_y\""));
    // The `r#` of a raw identifier belongs to Rust's spelling, not to the id.
    EXPECT_EQ(to_text(FieldFixture("r#type: u8").item->id().to_tokens()), norm("\"type\""));
}

TEST(Item, ForwardedBuilderCalls) {
    // The `name = value` and `name(value)` forms must produce the same call, and `#[vexa(...)]` is
    // accepted in place of `#[arg(...)]`.
    EXPECT_EQ(FieldFixture(R"(#[arg(long = "x")] a: u8)").methods(), norm(R"(.long("x"))"));
    EXPECT_EQ(FieldFixture(R"(#[arg(long("x"))] a: u8)").methods(), norm(R"(.long("x"))"));
    EXPECT_EQ(FieldFixture(R"(#[vexa(long = "x")] a: u8)").methods(), norm(R"(.long("x"))"));
    // Empty parentheses ask for a call without arguments. The bare word `required`, checked last,
    // is an error instead, so the parser has to keep the two forms apart.
    EXPECT_EQ(FieldFixture("#[arg(required())] a: u8").methods(), norm(".required()"));
    EXPECT_EQ(FieldFixture("#[arg(short('c'))] a: u8").methods(), norm(".short('c')"));
    EXPECT_EQ(field_error("#[arg(required)] a: u8"), "attribute `required` requires a value");
}

TEST(Item, DocCommentBeforeExplicitHelp) {
    FieldFixture f("/// Short text.\n///\n/// More.\n#[arg(help = \"x\")] a: u8");
    // The short help is the first paragraph without its final period, while the long help keeps
    // both paragraphs in full. The explicit `help` is emitted last, after the calls made from the
    // doc comment.
    EXPECT_EQ(f.methods(), norm(R"(.help("Short text") .long_help("Short text.\n\nMore.") .help("x"))"));
    // A one-paragraph comment otherwise yields `.long_help(None)`, as the table in the next test
    // shows; the bare `long_help` entry asks for the full text anyway.
    EXPECT_EQ(FieldFixture("/// One.\n#[arg(long_help)] a: u8").methods(),
              norm(R"(.help("One") .long_help("One."))"));
}

// A doc value only the compiler can read is handed to it, with the literal lines
// around it in order; `#[doc(hidden)]` is no text.
TEST(Item, DocValuesThatAreNotLiteralsBecomeConcat) {
    // In the first row the lines are trimmed and joined with `" "`, and the trailing blank line
    // adds nothing. With `verbatim_doc_comment` the joint is `"\n"` and only one leading space
    // goes, so `///  b` leaves `" b"`. Text inside a `concat!` keeps its final period (`of
    // detail.`), whereas the purely literal `Only.` loses it.
    struct Case {
        const char* field;
        const char* methods;
    } cases[] = {
        {"/// Sets\n#[doc = concat!(\"the \", \"level\")]\n///   of detail.\n///\na: u8",
         R"(.help(concat!("Sets", " ", concat!("the ", "level"), " ", "of detail.")) .long_help(None))"},
        {"#[doc = include_str!(\"help.txt\")]\n#[arg(long_help)] a: u8",
         R"(.help(concat!(include_str!("help.txt"))) .long_help(concat!(include_str!("help.txt"))))"},
        {"/// A\n#[doc = X]\n///  b\n#[arg(verbatim_doc_comment)] a: u8", R"(.help(concat!("A", "\n", X, "\n", " b")) .long_help(None))"},
        {"/// Only.\n#[doc(hidden)]\na: u8", R"(.help("Only") .long_help(None))"},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldFixture(c.field).methods(), norm(c.methods)) << c.field;
}

TEST(Item, KindTransitionsAndAttributeKinds) {
    // Each row pairs one field with its full error. The first entry that clashes decides: in
    // `skip, help = "x", long` the help passes and `long` is refused. `Title Case` is reported as
    // `titlecase`, the form the casing lookup sees, and `__` has nothing left to take a first
    // character from once it's cased.
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {
        {"#[arg(skip, from_global)] a: u8", "`from_global` cannot be used with `skip`"},
        {"#[command(external_subcommand)] a: u8", "`external_subcommand` cannot be used with `arg`"},
        {"#[command(flatten = true)] a: u8", "attribute `flatten` does not accept a value"},
        {"#[command(long)] a: u8", "expected `arg` attribute instead of `command`"},
        {"#[arg(flatten)] a: u8", "expected `command` attribute instead of `arg`"},
        {"#[arg(skip, long)] a: u8", "`long` cannot be used with `#[arg(skip)]"},
        {"#[arg(skip, help = \"x\", long)] a: u8", "`long` cannot be used with `#[arg(skip)]"},
        {"#[arg(from_global, long = \"x\")] a: u8", "`long` cannot be used with `#[arg(from_global)]"},
        {"#[command(flatten, required = true)] a: u8", "methods are not allowed for flattened entry"},
        {"#[command(subcommand, required = true)] a: u8", "methods in attributes are not allowed for subcommand"},
        {"#[command(defer = false)] a: u8", "expected `arg` attribute instead of `command`"},
        {"#[arg(value_enum = 1)] a: u8", "attribute `value_enum` does not accept a value"},
        {"#[arg(default_values_t)] a: Vec<u8>", "attribute `default_values_t` requires a value"},
        {"#[arg(rename_all = \"Title Case\")] a: u8", "unsupported casing: `titlecase`"},
        {"#[arg(short)] __: u8", "cannot derive a short option from `__`: the name has no first character in this casing"},
    };
    for (const auto& c : cases) EXPECT_EQ(field_error(c.field), c.message) << c.field;
    // Help text is tolerated on skipped and flattened fields, unlike the `long` and `required`
    // calls refused above.
    EXPECT_EQ(field_error("#[arg(skip, help = \"x\")] a: u8"), "<no error>");
    EXPECT_EQ(field_error("#[command(flatten, help = \"x\")] a: u8"), "<no error>");
    // With parentheses, `flatten()` isn't read as the `flatten` keyword but as an ordinary builder
    // call, so the complaint is about the attribute kind. Compare `flatten = true` in the table,
    // which is recognised and told that it takes no value.
    EXPECT_EQ(field_error("#[command(flatten())] a: u8"), "expected `arg` attribute instead of `command`");
}

TEST(Item, SkipValuesThatIntoCannotConvert) {
    // The note depends on whether the literal fits the field's type. `-32768` is the lowest `i16`,
    // so a suffix is suggested; `-32769` is out of range, as is `0x1_0000`, which is 65536 against
    // a `u16` maximum of 65535. Suggestions keep the user's spelling, as in `0x1Fusize`. A hex
    // literal can't take an `f32` suffix, because `f32` would be read as more hex digits, so that
    // row asks for decimal.
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {
        {"#[arg(skip = 42)] a: u32",
         "#[arg(skip = 42)] cannot turn an `i32` into the field's `u32`\n\n= note: give the literal its type: `42u32`"},
        {"#[arg(skip = -1)] a: i16",
         "#[arg(skip = -1)] cannot turn an `i32` into the field's `i16`\n\n= note: give the literal its type: `-1i16`"},
        {"#[arg(skip = -1)] a: u8",
         "#[arg(skip = -1)] cannot turn an `i32` into the field's `u8`\n\n= note: `u8` holds no negative number"},
        {"#[arg(skip = 0x1F)] a: usize",
         "#[arg(skip = 0x1F)] cannot turn an `i32` into the field's `usize`\n\n= note: give the literal its type: `0x1Fusize`"},
        {"#[arg(skip = 0x1_0000)] a: u16",
         "#[arg(skip = 0x1_0000)] cannot turn an `i32` into the field's `u16`\n\n= note: `0x1_0000` lies outside the range of `u16`"},
        {"#[arg(skip = -32769)] a: i16",
         "#[arg(skip = -32769)] cannot turn an `i32` into the field's `i16`\n\n= note: `-32769` lies outside the range of `i16`"},
        {"#[arg(skip = -32768)] a: i16",
         "#[arg(skip = -32768)] cannot turn an `i32` into the field's `i16`\n\n= note: give the literal its type: `-32768i16`"},
        {"#[arg(skip = 99999999999999999999)] a: u64",
         "#[arg(skip = 99999999999999999999)] cannot turn an `i32` into the field's `u64`\n\n= note: `99999999999999999999` lies outside the range of `u64`"},
        {"#[arg(skip = 42)] a: f32",
         "#[arg(skip = 42)] cannot turn an `i32` into the field's `f32`\n\n= note: give the literal its type: `42f32`"},
        {"#[arg(skip = 0x1F)] a: f32",
         "#[arg(skip = 0x1F)] cannot turn an `i32` into the field's `f32`\n\n= note: `f32` takes a decimal literal: write it in decimal"},
        {"#[arg(skip = 1.5)] a: u8",
         "#[arg(skip = 1.5)] cannot turn an `f64` into the field's `u8`\n\n= note: `u8` holds whole numbers only: write an integer"},
        {"#[arg(skip = 1e3)] a: i64",
         "#[arg(skip = 1e3)] cannot turn an `f64` into the field's `i64`\n\n= note: `i64` holds whole numbers only: write an integer"},
    };
    for (const auto& c : cases) EXPECT_EQ(field_error(c.field), c.message) << c.field;
    // What `Into` can do, and what is not a plain number literal, is left alone.
    for (const char* field : {"#[arg(skip = 42)] a: u8", "#[arg(skip = -1)] a: i8", "#[arg(skip = 1.5)] a: f32",
                              "#[arg(skip = 42)] a: i64", "#[arg(skip = 42)] a: f64", "#[arg(skip = 1.5)] a: f64",
                              "#[arg(skip = 42u32)] a: u32", "#[arg(skip = 0x1Fu8)] a: u8", "#[arg(skip = 42)] a: Option<u32>",
                              "#[arg(skip = 42)] a: Port", "#[arg(skip = N)] a: u32", "#[arg(skip = 1 + 2)] a: u32",
                              "#[arg(skip)] a: u32"})
        EXPECT_EQ(field_error(field), "<no error>") << field;
}

// A literal handed through a macro fragment arrives in an invisible group, around
// the literal alone or around a whole negative number.
TEST(Item, SkipValuesThroughMacroFragments) {
    InputItem input = item_of("struct S { a: u32 }");
    // Refers into `input`, which therefore has to outlive the checks below.
    const InputType& ty = input.fields.fields.at(0).ty;
    // Source text can't spell an undelimited group, so the token streams are built by hand and
    // given straight to `check_skip_value` instead of going through a field.
    auto fragment = [](TokenStream inner) { return TokenStream{TokenTree::group(Delimiter::None, std::move(inner))}; };
    TokenStream minus{TokenTree::punct('-', Spacing::Alone)};
    TokenStream whole = fragment({TokenTree::punct('-', Spacing::Alone), TokenTree::literal("1")});
    // The two shapes of `-1` differ in where the minus sits: inside the group in `whole`, before
    // the group in `part`. Both must still be seen as one negative number.
    TokenStream part = minus;
    append(part, fragment({TokenTree::literal("1")}));
    for (const TokenStream& value : {fragment({TokenTree::literal("42")}), whole, part}) {
        Status status = check_skip_value(Kind::skip(value, AttrKind::Arg), ty);
        ASSERT_FALSE(status.ok()) << to_text(value);
        // Only the type part of the message is compared, as the three values produce different
        // wording around it.
        EXPECT_NE(status.error().message.find("into the field's `u32`"), std::string::npos);
    }
    // The suffix must be found through the group as well: `42u32` already has the field's type and
    // passes.
    EXPECT_TRUE(check_skip_value(Kind::skip(fragment({TokenTree::literal("42u32")}), AttrKind::Arg), ty).ok());
}

TEST(Item, KindsCarryTheirSpanAndType) {
    // The field is `i64` because a plain `42` is accepted there; with `u32` the item would be an
    // error and have no kind to look at.
    FieldFixture skip("#[arg(skip = 42)] n: i64");
    Sp<Kind> kind = skip.item->kind();
    EXPECT_TRUE(kind->is(Kind::Case::Skip));
    EXPECT_EQ(to_text(*kind->skip_expr), "42");
    EXPECT_EQ(kind->attr_kind(), AttrKind::Arg);
    // With no attributes at all, parser and action both come from the field's type, and a plain
    // `bool` becomes a `SetTrue` flag.
    FieldFixture flag("verbose: bool");
    EXPECT_EQ(to_text(flag.item->value_parser(flag.input.fields.fields[0].ty).to_tokens()),
              norm(".value_parser(vexa::value_parser!(bool))"));
    EXPECT_EQ(to_text(flag.item->action(flag.input.fields.fields[0].ty).to_tokens()),
              norm(".action(vexa::ArgAction::SetTrue)"));
}

TEST(Item, DefaultValueParserAndAction) {
    // `parser` is the type left once the outer layers are peeled off. `Vec<Vec<u8>>` loses one
    // `Vec`, while `Option<Vec<u8>>` and `Option<Option<u8>>` lose both layers. An outer `Vec`, or
    // one directly inside `Option`, selects `Append`. `Option<bool>` gets `Set`, not the `SetTrue`
    // of a plain `bool`.
    struct Case {
        const char* type;
        const char* parser;
        const char* action;
    } cases[] = {
        {"Option<bool>", "bool", "Set"},
        {"Vec<String>", "String", "Append"},
        {"Vec<Vec<u8>>", "Vec<u8>", "Append"},
        {"Option<Vec<u8>>", "u8", "Append"},
        {"Option<Option<u8>>", "u8", "Set"},
        {"()", "()", "Set"},
        {"String", "String", "Set"},
    };
    for (const auto& c : cases) {
        FieldFixture f(std::string("a: ") + c.type);
        const InputType& ty = f.input.fields.fields[0].ty;
        EXPECT_EQ(to_text(f.item->value_parser(ty).args), norm(std::string("vexa::value_parser!(") + c.parser + ")"))
            << c.type;
        EXPECT_EQ(to_text(f.item->action(ty).args), norm(std::string("vexa::ArgAction::") + c.action)) << c.type;
    }
}

TEST(Item, DefaultsBorrowTheSpanOfTheOtherSetting) {
    // `action` is token 8 of `struct S { # [ arg ( action = … ) ] a : u8 }`.
    FieldFixture f("#[arg(action = vexa::ArgAction::Count)] a: u8");
    const InputType& ty = f.input.fields.fields[0].ty;
    // No parser was given, so the default one points at the `action` entry. Counting starts at
    // one: `struct` is 1, `(` is 7 and `action` is 8.
    EXPECT_EQ(f.item->value_parser(ty).name.span, 8u);
    FieldFixture bare("#[arg(value_parser)] a: u8");
    EXPECT_EQ(bare.item->value_parser(bare.input.fields.fields[0].ty).name.span, 8u);
    // The same borrowing the other way round: `value_parser` is token 8 here and the default
    // action takes its position.
    EXPECT_EQ(bare.item->action(bare.input.fields.fields[0].ty).name.span, 8u);
    FieldFixture plain("a: u8");
    // With neither setting present, the start of the field itself is used.
    EXPECT_EQ(plain.item->action(plain.input.fields.fields[0].ty).name.span, plain.input.fields.fields[0].span.lo);
}

TEST(Item, TypedDefaultTemplates) {
    // The builder needs a `&'static str`, but the default is a typed value. The expected block
    // therefore formats it once into a static `OnceLock` and borrows from there.
    FieldFixture one("#[arg(default_value_t = 3)] count: u8");
    const Method* m = one.item->find_default_method();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name.text, "default_value");
    EXPECT_EQ(to_text(m->args), norm(R"({
        static DEFAULT_VALUE: ::std::sync::OnceLock<String> = ::std::sync::OnceLock::new();
        let s = DEFAULT_VALUE.get_or_init(|| { let val: u8 = 3; ::std::string::ToString::to_string(&val) });
        let s: &'static str = &*s;
        s
    })"));
    // Tokens the template writes carry the span of the entry's name; the user's keep theirs.
    EXPECT_EQ(m->args[0].span, m->name.span);
    // Without this check the equality above would also hold if both spans were merely the call
    // site.
    EXPECT_NE(m->name.span, kCallSite);

    // With no expression, the value comes from the `Default` of the field's type.
    std::string bare = to_text(FieldFixture("#[arg(default_value_t)] count: u8").item->find_default_method()->args);
    EXPECT_NE(bare.find(norm("let val: u8 = <u8 as ::std::default::Default>::default();")), std::string::npos);

    // `value_enum` stands after the default and still decides how the value becomes text: through
    // its possible-value name instead of `ToString`. The template can't be settled while the
    // entries are still being read.
    std::string enum_mode = to_text(FieldFixture("#[arg(default_value_t = L::A, value_enum)] l: L").item->field_methods());
    EXPECT_NE(enum_mode.find(norm("vexa::ValueEnum::to_possible_value(&val).unwrap().get_name().to_owned()")),
              std::string::npos);

    std::string os = to_text(FieldFixture("#[arg(default_value_os_t = p())] p: PathBuf").item->field_methods());
    EXPECT_NE(os.find(norm("let s: &'static ::std::ffi::OsStr = &*s;")), std::string::npos);

    std::string many = to_text(FieldFixture("#[arg(default_values_t = [1, 2])] v: Vec<u8>").item->field_methods());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The spaces are those of the token text, written out by hand.
    EXPECT_EQ(many.rfind(". default_values (", 0), 0u);
    // The bound on `Borrow<u8>` lets the list hold either `u8` values or references to them.
    EXPECT_NE(many.find(norm("T: ::std::borrow::Borrow<u8>")), std::string::npos);
    EXPECT_NE(many.find(norm("iter_to_vals([1, 2])")), std::string::npos);

    std::string many_os = to_text(FieldFixture("#[arg(default_values_os_t = x)] v: Vec<PathBuf>").item->field_methods());
    EXPECT_NE(many_os.find(norm("map(::std::ffi::OsString::as_os_str)")), std::string::npos);

    // The field itself must be a `Vec`. `Option<Vec<u8>>` is refused here even though its default
    // action is `Append`.
    EXPECT_EQ(field_error("#[arg(default_values_t = [1])] v: Option<Vec<u8>>"),
              "#[arg(default_values_t)] can be used only on Vec types\n\n= note: see "
              "https://docs.rs/vexa/latest/vexa/_derive/index.html#arg-attributes\n\n");
}

TEST(Item, FindDefaultMethodIgnoresListDefaults) {
    FieldFixture f(R"(#[arg(default_values = ["a"], default_value_os = "x", default_value = "y")] a: String)");
    // Of the three entries, `default_values` is passed over and the first single-value default
    // wins: `"x"` comes before `"y"`.
    EXPECT_EQ(to_text(f.item->find_default_method()->args), norm("\"x\""));
}

struct ContainerFixture {
    InputItem input;
    Result<Item> item;
    // The flag picks the interpreter, not the source: an enum has to be passed with `true` to be
    // read as a `ValueEnum`. As in `FieldFixture`, `input` has to be initialised before `item`.
    ContainerFixture(std::string_view source, bool value_enum = false)
        : input(item_of(source)),
          item(value_enum ? Item::from_value_enum(input, Name::derived(input.ident))
                          : Item::from_args_struct(input, Name::derived(input.ident))) {}
    std::string error() const { return item.ok() ? "<no error>" : item.error().message; }
};

TEST(Item, PackageMetadata) {
    // An empty description counts as nothing to say, so `about` produces no call below. The colon
    // inside `<a:b>` doesn't separate authors, but the one after it does and becomes `, `.
    MapHost host({{"CARGO_PKG_VERSION", "1.2.3"}, {"CARGO_PKG_AUTHORS", "Ann <a:b>:Bob"}, {"CARGO_PKG_DESCRIPTION", ""}});
    // Declared after `host`, so it's destroyed first and never outlasts the host it refers to.
    ScopedHost scope(host);
    ContainerFixture c("#[command(version, author, about)] struct S;");
    ASSERT_TRUE(c.item.ok()) << c.error();
    EXPECT_EQ(to_text(c.item->final_top_level_methods()),
              norm(R"(.version({ let _ = ::core::env!("CARGO_PKG_VERSION"); "1.2.3" })
                      .author({ let _ = ::core::env!("CARGO_PKG_AUTHORS"); "Ann <a:b>, Bob" }))"));
}

TEST(Item, TextDirectionCharactersReachGeneratedLiteralsEscaped) {
    MapHost host({{"CARGO_PKG_DESCRIPTION", "\u2067left\u2069 \u2068right\u2069"}, {"CARGO_PKG_AUTHORS", "\u202EA"}});
    ScopedHost scope(host);
    EXPECT_EQ(to_text(ContainerFixture("#[command(about, author)] struct S;").item->final_top_level_methods()),
              norm(R"(.about({ let _ = ::core::env!("CARGO_PKG_DESCRIPTION"); "\u{2067}left\u{2069} \u{2068}right\u{2069}" })
                      .author({ let _ = ::core::env!("CARGO_PKG_AUTHORS"); "\u{202e}A" }))"));
    ContainerFixture doc("/// Reads \u202Eright to left\u202C.\nstruct S;");
    EXPECT_EQ(to_text(doc.item->final_top_level_methods()),
              norm(R"(.about("Reads \u{202e}right to left\u{202c}") .long_about(None))"));
}

TEST(Item, PackageMetadataUnset) {
    MapHost host({{"CARGO_PKG_AUTHORS", "A"}, {"CARGO_PKG_NAME", "p"}});
    ScopedHost scope(host);
    // `long_about` comes first and the description is unset too, yet only the missing version is
    // an error.
    ContainerFixture unset("#[command(long_about, name = \"x\", version)] struct S;");
    EXPECT_EQ(unset.error(), "cannot derive `version` from Cargo.toml\n\n= note: `CARGO_PKG_VERSION` environment variable "
                             "is not set\n\n= help: use `version = \"...\"` to set version manually\n\n");
}

TEST(Item, ContainerAttributes) {
    // The calls from the doc comment precede the explicit `about`. Of the two `next_display_order`
    // entries the last one stays, and it belongs to the initial methods, not the final ones.
    ContainerFixture docs("/// About.\n///\n/// Long.\n#[command(about = \"x\", next_display_order = 10, next_display_order = 20)] struct S;");
    EXPECT_EQ(to_text(docs.item->final_top_level_methods()),
              norm(R"(.about("About") .long_about("About.\n\nLong.") .about("x"))"));
    EXPECT_EQ(to_text(docs.item->initial_top_level_methods()), norm(".next_display_order(20)"));
    // With no doc comment there's no `.about(None)` either; the list is simply empty.
    EXPECT_TRUE(ContainerFixture("struct S;").item->final_top_level_methods().empty());

    // `skip` inside `#[group]` only turns off the group. The container's kind stays `Command`, and
    // `id` is kept apart from the forwarded group methods.
    ContainerFixture group("#[group(id = \"G\", multiple = true, skip)] struct S;");
    EXPECT_EQ(to_text(group.item->group_id().to_tokens()), norm("\"G\""));
    EXPECT_EQ(to_text(group.item->group_methods()), norm(".multiple(true)"));
    EXPECT_TRUE(group.item->skip_group());
    EXPECT_TRUE(group.item->kind()->is(Kind::Case::Command));

    EXPECT_EQ(ContainerFixture("#[command(short)] struct S;").error(),
              "unknown `#[command(short)]` attribute (`#[arg(short)]` exists)");
    EXPECT_EQ(ContainerFixture("#[command(defer)] struct S;").error(), "attribute `defer` requires a value");
    EXPECT_EQ(ContainerFixture("#[command(defer = true)] struct S;").error(),
              "`defer` is only supported on `Parser` and `Subcommand` enums");
    // Without an argument the default would have to come from a field's type, which a container
    // doesn't have.
    EXPECT_EQ(ContainerFixture("#[vexa(default_value_t)] struct S;").error(),
              "#[arg(default_value_t)] (without an argument) can be used only on field level\n\n= note: see "
              "https://docs.rs/vexa/latest/vexa/_derive/index.html#arg-attributes\n\n");
    // The two casings are separate settings: `rename_all_env` must not leak into the one used for
    // names.
    EXPECT_EQ(ContainerFixture("#[command(rename_all_env = \"snake\", rename_all = \"lower\")] struct S;").item->casing().get(),
              CasingStyle::Lower);
}

TEST(Item, ValueEnumContainerRefusesBuilderCalls) {
    EXPECT_EQ(ContainerFixture("#[value(rename_all = \"snake\")] enum E {}", true).error(), "<no error>");
    EXPECT_EQ(ContainerFixture("#[value(required = true)] enum E {}", true).error(),
              "required doesn't exist for `ValueEnum` enums");
    // A `help` entry in front must not hide the refusal of the call after it.
    EXPECT_EQ(ContainerFixture("#[value(help = \"x\", required = true)] enum E {}", true).error(),
              "required doesn't exist for `ValueEnum` enums");
}

TEST(Item, SubcommandVariantsCarryTheNewtypeClassification) {
    InputItem e = item_of("enum E { #[command(subcommand)] A(Option<Sub>), B(X), C(X, Y), D { x: u8 } }");
    // The plain `auto` return copies the kind out, which matters because the item it came from is
    // gone once the call ends.
    auto kind_of = [&](std::size_t i) {
        return Item::from_subcommand_variant(e.variants[i], kebab(), screaming()).value().kind();
    };
    EXPECT_TRUE(kind_of(0)->is(Kind::Case::Subcommand));
    EXPECT_EQ(kind_of(0)->ty()->get(), Ty::Option);
    // A single unnamed field lends its own type and position. Two fields, as in `C`, fall back to
    // the whole variant, and a named field, as in `D`, is classed as `Other` even when it stands
    // alone.
    EXPECT_EQ(kind_of(1)->ty()->span(), e.variants[1].fields.fields[0].ty.span());
    EXPECT_EQ(kind_of(2)->ty()->span(), e.variants[2].span);
    EXPECT_EQ(kind_of(3)->ty()->get(), Ty::Other);
}

TEST(Item, ValueVariants) {
    InputItem e = item_of("enum E { /// Help.\n/// More.\n FooBar, #[value(skip)] S(u8) }");
    Item v = Item::from_value_enum_variant(e.variants[0], kebab(), screaming()).value();
    EXPECT_EQ(to_text(v.cased_name()), norm("\"foo-bar\""));
    // Both lines form one paragraph, joined by a space. Only the last period is dropped, and a
    // value variant gets no `long_help` call.
    EXPECT_EQ(to_text(v.field_methods()), norm(R"(.help("Help. More"))"));
    // The variant carries a `u8`, and with `skip` it's still accepted.
    Item s = Item::from_value_enum_variant(e.variants[1], kebab(), screaming()).value();
    EXPECT_TRUE(s.kind()->is(Kind::Case::Skip));
    EXPECT_EQ(s.kind()->attr_kind(), AttrKind::Value);
}

TEST(Item, AuthorText) {
    EXPECT_EQ(process_author_str("Ann <mail>:Bob"), "Ann <mail>, Bob");
    EXPECT_EQ(process_author_str("A <x:y>:B:C"), "A <x:y>, B, C");
    // A `>` with no opening `<` before it must not upset the bracket tracking; the colon after it
    // still separates.
    EXPECT_EQ(process_author_str("a>b:c"), "a>b, c");
}

}  // namespace
}  // namespace vexa
