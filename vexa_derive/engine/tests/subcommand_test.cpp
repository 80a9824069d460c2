/*
 * Checks the Rust code that the subcommand derive writes for an enum, both as text and by the
 * spans its tokens carry. Most tests build an `Enum` from source text, which parses it and
 * collects the variants, then run one generator and compare the printed tokens with an expected
 * text put through `norm`, so layout does not count. Span tests keep the token stream instead and
 * look tokens up with `find_tokens` or `group_holding`. The later tests run `derive_subcommand` as
 * a whole: they compose the expected impls from the pieces checked before, or compare message and
 * span of the error it returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "derives/preamble.hpp"
#include "derives/subcommand.hpp"
#include "lib.hpp"
#include "syntax/quote.hpp"
#include "test_support.hpp"

namespace vexa {
namespace {

namespace sc = derives::subcommand;
using testing::item_of;
using testing::norm;

// Folds a failure into the text, so a generator that returns an error shows up as a failed
// comparison with its message in the output.
std::string text_of(const Result<TokenStream>& r) {
    return r.ok() ? to_text(r.value()) : "error: " + r.error().message;
}

// An enum definition with its container and variant items, as the derive builds them.
struct Enum {
    // Declared before `item` because members are initialised in declaration order and the
    // initialiser of `item` reads `input`, including its identifier.
    InputItem input;
    Item item;
    sc::Variants variants;
    // For definitions that are expected to work, since both results are unwrapped here. Tests that
    // want an error call `derive_subcommand` on the parsed item instead. `variants` is filled in
    // the body, once the container item it is derived from is complete.
    explicit Enum(std::string_view source)
        : input(item_of(source)), item(Item::from_subcommand_enum(input, Name::derived(input.ident)).value()) {
        variants = sc::collect_variants(item, input.variants).value();
    }
    // `for_update` chooses between the bodies of `augment_subcommands` and
    // `augment_subcommands_for_update`. The `VariantFields` is new on each call, so calls on the
    // same `Enum` share nothing through it and can be made in any order.
    std::string augment(bool for_update = false) const {
        sc::VariantFields fields;
        return text_of(sc::gen_augment(variants, item, for_update, fields));
    }
    // Gives the whole function, signature included, which lets the whole-output test splice it
    // straight into an impl block. `update` does the same, while `augment` and `has` give just the
    // inside of a function.
    std::string from() const {
        sc::VariantFields fields;
        return text_of(sc::gen_from_arg_matches(variants, fields));
    }
    std::string update() const {
        sc::VariantFields fields;
        return text_of(sc::gen_update_from_arg_matches(variants, fields));
    }
    // Needs no `VariantFields`: the answer depends on the variants' names and kinds, not on the
    // arguments inside them.
    std::string has() const { return text_of(sc::gen_has_subcommand(variants)); }
};

// Every token (depth first) whose text is `text`.
void collect_tokens(const TokenStream& tokens, std::string_view text, std::vector<const TokenTree*>& out) {
    for (const TokenTree& t : tokens) {
        // A group is entered but never reported itself, so the search finds identifiers,
        // punctuation and literals, not delimiters.
        if (t.is_group()) collect_tokens(t.stream, text, out);
        else if (t.text == text) out.push_back(&t);
    }
}
// The pointers lead into `tokens`, so the stream has to outlive the result. They come in the order
// of the printed text, which is why tests can take `[0]` as the first occurrence and `[1]` as the
// next.
std::vector<const TokenTree*> find_tokens(const TokenStream& tokens, std::string_view text) {
    std::vector<const TokenTree*> out;
    collect_tokens(tokens, text, out);
    return out;
}

// The innermost group that holds a token `text` directly.
const TokenTree* group_holding(const TokenStream& tokens, std::string_view text) {
    // A token at the top level of `tokens` lies in no group and is passed over. For `a { b ( c )
    // }`, searching `c` gives the parentheses, `b` gives the braces and `a` gives null.
    for (const TokenTree& t : tokens) {
        if (!t.is_group()) continue;
        // Descends before looking at the direct children, so if a token occurs both in a group and
        // in a group nested within it, the deeper one is returned.
        if (const TokenTree* inner = group_holding(t.stream, text)) return inner;
        for (const TokenTree& child : t.stream)
            if (!child.is_group() && child.text == text) return &t;
    }
    // Null also covers a text that does not occur at all, so callers test the pointer before they
    // use it.
    return nullptr;
}

// The span of `T` in a variant `V(Vec<T>)`.
SpanId vec_element_span(const InputVariant& variant) {
    // Goes through the variant's first field, the first segment of its type (`Vec`) and that
    // segment's first generic argument. The variant must therefore be a newtype whose type is
    // written as plain `Vec<…>`; for `Vec<std::ffi::OsString>` the result is where the path
    // starts.
    return variant.fields.fields[0].ty.segments[0].args[0].type[0].span().lo;
}

// `text` with `{U}` as "" and `{R}` as "" (augment_subcommands), or `{U}` as
// "_for_update" and `{R}` as `relax` (augment_subcommands_for_update).
std::string form_of(std::string text, bool for_update, const std::string& relax) {
    // One pass per marker, and each search starts again from the front, so a replacement must not
    // contain its own marker or the inner loop would not end. With `for_update` set,
    // `augment_args{U}(x)` becomes `augment_args_for_update(x)` and `arg {R};` becomes `arg
    // .required(false);`; without it both markers just vanish.
    for (auto [marker, with] : {std::pair<std::string, std::string>{"{U}", for_update ? "_for_update" : ""},
                                std::pair<std::string, std::string>{"{R}", for_update ? relax : ""}})
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
            text.replace(at, marker.size(), with);
    return text;
}

// Puts one variant at a time into an enum and checks both forms of the augmentation. The cases
// also pin how names and docs are derived: `AddFile` becomes `add-file`, an explicit `name = "go"`
// replaces the derived name while the argument group is still called `Run`, and the doc text
// `Build it.` loses its final full stop.
TEST(SubcommandAugment, OneVariantOfEachKind) {
    // A nested subcommand first sets both of these to true. The update form appends the opposite
    // calls at the end of the same block, after the nested enum has been augmented, so the later
    // calls decide and an update may leave the nested subcommand out.
    const std::string relax_nested = ".subcommand_required(false).arg_required_else_help(false)";
    struct Case {
        // Attributes and variant as written between the braces of `enum Cmd { … }`.
        const char* variant;
        // The statements expected for this variant alone, with the markers that `form_of` fills
        // in. Flattened and external variants add no command of their own: they act on
        // `__vexa_app` directly. A skipped variant expects no statement.
        const char* expected;
        // Empty where the two forms differ in nothing but the `_for_update` suffix, or not at all.
        std::string relax;  // what the update form adds at `{R}`
    } cases[] = {
        {"/// Build it.\n Build",
         R"(let __vexa_app = __vexa_app.subcommand({
                let __vexa_subcommand = vexa::Command::new("build");
                let __vexa_subcommand = __vexa_subcommand;
                __vexa_subcommand .about("Build it") .long_about(None)
            });)",
         ""},
        {"#[command(next_help_heading = \"H\")] AddFile(AddArgs)",
         R"(let __vexa_app = __vexa_app.subcommand({
                let __vexa_subcommand = vexa::Command::new("add-file") .next_help_heading("H");
                let __vexa_subcommand = { <AddArgs as vexa::Args>::augment_args{U}(__vexa_subcommand) };
                __vexa_subcommand
            });)",
         ""},
        {"#[command(name = \"go\", alias = \"g\")] Run { #[arg(long)] fast: bool }",
         R"(let __vexa_app = __vexa_app.subcommand({
                let __vexa_subcommand = vexa::Command::new("go");
                let __vexa_subcommand = {
                    let __vexa_subcommand = __vexa_subcommand .group(vexa::ArgGroup::new("Run") .multiple(true)
                        .args({ let members: [vexa::Id; 1usize] = [vexa::Id::from("fast")]; members }));
                    let __vexa_subcommand = __vexa_subcommand.arg({
                        #[allow(deprecated)]
                        let arg = vexa::Arg::new("fast") .value_name("FAST")
                            .required(true && vexa::ArgAction::SetTrue.takes_values())
                            .value_parser(vexa::value_parser!(bool)) .action(vexa::ArgAction::SetTrue);
                        let arg = arg .long("fast");
                        let arg = arg {R};
                        arg
                    });
                    __vexa_subcommand
                };
                __vexa_subcommand .alias("g")
            });)",
         ".required(false)"},
        {"#[command(subcommand)] Remote(RemoteCmd)",
         R"(let __vexa_app = __vexa_app.subcommand({
                ;
                let __vexa_subcommand = vexa::Command::new("remote");
                let __vexa_subcommand = __vexa_subcommand.subcommand_required(true).arg_required_else_help(true);
                let __vexa_subcommand = __vexa_subcommand;
                let __vexa_subcommand = { <RemoteCmd as vexa::Subcommand>::augment_subcommands{U}(__vexa_subcommand) };
                __vexa_subcommand {R}
            });)",
         relax_nested},
        {"/// Tools.\n #[command(subcommand)] Tools",
         R"(let __vexa_app = __vexa_app.subcommand({
                ;
                let __vexa_subcommand = vexa::Command::new("tools");
                let __vexa_subcommand = __vexa_subcommand.subcommand_required(true).arg_required_else_help(true);
                let __vexa_subcommand = __vexa_subcommand;
                let __vexa_subcommand = __vexa_subcommand;
                __vexa_subcommand .about("Tools") .long_about(None) {R}
            });)",
         relax_nested},
        {"#[command(flatten, next_help_heading = \"More\")] Plugins(PluginCmd)",
         R"(let __vexa_app = __vexa_app .next_help_heading("More");
            let __vexa_app = <PluginCmd as vexa::Subcommand>::augment_subcommands{U}(__vexa_app);)",
         ""},
        {"#[command(external_subcommand)] Other(Vec<OsString>)",
         "let __vexa_app = __vexa_app.external_subcommand_value_parser(vexa::value_parser!(OsString));", ""},
        {"#[command(external_subcommand)] Other(Vec<String>)",
         "let __vexa_app = __vexa_app.external_subcommand_value_parser(vexa::value_parser!(String));", ""},
        {"#[command(skip)] Hidden(u8, u8)", "", ""},
    };
    for (const auto& c : cases) {
        // Just one variant per enum, so the expected block can be put together from fixed parts:
        // an opening `;`, the variant's statements, a closing `;` and the resulting `__vexa_app`.
        Enum e("enum Cmd { " + std::string(c.variant) + " }");
        // The same `Enum` serves both forms, so generating one must leave nothing behind that
        // changes the other.
        for (bool for_update : {false, true})
            EXPECT_EQ(e.augment(for_update), norm("{ ; " + form_of(c.expected, for_update, c.relax) + " ; __vexa_app }"))
                << c.variant << (for_update ? " (update)" : "");
    }
}

// The two semicolons frame the variants' statements and do not depend on there being any. The
// block still ends in `__vexa_app`, so with no variants the command passes through unchanged.
TEST(SubcommandAugment, EmptyEnumStillWritesBothSemicolons) {
    Enum e("enum Cmd {}");
    EXPECT_EQ(e.augment(), norm("{ ; ; __vexa_app }"));
    // With no names to compare and no flattened enum to ask, nothing but the closing `false` is
    // left.
    EXPECT_EQ(e.has(), "false");
}

// For unit, newtype and named-field variants the calls that add arguments move into a closure
// given to `defer`, while the command itself is still created outside it. `Remote` is a nested
// subcommand and keeps its direct call even though the setting stands on the whole enum.
TEST(SubcommandAugment, DeferWrapsTheArgumentsOfOrdinaryVariantsOnly) {
    // `defer` takes a bool literal.
    Enum e("#[command(defer = true)] enum Cmd { Build, Add(AddArgs), Run {}, #[command(subcommand)] Remote(RemoteCmd) }");
    // `Run {}` has no fields but still gets its argument group, with an empty member list typed
    // `[vexa::Id; 0usize]`. The explicit element type is needed because `[]` alone would give Rust
    // nothing to infer it from.
    EXPECT_EQ(e.augment(), norm(R"({
        ;
        let __vexa_app = __vexa_app.subcommand({
            let __vexa_subcommand = vexa::Command::new("build");
            let __vexa_subcommand = __vexa_subcommand.defer(|__vexa_subcommand| { __vexa_subcommand });
            __vexa_subcommand
        });
        let __vexa_app = __vexa_app.subcommand({
            let __vexa_subcommand = vexa::Command::new("add");
            let __vexa_subcommand = __vexa_subcommand.defer(|__vexa_subcommand| {
                { <AddArgs as vexa::Args>::augment_args(__vexa_subcommand) }
            });
            __vexa_subcommand
        });
        let __vexa_app = __vexa_app.subcommand({
            let __vexa_subcommand = vexa::Command::new("run");
            let __vexa_subcommand = __vexa_subcommand.defer(|__vexa_subcommand| { {
                let __vexa_subcommand = __vexa_subcommand .group(vexa::ArgGroup::new("Run") .multiple(true)
                    .args({ let members: [vexa::Id; 0usize] = []; members }));
                __vexa_subcommand
            } });
            __vexa_subcommand
        });
        let __vexa_app = __vexa_app.subcommand({
            ;
            let __vexa_subcommand = vexa::Command::new("remote");
            let __vexa_subcommand = __vexa_subcommand.subcommand_required(true).arg_required_else_help(true);
            let __vexa_subcommand = __vexa_subcommand;
            let __vexa_subcommand = { <RemoteCmd as vexa::Subcommand>::augment_subcommands(__vexa_subcommand) };
            __vexa_subcommand
        });
        ;
        __vexa_app
    })"));
}

// Spans decide where the Rust compiler reports a problem in generated code. Calls made because of
// a user's type should point at that type, calls made because of an attribute should point at the
// attribute, and generated variables should stay at the call site.
TEST(SubcommandAugment, WrittenTokensCarryTheTypeOrKindSpan) {
    Enum e(R"(enum Cmd {
        Add(AddArgs),
        #[command(subcommand)] Remote(RemoteCmd),
        #[command(external_subcommand)] Other(Vec<OsString>),
    })");
    sc::VariantFields fields;
    // Uses the update form because the relaxing calls exist only there, and their span is one of
    // the things checked below.
    TokenStream out = sc::gen_augment(e.variants, e.item, true, fields).value();

    SpanId add_ty = e.input.variants[0].fields.fields[0].ty.span().lo;
    // The innermost group with this name directly inside is the brace block around `<AddArgs as
    // vexa::Args>::augment_args_for_update(…)`. The parentheses follow the name, so they are a
    // sibling and not the holder.
    const TokenTree* block = group_holding(out, "augment_args_for_update");
    // The pointer is tested first and the assertion ends the test, so nothing below dereferences a
    // null block.
    ASSERT_TRUE(block && block->is_group(Delimiter::Brace));
    EXPECT_EQ(block->span, add_ty);
    for (const TokenTree& t : block->stream) EXPECT_EQ(t.span, add_ty) << t.text;  // `<` … `>`, `::`, name, `( )`
    // The last tree of the block is the parenthesised argument list. The group has the type's
    // span, but the variable in it does not: under Rust's hygiene a local variable is found only
    // if its use and its binding agree in their span's context.
    EXPECT_EQ(block->stream.back().stream[0].span, kCallSite);                     // __vexa_subcommand

    // `Remote` yields this name twice: first in `subcommand_required(true)`, then in the
    // `subcommand_required(false)` that the update form appends. The count is asserted because
    // both entries are indexed next.
    std::vector<const TokenTree*> required = find_tokens(out, "subcommand_required");
    ASSERT_EQ(required.size(), 2u);
    // The ordinary setting belongs to the derive itself and so stays at the call site, unlike the
    // relaxing call after it.
    EXPECT_EQ(required[0]->span, kCallSite);
    EXPECT_EQ(required[1]->span, e.variants[1].second.kind().span().lo);  // the update form's relaxation

    // Index 2 is `Other`, the third variant of the definition. Both the method and the
    // `value_parser` macro name take the span of its `external_subcommand` entry.
    SpanId external_kind = e.variants[2].second.kind().span().lo;
    const TokenTree* external = find_tokens(out, "external_subcommand_value_parser")[0];
    EXPECT_EQ(external->span, external_kind);
    EXPECT_EQ(find_tokens(out, "value_parser")[0]->span, external_kind);
    // The type name comes from the user's own tokens, so it keeps the place where it was written,
    // even amid tokens that point at the attribute.
    EXPECT_EQ(find_tokens(out, "OsString")[0]->span, vec_element_span(e.input.variants[2]));
    // `__vexa_app` is bound again and again through the block, so all its occurrences need the
    // same span to refer to one another.
    for (const TokenTree* app : find_tokens(out, "__vexa_app")) EXPECT_EQ(app->span, kCallSite);
}

// Every dispatch shape in one enum: direct variants of each shape, two flattened
// enums tried in order, and a skipped tuple variant that is never looked at.
constexpr const char* kDispatchEnum = R"(enum Cmd {
    Build,
    Add(AddArgs),
    Run { #[arg(long)] fast: bool },
    #[command(flatten)] Plugins(PluginCmd),
    #[command(subcommand)] Remote(RemoteCmd),
    #[command(skip)] Hidden(u8, u8),
    #[command(flatten)] Extra(ExtraCmd),
})";

// The flattened enums are asked first, in the order they are declared, because each takes the
// whole matches and removes the subcommand itself. Running `remove_subcommand` before them would
// leave them nothing to read. After that the names are compared one by one. A name no variant
// knows ends in `InvalidSubcommand`, and no name at all ends in `MissingSubcommand`.
TEST(SubcommandDispatch, ConstructionTriesFlattenedEnumsThenNamesThenFails) {
    // `Hidden` must not appear anywhere in the expected text, although its two-field shape would
    // be an error on a variant that is not skipped.
    EXPECT_EQ(Enum(kDispatchEnum).from(), norm(R"(
        fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
            #![allow(deprecated)]
            if __vexa_arg_matches.subcommand_name()
                .map(|__vexa_name| <PluginCmd as vexa::Subcommand>::has_subcommand(__vexa_name)).unwrap_or_default() {
                let __vexa_res = <PluginCmd as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?;
                return ::std::result::Result::Ok(Self::Plugins(__vexa_res));
            } else if __vexa_arg_matches.subcommand_name()
                .map(|__vexa_name| <ExtraCmd as vexa::Subcommand>::has_subcommand(__vexa_name)).unwrap_or_default() {
                let __vexa_res = <ExtraCmd as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?;
                return ::std::result::Result::Ok(Self::Extra(__vexa_res));
            }
            if let Some((__vexa_name, mut __vexa_arg_sub_matches)) = __vexa_arg_matches.remove_subcommand() {
                let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                if __vexa_name == "build" && !__vexa_arg_matches.contains_id("") {
                    return ::std::result::Result::Ok(Self::Build)
                }
                if __vexa_name == "add" && !__vexa_arg_matches.contains_id("") {
                    return ::std::result::Result::Ok(Self::Add(
                        <AddArgs as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?))
                }
                if __vexa_name == "run" && !__vexa_arg_matches.contains_id("") {
                    return ::std::result::Result::Ok(Self::Run {
                        fast: __vexa_arg_matches.remove_one::<bool>("fast").ok_or_else(|| vexa::Error::raw(
                            vexa::error::ErrorKind::MissingRequiredArgument,
                            concat!("the following required argument was not provided: ", "fast")))?
                    })
                }
                if __vexa_name == "remote" && !__vexa_arg_matches.contains_id("") {
                    return ::std::result::Result::Ok(Self::Remote(
                        <RemoteCmd as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?))
                }
                ::std::result::Result::Err(vexa::Error::raw(
                    vexa::error::ErrorKind::InvalidSubcommand,
                    format!("the subcommand '{}' wasn't recognized", __vexa_name)))
            } else {
                ::std::result::Result::Err(vexa::Error::raw(
                    vexa::error::ErrorKind::MissingSubcommand,
                    "a subcommand is required but one was not provided"))
            }
        }
    )"));
}

// An arm applies only if the value already is that variant and the command line names it too. If
// the value is `Build` and the name is `add`, no guarded arm fits, neither flattened enum claims
// the name, and the last arm rebuilds the value from the matches. Without any subcommand the value
// stays as it is and the result is `Ok`.
TEST(SubcommandDispatch, UpdateInPlaceForTheNamedVariantElseRebuild) {
    // `subcommand_name` just looks, so the matches are still whole when the last arm passes them
    // on; `remove_subcommand` runs only inside an arm that has been chosen. For `fast`, the new
    // value is read before the field is assigned, and only if it was given explicitly, so a
    // default never overwrites the stored value.
    EXPECT_EQ(Enum(kDispatchEnum).update(), norm(R"(
        fn update_from_arg_matches_mut(&mut self, __vexa_arg_matches: &mut vexa::ArgMatches,)
            -> ::std::result::Result<(), vexa::Error> {
            #![allow(deprecated)]
            if let Some(__vexa_name) = __vexa_arg_matches.subcommand_name() {
                match self {
                    Self::Build if "build" == __vexa_name => {
                        let (_, mut __vexa_arg_sub_matches) = __vexa_arg_matches.remove_subcommand().unwrap();
                        let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                        {}
                    },
                    Self::Add(__vexa_arg) if "add" == __vexa_name => {
                        let (_, mut __vexa_arg_sub_matches) = __vexa_arg_matches.remove_subcommand().unwrap();
                        let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                        vexa::FromArgMatches::update_from_arg_matches_mut(__vexa_arg, __vexa_arg_matches)?
                    },
                    Self::Run { fast, } if "run" == __vexa_name => {
                        let (_, mut __vexa_arg_sub_matches) = __vexa_arg_matches.remove_subcommand().unwrap();
                        let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                        {
                            let __vexa_new_fast = if __vexa_arg_matches.value_source("fast").is_some_and(vexa::ValueSource::is_explicit) {
                                Some(__vexa_arg_matches.remove_one::<bool>("fast").ok_or_else(|| vexa::Error::raw(
                                    vexa::error::ErrorKind::MissingRequiredArgument,
                                    concat!("the following required argument was not provided: ", "fast")))?)
                            } else {
                                None
                            };
                            if let Some(__vexa_value) = __vexa_new_fast { *fast = __vexa_value; }
                        }
                    },
                    Self::Remote(__vexa_arg) if "remote" == __vexa_name => {
                        let (_, mut __vexa_arg_sub_matches) = __vexa_arg_matches.remove_subcommand().unwrap();
                        let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                        vexa::FromArgMatches::update_from_arg_matches_mut(__vexa_arg, __vexa_arg_matches)?
                    }
                    s => {
                        if <PluginCmd as vexa::Subcommand>::has_subcommand(__vexa_name) {
                            if let Self::Plugins(child) = s {
                                <PluginCmd as vexa::FromArgMatches>::update_from_arg_matches_mut(child, __vexa_arg_matches)?;
                                return ::std::result::Result::Ok(());
                            }
                        }
                        if <ExtraCmd as vexa::Subcommand>::has_subcommand(__vexa_name) {
                            if let Self::Extra(child) = s {
                                <ExtraCmd as vexa::FromArgMatches>::update_from_arg_matches_mut(child, __vexa_arg_matches)?;
                                return ::std::result::Result::Ok(());
                            }
                        }
                        *s = <Self as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?;
                    }
                }
            }
            ::std::result::Result::Ok(())
        }
    )"));
}

// Names of direct variants, the nested `remote` included, are compared first. The flattened enums
// follow in one `else if` chain, and `false` is the answer when none of them knows the name.
// Neither the flattened variants' own names nor `Hidden` are compared, so `plugins` is not a
// subcommand here.
TEST(SubcommandDispatch, HasSubcommandKnowsDirectNamesAndAsksFlattenedEnums) {
    EXPECT_EQ(Enum(kDispatchEnum).has(), norm(R"(
        if "build" == __vexa_name { return true }
        if "add" == __vexa_name { return true }
        if "run" == __vexa_name { return true }
        if "remote" == __vexa_name { return true }
        if <PluginCmd as vexa::Subcommand>::has_subcommand(__vexa_name) { return true; }
        else if <ExtraCmd as vexa::Subcommand>::has_subcommand(__vexa_name) { return true; }
        false
    )"));
}

// An external variant takes a name that no other variant claims, so the generated function has no
// `InvalidSubcommand` branch. The declared name `build` is still tried first.
TEST(SubcommandDispatch, ExternalSubcommandTakesUnknownNamesAsStrings) {
    struct Case {
        // The element type as the user may write it: bare, or by different paths.
        const char* element;
        // The full path the generated code uses in its place. The six spellings come down to two
        // types, and even `alloc::string::String` is written back through `::std`.
        const char* string_type;
    } cases[] = {{"String", "::std::string::String"},
                 {"OsString", "::std::ffi::OsString"},
                 {"std::ffi::OsString", "::std::ffi::OsString"},
                 {"::std::ffi::OsString", "::std::ffi::OsString"},
                 {"::std::string::String", "::std::string::String"},
                 {"alloc::string::String", "::std::string::String"}};
    for (const auto& c : cases) {
        Enum e("enum Cmd { Build, #[command(external_subcommand)] Other(Vec<" + std::string(c.element) + ">) }");
        std::string t = c.string_type;
        // The vector starts with the subcommand's own name, followed by the values found in its
        // matches. A call with name `foo` and values `a` and `b` thus gives `["foo", "a", "b"]`.
        // The string type is spliced in at three places: for the name, for the values to remove
        // and for their conversion.
        EXPECT_EQ(e.from(), norm(R"(
            fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
                #![allow(deprecated)]
                if let Some((__vexa_name, mut __vexa_arg_sub_matches)) = __vexa_arg_matches.remove_subcommand() {
                    let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
                    if __vexa_name == "build" && !__vexa_arg_matches.contains_id("") {
                        return ::std::result::Result::Ok(Self::Build)
                    }
                    ::std::result::Result::Ok(Self::Other(
                        ::std::iter::once()" + t + R"(::from(__vexa_name))
                            .chain(__vexa_arg_matches.remove_many::<)" + t + R"(>("").unwrap().map()" + t + R"(::from))
                            .collect::<::std::vec::Vec<_>>()))
                } else {
                    ::std::result::Result::Err(vexa::Error::raw(
                        vexa::error::ErrorKind::MissingSubcommand,
                        "a subcommand is required but one was not provided"))
                }
            }
        )"));
        // The whole body is `true`. Once an external variant exists any name is accepted, so
        // comparing with `build` as well would change nothing.
        EXPECT_EQ(e.has(), "true") << c.element;
        // Runs the full derive too, so a spelling has to be accepted by the augmentation as well
        // as by the function compared above.
        ASSERT_TRUE(derive_subcommand(e.input).ok()) << c.element;
        EXPECT_EQ(e.update().find(norm("Self::Other")), std::string::npos);  // always rebuilt
    }

    // The fallback is written at the element type; the generated variables keep the call site.
    Enum e("enum Cmd { #[command(external_subcommand)] Other(Vec<OsString>) }");
    sc::VariantFields fields;
    TokenStream from = sc::gen_from_arg_matches(e.variants, fields).value();
    SpanId element = vec_element_span(e.input.variants[0]);
    // `once`, `ffi` and `remove_many` are not in the user's source, yet they take the element
    // type's span, so a type error in this expression is reported at that type.
    EXPECT_EQ(find_tokens(from, "once")[0]->span, element);
    EXPECT_EQ(find_tokens(from, "ffi")[0]->span, element);
    EXPECT_EQ(find_tokens(from, "remove_many")[0]->span, element);
    // The variant's name is copied from the definition and keeps its own span.
    EXPECT_EQ(find_tokens(from, "Other")[0]->span, e.input.variants[0].ident.span);
    for (const TokenTree* name : find_tokens(from, "__vexa_name")) EXPECT_EQ(name->span, kCallSite);
}

// Fixes the order of the output: preamble, `FromArgMatches`, preamble again, `Subcommand`. It also
// covers the parts that the generators above do not write, namely the impl headers, the functions
// that clone the matches and forward to their `_mut` forms, and the container's settings around
// the variants.
TEST(SubcommandDerive, WholeOutputOfASmallEnum) {
    auto r = derive_subcommand(item_of(R"(
        /// Tools.
        #[command(next_help_heading = "Cmds")]
        enum Cmd { Build }
    )"));
    // The preamble's own text is the args tests' business; here only its place counts.
    std::string preamble = to_text(impl_preamble());
    // The same enum without its doc comment and heading. Its generated parts fit into the expected
    // text unchanged, which shows that container attributes affect just the wrapper around them.
    Enum e("enum Cmd { Build }");
    // The heading is set before the variants are added and the doc text after them, in the plain
    // form as well as in the update form.
    EXPECT_EQ(text_of(r), norm(preamble + R"(
        impl vexa::FromArgMatches for Cmd {
            fn from_arg_matches(__vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
                Self::from_arg_matches_mut(&mut __vexa_arg_matches.clone())
            }
        )" + e.from() + R"(
            fn update_from_arg_matches(&mut self, __vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
                self.update_from_arg_matches_mut(&mut __vexa_arg_matches.clone())
            }
        )" + e.update() + R"(
        }
    )" + preamble + R"(
        impl vexa::Subcommand for Cmd {
            fn augment_subcommands(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app .next_help_heading("Cmds");
                let __vexa_app = )" + e.augment(false) + R"(;
                __vexa_app .about("Tools") .long_about(None)
            }
            fn augment_subcommands_for_update(__vexa_app: vexa::Command) -> vexa::Command {
                let __vexa_app = __vexa_app .next_help_heading("Cmds");
                let __vexa_app = )" + e.augment(true) + R"(;
                __vexa_app .about("Tools") .long_about(None)
            }
            fn has_subcommand(__vexa_name: &str) -> bool {
                if "build" == __vexa_name { return true }
                false
            }
        }
    )"));
}

// Checks fragments rather than the whole output: both impl headers must repeat the parameter list,
// the type arguments and the `where` clause.
TEST(SubcommandDerive, GenericEnumKeepsItsParametersAndWhereClause) {
    std::string out = text_of(derive_subcommand(item_of("enum E<T> where T: Clone { A(T) }")));
    EXPECT_NE(out.find(norm("impl<T> vexa::FromArgMatches for E<T> where T: Clone")), std::string::npos) << out;
    EXPECT_NE(out.find(norm("impl<T> vexa::Subcommand for E<T> where T: Clone")), std::string::npos) << out;
    // The newtype's type is a bare parameter here, and the call is qualified through it just as
    // through a concrete type.
    EXPECT_NE(out.find(norm("Self::A(<T as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?)")),
              std::string::npos);
}

// A variant with named fields builds its subcommand and flattened fields as a
// struct's constructor does.
TEST(SubcommandDispatch, NamedVariantFieldsDelegateLikeAStructs) {
    std::string out = text_of(derive_subcommand(item_of(R"(enum E {
        Run { #[command(subcommand)] sub: Inner, #[command(flatten)] o: Option<F> }
    })")));
    // `sub` is required, so it delegates directly and passes an error on. `o` is optional: it
    // first asks whether the group of `F` occurs in the matches and becomes `None` if not. That
    // test needs a group id, hence the `expect`, which panics for an `F` that has none.
    EXPECT_NE(out.find(norm(R"(return ::std::result::Result::Ok(Self::Run {
        sub: { <Inner as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)? },
        o: {
            let group_id = <F as vexa::Args>::group_id().expect("asserted during `Arg` creation");
            if __vexa_arg_matches.contains_id(group_id.as_str()) {
                Some(<F as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?)
            } else { None }
        }
    }))")), std::string::npos) << out;
}

// Where an error is expected, found in the parsed definition.
using SpanAt = std::function<Span(const InputItem&)>;

// For errors about the input as a whole, or whose message already names the variant, as in `Pair:
// tuple enums are not supported`.
SpanAt call_site() {
    return [](const InputItem&) { return Span::call_site(); };
}
// The index is captured by value because the returned function is called later, when the
// definition has been parsed.
SpanAt variant_at(std::size_t v) {
    return [v](const InputItem& in) { return in.variants[v].span; };
}
// The type inside the parentheses, for a variant that has the right shape but the wrong type.
SpanAt newtype_at(std::size_t v) {
    return [v](const InputItem& in) { return in.variants[v].fields.fields[0].ty.span(); };
}
// The field as a whole, used when its presence is the mistake and not its type.
SpanAt field_at(std::size_t v, std::size_t f) {
    return [v, f](const InputItem& in) { return in.variants[v].fields.fields[f].span; };
}
// The type of one field, used when the field may carry the attribute but its type does not fit.
SpanAt field_type_at(std::size_t v, std::size_t f) {
    return [v, f](const InputItem& in) { return in.variants[v].fields.fields[f].ty.span(); };
}
// The attribute entry `name` of variant `v` (or of the enum when `v` is npos): a kind's span.
SpanAt entry_at(std::size_t v, std::string name) {
    return [v, name](const InputItem& in) {
        // Searches the first attribute only, so a case has to put the entry there. `at(0)` throws
        // if the name is not found, which makes a mistake in the table visible at once.
        const auto& attrs = v == std::string::npos ? in.attrs : in.variants[v].attrs;
        return Span(find_tokens(attrs[0].args, name).at(0)->span);
    };
}

// Each definition must fail with exactly this message at exactly this place. Where a definition
// has several mistakes, the expected one also fixes the order of the checks.
TEST(SubcommandDerive, ErrorsWithTheirMessagesAndSpans) {
    constexpr auto kEnum = std::string::npos;
    // Reported for a wrong shape: a unit variant, named fields, or more than one field.
    const std::string external_newtype =
        "invalid type for `#[command(external_subcommand)]`, expected a newtype variant with either a `Vec<String>` or "
        "`Vec<OsString>`";
    // Reported when the variant is a newtype but holds something other than a `Vec` of one of the
    // two string types. `Vec<String<u8>>` counts as wrong too, so arguments on the element are not
    // ignored.
    const std::string external_type =
        "invalid type for `#[command(external_subcommand)]`, expected a `Vec<String>` or `Vec<OsString>`";
    const std::string flatten_newtype = "invalid variant for `#[command(flatten)]`, expected newtype variant";
    struct Case {
        const char* source;
        std::string message;
        // A function rather than a span, since spans exist only after `source` has been parsed in
        // the loop.
        SpanAt at;
    } cases[] = {
        {"struct S { a: u8 }", "`#[derive(Subcommand)]` only supports enums", call_site()},
        {"union U { a: u8 }", "`#[derive(Subcommand)]` only supports enums", call_site()},
        // The container's kind is checked before any variant.
        {"#[command(flatten)] enum E { A(u8, u8) }", "`flatten` cannot be used with `#[command]`", entry_at(kEnum, "flatten")},
        {"enum E { #[command(flatten, alias = \"x\")] A(B) }", "methods are not allowed for flattened entry",
         entry_at(0, "flatten")},
        {"enum E { #[command(external_subcommand)] A(Vec<String>), #[command(external_subcommand)] B }",
         "`#[command(external_subcommand)] can only be specified once and has already been specified",
         entry_at(1, "external_subcommand")},
        {"enum E { #[command(external_subcommand)] A }", external_newtype, variant_at(0)},
        {"enum E { #[command(external_subcommand)] A { rest: Vec<String> } }", external_newtype, variant_at(0)},
        {"enum E { #[command(external_subcommand)] A(Vec<String>, u8) }", external_newtype, variant_at(0)},
        {"enum E { #[command(external_subcommand)] A(Vec<PathBuf>) }", external_type, newtype_at(0)},
        {"enum E { #[command(external_subcommand)] A(Vec<String<u8>>) }", external_type, newtype_at(0)},
        {"enum E { #[command(external_subcommand)] A(String) }", external_type, newtype_at(0)},
        {"enum E { Ok, Pair(u8, u8) }", "Pair: tuple enums are not supported", call_site()},
        {"enum E { #[command(subcommand)] Pair(u8, u8) }", "Pair: tuple enums are not supported", call_site()},
        {"enum E { Empty() }", "Empty: tuple enums are not supported", call_site()},
        {"enum E { #[command(flatten)] A }", flatten_newtype, variant_at(0)},
        {"enum E { Ok, #[command(flatten)] A { x: u8 } }", flatten_newtype, variant_at(1)},
        {"enum E { #[command(subcommand)] A { x: u8 } }",
         "invalid variant for `#[command(subcommand)]`, expected a newtype variant", variant_at(0)},
        {"enum E { A { #[command(subcommand)] a: X, #[command(subcommand)] b: Y } }",
         "`#[command(subcommand)]` can only be used once per container", field_at(0, 1)},
        {"enum E { A { #[command(subcommand)] a: Vec<X> } }", "`Vec<T>` is an invalid `#[command(subcommand)]` type",
         field_type_at(0, 0)},
        // The construction body's checks run in order: external variants, direct arms, flattened variants;
        // the augmentation's own check comes last.
        {"enum E { A(u8, u8), #[command(external_subcommand)] B }", external_newtype, variant_at(1)},
        {"enum E { #[command(flatten)] A, B(u8, u8) }", "B: tuple enums are not supported", call_site()},
        {"enum E { #[command(subcommand)] A { x: u8 }, #[command(flatten)] B }", flatten_newtype, variant_at(1)},
    };
    for (const auto& c : cases) {
        // Kept in a variable so that the derive and the lookup of the expected span work on the
        // same parsed definition.
        InputItem input = item_of(c.source);
        auto r = derive_subcommand(input);
        // Stops here if the derive succeeds, as there would be no error to read below.
        ASSERT_FALSE(r.ok()) << c.source;
        // Only one error comes back. In `A(u8, u8), #[command(external_subcommand)] B` the tuple
        // variant stands first, but external variants are checked before direct ones, so the
        // message is about `B`.
        EXPECT_EQ(r.error().message, c.message) << c.source;
        EXPECT_EQ(r.error().span, c.at(input)) << c.source;
    }
}

// Both skipped shapes would matter if they were looked at: `A` has two fields, which is refused
// elsewhere, and `B` has a field of its own to parse. Comparing with an enum that lacks them shows
// that they leave no trace in any of the four generated parts.
TEST(SubcommandDerive, SkippedVariantsOfAnyShapeAreIgnored) {
    Enum e("enum Cmd { #[command(skip)] A(u8, u8), #[command(skip)] B { x: Vec<u8> }, C }");
    Enum plain("enum Cmd { C }");
    EXPECT_EQ(e.from(), plain.from());
    EXPECT_EQ(e.update(), plain.update());
    EXPECT_EQ(e.has(), plain.has());
    EXPECT_EQ(e.augment(true), plain.augment(true));
}

}  // namespace
}  // namespace vexa
