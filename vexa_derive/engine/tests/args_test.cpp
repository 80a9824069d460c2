/*
 * Checks the Rust code generated for an Args derive by comparing it as text with expected Rust.
 * Source snippets are parsed into an input item, turned into an Item with its collected fields,
 * and passed to the generators that add arguments to a command, build the struct from matches, or
 * update an existing value. Expected code goes through norm and generated tokens through to_text,
 * so the wrapping of the raw strings doesn't affect a comparison. Tests of a single generator go
 * through Pieces when it should succeed. Where a failure or a span matters, they run the steps by
 * hand to keep the result object. The last test goes through expand, where a failure becomes Rust
 * tokens instead of an error value.
 */
#include <gtest/gtest.h>

#include "derives/args.hpp"
#include "lib.hpp"
#include "syntax/quote.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

using testing::item_of;
using testing::norm;
using testing::tokens_of;

// Folds success and failure into one string, so a single comparison covers both. A refused source
// gives "error: " followed by the message, and its span is dropped, so tests about error positions
// call the generators directly.
std::string derived(std::string_view source) {
    auto r = derive_args(item_of(source));
    return r.ok() ? to_text(r.value()) : "error: " + r.error().message;
}

// One piece of the derive's output for `struct S { <fields> }`.
struct Pieces {
    // Declared before item because members are initialised in declaration order and item's
    // initialiser reads input.
    InputItem input;
    Item item;
    derives::args::Fields fields;
    // Takes the whole struct source, not just the fields. Both the Item and the field collection
    // must succeed, since value() is called on them without a check.
    explicit Pieces(std::string_view source)
        : input(item_of(source)), item(Item::from_args_struct(input, Name::derived(input.ident)).value()) {
        // Assigned in the body, once both input and item exist. The second argument is the parsed
        // field list inside input.
        fields = derives::args::collect_args_fields(item, input.fields.fields).value();
    }
    // With for_update set, the generated code also relaxes what is required. __vexa_app is the
    // variable the generated code shadows again at every step, so the expected texts below must
    // use the same name.
    std::string augment(bool for_update = false) {
        return to_text(derives::args::gen_augment(fields, ident("__vexa_app"), item, for_update).value());
    }
    std::string constructor() { return to_text(derives::args::gen_constructor(fields).value()); }
    // Passing true asks for the leading lines that bind fields through self. The variant without
    // them is tested by calling gen_updater directly.
    std::string updater() { return to_text(derives::args::gen_updater(fields, true).value()); }
};

// Ends just before the opening parenthesis, so an expected tail in the case table starts with the
// argument's id, as in ("verbose").
constexpr const char* kArgHead = "#[allow(deprecated)] let arg = vexa::Arg::new";

// Compares the complete derive output, so an extra, lost or reordered item in either impl shows up
// here, whereas the other successful derive tests look for fragments.
TEST(ArgsDerive, EmptyAndUnitStructsGiveTheWholeOutput) {
    // The preamble is added twice because it stands in front of both impls. With no fields the
    // group is still created, with a member array of length 0usize, and the update variants have
    // nothing to read or store.
    std::string expected = norm(std::string(testing::kImplPreamble) + R"(
        impl vexa::FromArgMatches for S {
            fn from_arg_matches(__vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
                Self::from_arg_matches_mut(&mut __vexa_arg_matches.clone())
            }
            fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
                #![allow(deprecated)]
                let v = S {};
                ::std::result::Result::Ok(v)
            }
            fn update_from_arg_matches(&mut self, __vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
                self.update_from_arg_matches_mut(&mut __vexa_arg_matches.clone())
            }
            fn update_from_arg_matches_mut(&mut self, __vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
                #![allow(deprecated)]
                ::std::result::Result::Ok(())
            }
        }
    )" + testing::kImplPreamble + R"(
        impl vexa::Args for S {
            fn group_id() -> Option<vexa::Id> { Some(vexa::Id::from("S")) }
            fn augment_args(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app;
                let __vexa_app = {
                    let __vexa_app = __vexa_app
                        .group(vexa::ArgGroup::new("S").multiple(true).args({ let members: [vexa::Id; 0usize] = []; members }));
                    __vexa_app
                };
                __vexa_app
            }
            fn augment_args_for_update(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app;
                let __vexa_app = {
                    let __vexa_app = __vexa_app
                        .group(vexa::ArgGroup::new("S").multiple(true).args({ let members: [vexa::Id; 0usize] = []; members }));
                    __vexa_app
                };
                __vexa_app
            }
        }
    )");
    EXPECT_EQ(derived("struct S {}"), expected);
    // A unit struct must give the very same text as an empty braced one, including the S {}
    // construction.
    EXPECT_EQ(derived("struct S;"), expected);
}

// The first three sources fail because of their shape. The last has an accepted shape, a unit
// struct, and fails because of its attribute, so it needs a different message.
TEST(ArgsDerive, RejectsOtherShapes) {
    for (const char* source : {"struct S(u32);", "enum E { A }", "union U { a: u8 }"})
        EXPECT_EQ(derived(source), "error: `#[derive(Args)]` only supports non-tuple structs") << source;
    EXPECT_EQ(derived("#[command(flatten)] struct S;"), "error: `flatten` cannot be used with `#[command]`");
}

TEST(ArgsDerive, GenericsAndGroupSettings) {
    // The bounds stay on impl<...> while the type is written as plain S<T>, and the where clause
    // is repeated on both impls. The skipped field is filled with Default::default(), which
    // compiles here because the where clause demands T: Default.
    std::string g = derived("struct S<T: Clone> where T: Default { #[arg(skip)] t: T }");
    EXPECT_NE(g.find(norm("impl<T: Clone> vexa::FromArgMatches for S<T> where T: Default")), std::string::npos);
    EXPECT_NE(g.find(norm("impl<T: Clone> vexa::Args for S<T> where T: Default")), std::string::npos);
    EXPECT_NE(g.find(norm("let v = S { t: Default::default() };")), std::string::npos);

    std::string skip = derived("#[group(skip)] struct S { a: u8 }");
    EXPECT_NE(skip.find(norm("fn group_id() -> Option<vexa::Id> { None }")), std::string::npos);
    // The group must be absent from the augment code as well, not just reported as None by
    // group_id.
    EXPECT_EQ(skip.find("ArgGroup"), std::string::npos);

    // An assigned id has to reach two places, group_id and ArgGroup::new, or a lookup by group id
    // would miss the group. The required setting lands between multiple(true) and the member list,
    // whose length 1usize counts the field a.
    std::string assigned = derived("#[group(id = \"G\", required = true)] struct S { a: u8 }");
    EXPECT_NE(assigned.find(norm("Some(vexa::Id::from(\"G\"))")), std::string::npos);
    EXPECT_NE(assigned.find(norm(".group(vexa::ArgGroup::new(\"G\").multiple(true).required(true)"
                                 ".args({ let members: [vexa::Id; 1usize] = [vexa::Id::from(\"a\")]; members }))")),
              std::string::npos);
}

// Shows how the field type picks the calls when the user wrote none. Option and the outer Vec are
// peeled off before the parser is chosen, so Vec<Vec<u8>> parses Vec<u8> items. A positional Vec
// gets num_args(1..), but the same field with long doesn't. Option<Option<u8>> gets 0..=1 so that
// the option may appear without a value, and the unit type gets no parser at all.
TEST(ArgsAugment, ImplicitMethodsPerTypeShape) {
    struct Case {
        const char* field;
        // Runs from the id to the closing semicolon, so an unexpected call anywhere in the chain
        // breaks the match. In required(...) the left operand comes from the field: true for a
        // plain bool, false once a default value is given. The right operand is left for the
        // generated code to evaluate from the action.
        const char* expected;
    } cases[] = {
        {"verbose: bool",
         R"(("verbose") .value_name("VERBOSE") .required(true && vexa::ArgAction::SetTrue.takes_values())
            .value_parser(vexa::value_parser!(bool)) .action(vexa::ArgAction::SetTrue);)"},
        {"#[arg(default_value = \"x\")] name: String",
         R"(("name") .value_name("NAME") .required(false && vexa::ArgAction::Set.takes_values())
            .value_parser(vexa::value_parser!(String)) .action(vexa::ArgAction::Set);)"},
        {"u: ()", R"(("u") .value_name("U") .action(vexa::ArgAction::Set);)"},
        {"o: Option<u8>", R"(("o") .value_name("O") .value_parser(vexa::value_parser!(u8)) .action(vexa::ArgAction::Set);)"},
        {"#[arg(long)] oo: Option<Option<u8>>",
         R"(("oo") .value_name("OO") .num_args(0..=1) .value_parser(vexa::value_parser!(u8)) .action(vexa::ArgAction::Set);)"},
        {"files: Vec<String>",
         R"(("files") .value_name("FILES") .num_args(1..) .value_parser(vexa::value_parser!(String)) .action(vexa::ArgAction::Append);)"},
        {"#[arg(long)] files: Vec<String>",
         R"(("files") .value_name("FILES") .value_parser(vexa::value_parser!(String)) .action(vexa::ArgAction::Append);)"},
        {"ov: Option<Vec<u8>>",
         R"(("ov") .value_name("OV") .num_args(1..) .value_parser(vexa::value_parser!(u8)) .action(vexa::ArgAction::Append);)"},
        {"vv: Vec<Vec<u8>>",
         R"(("vv") .value_name("VV") .num_args(1..) .value_parser(vexa::value_parser!(Vec<u8>)) .action(vexa::ArgAction::Append);)"},
    };
    for (const auto& c : cases) {
        std::string text = Pieces("struct S { " + std::string(c.field) + " }").augment();
        // The two halves are normalised separately, so the space that separates tokens has to be
        // put back where they meet.
        EXPECT_NE(text.find(norm(kArgHead) + " " + norm(c.expected)), std::string::npos) << c.field << "\n" << text;
    }
}

TEST(ArgsAugment, ExplicitMethodsComeAfterImplicitOnesAndUpdateMakesEverythingOptional) {
    // The \n ends the doc comment; without it the attribute and the field would be part of the
    // comment. The doc text "Name." becomes help "Name" without its period, and bare short and
    // long are derived from the field name as 'n' and "name".
    Pieces p("struct S { /// Name.\n #[arg(short, long)] name: String }");
    // The order is the point: calls derived from the type, then those the user wrote, then
    // required(false) for the update. Coming last, it overrides the required(true && ...) set
    // earlier in the chain.
    EXPECT_EQ(p.augment(true), norm(R"({
        let __vexa_app = __vexa_app .group(vexa::ArgGroup::new("S") .multiple(true)
            .args({ let members: [vexa::Id; 1usize] = [vexa::Id::from("name")]; members }));
        let __vexa_app = __vexa_app.arg({
            #[allow(deprecated)]
            let arg = vexa::Arg::new("name") .value_name("NAME") .required(true && vexa::ArgAction::Set.takes_values())
                .value_parser(vexa::value_parser!(String)) .action(vexa::ArgAction::Set);
            let arg = arg .help("Name") .long_help(None) .short('n') .long("name");
            let arg = arg .required(false);
            arg
        });
        __vexa_app
    })"));
}

// Mixes the field kinds in one struct to show what each adds to the command in update mode.
TEST(ArgsAugment, FlattenSubcommandAndMembers) {
    Pieces p(R"(struct S {
        a: u8,
        #[command(flatten)] inner: Inner,
        #[command(flatten, next_help_heading = "H")] maybe: Option<More>,
        #[command(subcommand)] cmd: Option<Sub>,
        #[arg(skip)] s: u8,
        #[arg(from_global)] g: u8,
    })");
    std::string text = p.augment(true);
    // The plain argument a isn't listed as a member here. The length is an unsuffixed 0, unlike
    // the 0usize of a struct without fields, so the two cases can be told apart in the text.
    EXPECT_NE(text.find(norm(".args({ let members: [vexa::Id; 0] = []; members })")), std::string::npos) << text;
    // This field has no settings of its own, so the first let merely rebinds the command before
    // Inner adds its arguments.
    EXPECT_NE(text.find(norm(R"(let __vexa_app = __vexa_app; let __vexa_app = <Inner as vexa::Args>::augment_args_for_update(__vexa_app);)")),
              std::string::npos) << text;
    // An optional flattened struct is later detected through its group id, so the generated code
    // demands that id while the command is being built. The heading must be set before More adds
    // its arguments.
    EXPECT_NE(text.find(norm(R"(<More as vexa::Args>::group_id().expect("cannot `#[flatten]` an `Option<Args>` with `#[group(skip)]`");
        let __vexa_app = __vexa_app .next_help_heading("H");
        let __vexa_app = <More as vexa::Args>::augment_args_for_update(__vexa_app);)")),
              std::string::npos) << text;
    // Even for an update the subcommands are added with augment_subcommands; the relaxation comes
    // from the two false settings after it.
    EXPECT_NE(text.find(norm(R"(let __vexa_app = <Sub as vexa::Subcommand>::augment_subcommands(__vexa_app);
        let __vexa_app = __vexa_app .subcommand_required(false) .arg_required_else_help(false);)")),
              std::string::npos) << text;
    // Skipped and global fields define no argument of their own. The search is case-sensitive and
    // includes the quotes, so the group name "S" doesn't match "s".
    EXPECT_EQ(text.find("\"s\""), std::string::npos);
    EXPECT_EQ(text.find("\"g\""), std::string::npos);

    // A subcommand that isn't optional first gets both settings as true, and the update then
    // appends them as false. Both pairs appear in the text, and the later one must win.
    std::string required = Pieces("struct S { #[command(subcommand)] cmd: Sub }").augment(true);
    EXPECT_NE(required.find(norm(R"(let __vexa_app = __vexa_app .subcommand_required(true) .arg_required_else_help(true)
        .subcommand_required(false) .arg_required_else_help(false);)")),
              std::string::npos) << required;
}

// Collecting the fields succeeds; the duplicate is found when the augment code is generated. The
// span must be that of b, the second field, not of the first or the container.
TEST(ArgsAugment, SecondSubcommandFieldIsRefusedAtThatField) {
    InputItem input = item_of("struct S { #[command(subcommand)] a: A, #[command(subcommand)] b: B }");
    Item item = Item::from_args_struct(input, Name::derived(input.ident)).value();
    auto fields = derives::args::collect_args_fields(item, input.fields.fields).value();
    auto r = derives::args::gen_augment(fields, ident("__vexa_app"), item, false);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "`#[command(subcommand)]` can only be used once per container");
    EXPECT_EQ(r.error().span, input.fields.fields[1].span);
}

TEST(ArgsValues, ConstructionPerTypeShape) {
    // Covers the distinctions a reader of the generated struct relies on: an absent Vec becomes an
    // empty one while an absent Option<Vec> stays None, and Option<Option<u8>> yields None,
    // Some(None) or Some(Some(value)) for absent, present without a value, and present with one.
    Pieces p(R"(struct S {
        name: String,
        #[arg(id = "x")] assigned: String,
        o: Option<u8>,
        oo: Option<Option<u8>>,
        ov: Option<Vec<u8>>,
        v: Vec<Vec<u8>>,
        u: (),
        r#type: String,
        #[command(flatten)] f: F,
        #[command(flatten)] of: Option<F>,
        #[command(subcommand)] sc: Option<Sub>,
        #[arg(skip)] cache: Vec<u8>,
        #[arg(skip = 5)] n: i64,
    })");
    // The initialiser uses the field name, the lookup uses the id: assigned is read from "x", and
    // r#type from "type" without its raw prefix. A derived id is joined into the message with
    // concat!, which accepts only literals, while an assigned id goes through format!. The skip
    // value 5 is converted with into(), so it needn't have the field's exact type.
    EXPECT_EQ(p.constructor(), norm(R"({
        name: __vexa_arg_matches.remove_one::<String>("name").ok_or_else(|| vexa::Error::raw(
            vexa::error::ErrorKind::MissingRequiredArgument,
            concat!("the following required argument was not provided: ", "name")))?,
        assigned: __vexa_arg_matches.remove_one::<String>("x").ok_or_else(|| vexa::Error::raw(
            vexa::error::ErrorKind::MissingRequiredArgument,
            format!("the following required argument was not provided: {}", "x")))?,
        o: __vexa_arg_matches.remove_one::<u8>("o"),
        oo: if __vexa_arg_matches.contains_id("oo") { Some(__vexa_arg_matches.remove_one::<u8>("oo")) } else { None },
        ov: if __vexa_arg_matches.contains_id("ov") {
            Some(__vexa_arg_matches.remove_many::<u8>("ov").map(|v| v.collect::<Vec<_>>()).unwrap_or_else(Vec::new))
        } else { None },
        v: __vexa_arg_matches.remove_many::<Vec<u8>>("v").map(|v| v.collect::<Vec<_>>()).unwrap_or_else(Vec::new),
        u: (),
        r#type: __vexa_arg_matches.remove_one::<String>("type").ok_or_else(|| vexa::Error::raw(
            vexa::error::ErrorKind::MissingRequiredArgument,
            concat!("the following required argument was not provided: ", "type")))?,
        f: <F as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?,
        of: {
            let group_id = <F as vexa::Args>::group_id().expect("asserted during `Arg` creation");
            if __vexa_arg_matches.contains_id(group_id.as_str()) {
                Some(<F as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?)
            } else { None }
        },
        sc: {
            if __vexa_arg_matches.subcommand_name().map(<Sub as vexa::Subcommand>::has_subcommand).unwrap_or(false) {
                Some(<Sub as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?)
            } else { None }
        },

        cache: Default::default(),
        n: (5).into()
    })"));
}

// Every read that can fail comes before any change, nested values are updated in
// place, and what was read is stored last; an absent optional subcommand or flattened
// struct is built only when the parse results hold it.
TEST(ArgsValues, UpdateReadsEverythingBeforeChangingAnything) {
    // The capitalised Name shows why the bindings carry allow(non_snake_case). The skipped cache
    // must leave no trace in the output, so an update keeps its current value.
    Pieces p(R"(struct S {
        Name: (),
        #[command(flatten)] f: F,
        #[command(flatten)] of: Option<F>,
        #[command(subcommand)] sc: Option<Sub>,
        #[arg(skip)] cache: Vec<u8>,
        #[arg(from_global)] v: u8,
    })");
    // A plain field yields Some just when its value source is explicit, so otherwise the old value
    // stays. If of is None and its group is present, the new struct is parsed into __vexa_new_of,
    // the in-place step passes over the still empty of, and the final store fills it. Storing
    // earlier would run the in-place update on the value just built.
    EXPECT_EQ(p.updater(), norm(R"(
        #[allow(non_snake_case)] let Name = &mut self.Name;
        #[allow(non_snake_case)] let f = &mut self.f;
        #[allow(non_snake_case)] let of = &mut self.of;
        #[allow(non_snake_case)] let sc = &mut self.sc;
        #[allow(non_snake_case)] let v = &mut self.v;
        let __vexa_new_Name = if __vexa_arg_matches.value_source("Name").is_some_and(vexa::ValueSource::is_explicit) { Some(()) } else { None };
        let __vexa_new_of = if of.is_none() && __vexa_arg_matches.contains_id(
                <F as vexa::Args>::group_id().expect("asserted during `Arg` creation").as_str()) {
            Some(Some(<F as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?))
        } else {
            None
        };
        let __vexa_new_sc = if sc.is_none()
            && __vexa_arg_matches.subcommand_name().map(<Sub as vexa::Subcommand>::has_subcommand).unwrap_or(false) {
            Some(Some(<Sub as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?))
        } else {
            None
        };
        let __vexa_new_v = if __vexa_arg_matches.value_source("v").is_some_and(vexa::ValueSource::is_explicit) {
            Some(__vexa_arg_matches.remove_one::<u8>("v").ok_or_else(|| vexa::Error::raw(
                vexa::error::ErrorKind::MissingRequiredArgument,
                concat!("the following required argument was not provided: ", "v")))?)
        } else {
            None
        };
        <F as vexa::FromArgMatches>::update_from_arg_matches_mut(f, __vexa_arg_matches)?;
        if let Some(of) = of.as_mut() { <F as vexa::FromArgMatches>::update_from_arg_matches_mut(of, __vexa_arg_matches)?; }
        if let Some(sc) = sc.as_mut() { <Sub as vexa::FromArgMatches>::update_from_arg_matches_mut(sc, __vexa_arg_matches)?; }
        if let Some(__vexa_value) = __vexa_new_Name { *Name = __vexa_value; }
        if let Some(__vexa_value) = __vexa_new_of { *of = __vexa_value; }
        if let Some(__vexa_value) = __vexa_new_sc { *sc = __vexa_value; }
        if let Some(__vexa_value) = __vexa_new_v { *v = __vexa_value; }
    )"));
}

// With false the caller must already have a mutable reference in scope under each field's name, as
// the stores write through *r#type. The temporary is named __vexa_new_type, since a raw prefix
// can't stand inside an identifier.
TEST(ArgsValues, UpdateOfBoundFieldsNeedsNoAccessThroughSelf) {
    Pieces p("struct S { r#type: u8, #[arg(skip)] cache: u8 }");
    EXPECT_EQ(to_text(derives::args::gen_updater(p.fields, false).value()), norm(R"(
        let __vexa_new_type = if __vexa_arg_matches.value_source("type").is_some_and(vexa::ValueSource::is_explicit) {
            Some(__vexa_arg_matches.remove_one::<u8>("type").ok_or_else(|| vexa::Error::raw(
                vexa::error::ErrorKind::MissingRequiredArgument,
                concat!("the following required argument was not provided: ", "type")))?)
        } else {
            None
        };
        if let Some(__vexa_value) = __vexa_new_type { *r#type = __vexa_value; }
    )"));
}

// These attributes pass field collection and are refused when the constructor is generated. The
// error points at the field's type rather than the whole field, because the type is what has to
// change.
TEST(ArgsValues, UnsupportedShapesAreRefusedAtTheType) {
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {
        {"#[command(subcommand)] cmd: Vec<Sub>", "`Vec<T>` is an invalid `#[command(subcommand)]` type"},
        {"#[command(flatten)] f: Option<Vec<F>>", "`Option<Vec<T>>` is an invalid `#[command(flatten)]` type"},
        {"#[command(subcommand)] cmd: Option<Option<Sub>>", "`Option<Option<T>>` is an invalid `#[command(subcommand)]` type"},
    };
    for (const auto& c : cases) {
        InputItem input = item_of("struct S { " + std::string(c.field) + " }");
        Item item = Item::from_args_struct(input, Name::derived(input.ident)).value();
        auto fields = derives::args::collect_args_fields(item, input.fields.fields).value();
        auto r = derives::args::gen_constructor(fields);
        // Leaves the test if generation succeeded, as there would be no error to read in the lines
        // that follow.
        ASSERT_FALSE(r.ok()) << c.field;
        EXPECT_EQ(r.error().message, c.message);
        EXPECT_EQ(r.error().span, input.fields.fields[0].ty.span()) << c.field;
    }
}

TEST(ArgsValues, GeneratedReadsCarryTheFieldAndTypeSpans) {
    InputItem input = item_of("struct S { o: Option<u8> }");
    Item item = Item::from_args_struct(input, Name::derived(input.ident)).value();
    auto fields = derives::args::collect_args_fields(item, input.fields.fields).value();
    // The generator returns one braced group, so the tokens of interest are in its inner stream.
    // For this field it begins with o, a colon, __vexa_arg_matches and a dot, which are indexes 0
    // to 3 below.
    TokenStream body = derives::args::gen_constructor(fields).value()[0].stream;
    const InputField& field = input.fields.fields[0];
    EXPECT_EQ(body[0].span, field.ident->span);       // the user's identifier keeps its span
    EXPECT_EQ(body[1].span, field.span.lo);           // `:` written at the field
    EXPECT_EQ(body[2].span, kCallSite);               // __vexa_arg_matches resolves to the parameter
    EXPECT_EQ(body[3].span, field.ty.span().lo);      // `.` of the accessor written at the type
}

// A compile_error alone would leave S without the traits, and every use of them would add its own
// error. The dummy impls keep such uses compiling, so the real message stands out; their bodies
// are unimplemented!() because the crate can't build anyway.
TEST(ArgsEntry, FailingDeriveEmitsDummiesThenTheError) {
    std::string out = to_text(expand(DeriveKind::Args, tokens_of("#[command(flatten)] struct S;")));
    EXPECT_EQ(out, norm(R"(
        #[automatically_derived]
        impl vexa::Args for S {
            fn augment_args(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
            fn augment_args_for_update(_cmd: vexa::Command) -> vexa::Command { unimplemented!() }
        }
        #[automatically_derived]
        impl vexa::FromArgMatches for S {
            fn from_arg_matches(_m: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> { unimplemented!() }
            fn update_from_arg_matches(&mut self, matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
                unimplemented!()
            }
        }
        ::core::compile_error! { "`flatten` cannot be used with `#[command]`" }
    )"));
}

}  // namespace
}  // namespace vexa
