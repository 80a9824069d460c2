/*
 * Derives small Rust definitions and checks which ones are refused, with what message and at which
 * token. `error_of` folds both into one string, "message @ underlined text", so a single
 * comparison covers wording and position. One test lists names that clash, one lists actions whose
 * result the field type cannot hold, and the last lists look-alikes that must pass. A new check
 * belongs in both kinds of table, as a refused case and as the nearest accepted one.
 */
#include <gtest/gtest.h>

#include "lib.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::norm;
using testing::tokens_of;
using testing::underlined;

// The error of deriving `kind` on `source`, as "message @ underlined text".
std::string error_of(DeriveKind kind, const std::string& source) {
    // The error's span refers to the tokens of this very `source`, so the same string has to go to
    // `underlined`.
    Expansion e = expand_reporting(kind, tokens_of(source));
    if (!e.error) return "<no error>";
    return e.error->message + " @ " + underlined(source, e.error->span);
}

// Rows that expect no error leave `message` and `underline` out. Both are then null, so a loop
// over such rows must read only `kind` and `source`.
struct Case {
    DeriveKind kind;
    const char* source;
    const char* message;
    const char* underline;
};

// Builds the trailing note that names the earlier owner of a name and the role in which it holds
// it.
std::string note(const char* owner, const char* role) { return std::string("\n\n= note: `") + owner + "` has it as its " + role; }

// The earlier definition keeps the name and the later one is blamed. The underline is the written
// value when there is one, as `'c'` in `short = 'c'`, otherwise the bare `short` or `long`, or the
// variant's own name. Defaults are compared after renaming: `dry_run` becomes `dry-run`, but stays
// `dry_run` under `rename_all = "snake"`, so the explicit name that clashes with it changes too.
// Aliases clash with names in either order.
TEST(DefinitionChecks, SecondOfTwoClashingNamesIsTheError) {
    // The rows hold pointers from `c_str()`, so this string must outlive the table and stay
    // unchanged. The `c` comes from the first letter of `config`, and `color` yields the same one.
    const std::string short_clash = "short name `-c` is already used by `config`" + note("config", "short name");
    const Case cases[] = {
        {DeriveKind::Args, "struct S { #[arg(short)] config: u8, #[arg(short)] color: u8 }", short_clash.c_str(), "short"},
        {DeriveKind::Parser, "struct S { #[arg(short = 'c')] config: u8, #[arg(long, short = 'c')] other: u8 }",
         short_clash.c_str(), "'c'"},
        {DeriveKind::Subcommand, "enum E { Run { #[arg(short)] config: u8, #[arg(short)] color: u8 } }",
         short_clash.c_str(), "short"},
        {DeriveKind::Args, R"(struct S { #[arg(long)] dry_run: bool, #[arg(long = "dry-run")] wet: bool })",
         "long name `--dry-run` is already used by `dry_run`\n\n= note: `dry_run` has it as its long name", R"("dry-run")"},
        {DeriveKind::Args, R"(#[command(rename_all = "snake")] struct S { #[arg(long)] dry_run: bool, #[arg(long = "dry_run")] w: bool })",
         "long name `--dry_run` is already used by `dry_run`\n\n= note: `dry_run` has it as its long name", R"("dry_run")"},
        {DeriveKind::Args, R"(struct S { name: String, #[arg(id = "name")] other: String })",
         "id `name` is already used by `name`\n\n= note: `name` has it as its id", R"("name")"},
        {DeriveKind::Args, "struct S { #[arg(short)] verbose: bool, #[arg(long, short_alias = 'v')] view: bool }",
         "short alias `-v` is already used by `verbose`\n\n= note: `verbose` has it as its short name", "'v'"},
        {DeriveKind::Args, R"(struct S { #[arg(long, visible_aliases = ["out", "o"])] output: u8, #[arg(long)] out: u8 })",
         "long name `--out` is already used by `output`\n\n= note: `output` has it as its long alias", "long"},
        {DeriveKind::Subcommand, R"(enum E { Build, #[command(name = "build")] Make })",
         "subcommand name `build` is already used by `Build`\n\n= note: `Build` has it as its subcommand name", R"("build")"},
        {DeriveKind::Parser, R"(enum E { #[command(visible_alias = "dry-run")] Test, DryRun })",
         "subcommand name `dry-run` is already used by `Test`\n\n= note: `Test` has it as its subcommand alias", "DryRun"},
        {DeriveKind::ValueEnum, R"(enum V { Fast, #[value(name = "fast")] Quick })",
         "value name `fast` is already used by `Fast`\n\n= note: `Fast` has it as its value name", R"("fast")"},
        {DeriveKind::ValueEnum, R"(enum V { #[value(alias = "q")] Quick, Q })",
         "value name `q` is already used by `Quick`\n\n= note: `Quick` has it as its value alias", "Q"},
    };
    // The expected underline passes through `norm`, so spacing in the table need not match the way
    // tokens are printed.
    for (const Case& c : cases)
        EXPECT_EQ(error_of(c.kind, c.source), std::string(c.message) + " @ " + norm(c.underline)) << c.source;
}

// The underline is the whole action path as written, with or without its `vexa::` prefix. `Option`
// is looked through: `Option<bool>` is reported as a `bool` field, and `Option<String>` with
// `Append` leads to the advice `Vec<String>`. The inner type is carried into that advice whole,
// including nested generics and lifetimes, as the `HashMap` row shows.
TEST(DefinitionChecks, ActionsTheFieldCannotHold) {
    const Case cases[] = {
        {DeriveKind::Args, "struct S { #[arg(short, action = vexa::ArgAction::Count)] v: String }",
         "`ArgAction::Count` stores a count, which a `String` field cannot hold\n\n= note: give the field an integer type, "
         "such as `u8`",
         "vexa::ArgAction::Count"},
        {DeriveKind::Args, "struct S { #[arg(short, action = ArgAction::Count)] v: Option<bool> }",
         "`ArgAction::Count` stores a count, which a `bool` field cannot hold\n\n= note: give the field an integer type, "
         "such as `u8`",
         "ArgAction::Count"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ArgAction::SetFalse)] n: u8 }",
         "`ArgAction::SetFalse` stores a `bool`, which a `u8` field cannot hold\n\n= note: give the field the type `bool`",
         "ArgAction::SetFalse"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ArgAction::Append)] tag: Option<String> }",
         "`ArgAction::Append` stores every value given, which a field of one value cannot hold\n\n= note: give the "
         "field a `Vec` type, such as `Vec<String>`",
         "ArgAction::Append"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ArgAction::Append)] map: Option<std::collections::HashMap<String, &'static str>> }",
         "`ArgAction::Append` stores every value given, which a field of one value cannot hold\n\n= note: give the "
         "field a `Vec` type, such as `Vec<std::collections::HashMap<String, &'static str>>`",
         "ArgAction::Append"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of(c.kind, c.source), std::string(c.message) + " @ " + norm(c.underline)) << c.source;
}

// What looks like a clash but is none, or cannot be read before the program runs.
TEST(DefinitionChecks, NearMissesPass) {
    // Names are compared only within one kind and one scope: a long `x` and a short `x` can
    // coexist, and two subcommands may both use `-c`. Skipped and flattened members claim no name
    // of their own. A later `short = None` withdraws the short name, and `alias = None` withdraws
    // the aliases before it. Names given by a constant, such as `C` or `NAME`, are left alone. So
    // are actions on types of unknown content, such as `Level` or `Flag`, fields with their own
    // `value_parser`, and an action named only by `ACTION`.
    const Case cases[] = {
        {DeriveKind::Args, "struct S { #[arg(short)] config: u8, #[arg(short = 'C')] color: u8 }"},
        // A name given twice to one argument or subcommand is one name.
        {DeriveKind::Args, R"(struct S { #[arg(long, alias = "long", alias = "x", visible_alias = "x", short, short_alias = 's')] long: u8 })"},
        {DeriveKind::Subcommand, R"(enum E { #[command(alias = "ls", visible_alias = "ls", alias = "list")] List })"},
        {DeriveKind::Args, "struct S { #[arg(short)] config: u8, #[arg(short, short = None)] color: u8 }"},
        {DeriveKind::Args, R"(struct S { #[arg(long)] verbose: u8, #[arg(long, alias = "verbose", alias = None)] view: u8 })"},
        {DeriveKind::Args, "struct S { #[arg(short)] config: u8, #[arg(short = C)] color: u8 }"},
        {DeriveKind::Args, "struct S { #[arg(short)] config: u8, #[arg(short = '\\x63')] color: u8 }"},
        {DeriveKind::Args, R"(struct S { #[arg(long)] name: u8, #[command(flatten)] more: More, #[arg(skip)] other: u8 })"},
        {DeriveKind::Args, R"(struct S { #[arg(long = "x")] a: u8, #[arg(short = 'x')] b: u8, #[arg(id = "b_id")] b_id2: u8 })"},
        {DeriveKind::Subcommand, "enum E { Run { #[arg(short)] config: u8 }, Walk { #[arg(short)] color: u8 } }"},
        {DeriveKind::Subcommand, R"(enum E { Build, #[command(skip)] BUILD, #[command(flatten)] More(More) })"},
        {DeriveKind::ValueEnum, R"(enum V { Fast, #[value(skip)] FAST, #[value(name = NAME)] Quick })"},
        {DeriveKind::Args, "struct S { #[arg(short, action = ArgAction::Count)] v: Option<u8>, #[arg(long, action = ArgAction::Count)] level: Level }"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ArgAction::Count, value_parser = vexa::value_parser!(u8))] v: Counted }"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ArgAction::SetTrue)] a: Option<bool>, #[arg(long, action = ArgAction::SetTrue)] b: Flag }"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ArgAction::Append)] a: Vec<u8>, #[arg(long, action = ArgAction::Append)] b: Option<Vec<u8>> }"},
        {DeriveKind::Args, "struct S { #[arg(long, action = ACTION)] a: u8, #[arg(long, action = ArgAction::Set)] b: Vec<u8> }"},
    };
    // The marker from `error_of` is expected here, so a false alarm prints its full message and
    // position.
    for (const Case& c : cases) EXPECT_EQ(error_of(c.kind, c.source), "<no error>") << c.source;
}

}  // namespace
}  // namespace vexa
