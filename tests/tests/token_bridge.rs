//! What the derive input carries survives the trip through the engine: raw
//! identifiers, types passed through macro variables (invisible groups), joint
//! punctuation, and literals exactly as written.

use vexa::{CommandFactory, Parser};

macro_rules! cli_with_value_type {
    ($name:ident, $ty:ty) => {
        #[derive(Parser, Debug)]
        struct $name {
            #[arg(long)]
            value: $ty,
        }
    };
}

cli_with_value_type!(OptionalViaMacro, Option<u32>);
cli_with_value_type!(ListViaMacro, Vec<u32>);

#[test]
fn types_through_macro_variables_keep_their_shape() {
    assert_eq!(OptionalViaMacro::try_parse_from(["x"]).unwrap().value, None);
    assert_eq!(OptionalViaMacro::try_parse_from(["x", "--value", "3"]).unwrap().value, Some(3));
    assert_eq!(ListViaMacro::try_parse_from(["x", "--value", "1", "--value", "2"]).unwrap().value, [1, 2]);
}

#[derive(Parser, Debug)]
struct Literal {
    #[arg(long)]
    r#type: String,
    #[arg(long, default_value = r#"say "hi""#)]
    greeting: String,
    #[arg(long, default_value_t = 0x1F)]
    mask: u32,
    #[arg(long, default_value_t = 1 << 3)]
    shift: u32,
    #[arg(long, value_parser = vexa::value_parser!(u16).range(1..=8))]
    level: Option<u16>,
}

#[test]
fn raw_identifiers_literals_and_joint_punctuation() {
    let l = Literal::try_parse_from(["x", "--type", "t"]).unwrap();
    assert_eq!(l.r#type, "t");
    assert_eq!(l.greeting, "say \"hi\"");
    assert_eq!(l.mask, 31);
    assert_eq!(l.shift, 8);
    assert_eq!(Literal::try_parse_from(["x", "--type", "t", "--level", "8"]).unwrap().level, Some(8));
    assert!(Literal::try_parse_from(["x", "--type", "t", "--level", "9"]).is_err());
}

/// Identifiers the compiler accepts beyond letters and digits: a middle dot
/// (XID_Continue), a combining mark and a virama. Neither mark is alphanumeric, so
/// each separates words in the derived names.
#[derive(Parser, Debug)]
struct NonAsciiNames {
    #[arg(long)]
    col·lecció: Option<String>,
    #[arg(long)]
    q́x: Option<u8>,
    #[arg(long)]
    क्ष: Option<u8>,
}

#[test]
fn identifiers_by_xid_properties_get_their_derived_names() {
    let longs: Vec<_> = NonAsciiNames::command().get_arguments().filter_map(|a| a.get_long()).map(str::to_owned).collect();
    assert_eq!(longs, ["col-lecció", "q-x", "क-ष"]);
    let parsed = NonAsciiNames::try_parse_from(["x", "--col-lecció", "v", "--q-x", "1", "--क-ष", "2"]).unwrap();
    assert_eq!(parsed.col·lecció.as_deref(), Some("v"));
    assert_eq!(parsed.q́x, Some(1));
    assert_eq!(parsed.क्ष, Some(2));
}

/// Every fragment kind a definition can be built from, as `macro_rules!` hands it
/// over: wrapped in an invisible group.
macro_rules! cli_from_fragments {
    ($name:ident, $container:meta, $item_vis:vis, $field_vis:vis, $entry:meta, $attr:path, $life:lifetime, $bound:path) => {
        #[derive(Parser, Debug)]
        #[$container]
        $item_vis struct $name<$life, T: $bound + Send + $life = u8> {
            #[arg($entry, short)]
            $field_vis count: u8,
            #[$attr(long)]
            $field_vis verbose: bool,
            #[arg(skip)]
            $field_vis borrowed: ::std::marker::PhantomData<(&$life (), &$life mut T, ::std::borrow::Cow<$life, str>)>,
        }
    };
}

cli_from_fragments!(
    FromFragments,
    command(name = "fragments", about = "Built by a macro"),
    pub,
    pub(crate),
    long = "total",
    arg,
    'x,
    Clone
);
cli_from_fragments!(FromEmptyVisibility, command(), , , long, arg, 'y, ::std::fmt::Debug);

#[test]
fn macro_fragments_are_read_through_their_invisible_groups() {
    let cmd = FromFragments::<u8>::command();
    assert_eq!(cmd.get_name(), "fragments");
    assert_eq!(cmd.get_about().map(ToString::to_string).as_deref(), Some("Built by a macro"));
    assert_eq!(FromFragments::<u8>::try_parse_from(["x", "--total", "4"]).unwrap().count, 4);
    let parsed = FromFragments::<u8>::try_parse_from(["x", "-c", "5", "--verbose"]).unwrap();
    assert_eq!((parsed.count, parsed.verbose), (5, true));
    assert_eq!(FromEmptyVisibility::<u8>::try_parse_from(["x", "--count", "6"]).unwrap().count, 6);
}

// Doc comments written as attributes with escapes: no text-direction character in
// this source, but one in the help text the derive writes.
#[doc = "Reads \u{202e}right to left\u{202c}."]
#[derive(Parser, Debug)]
struct EscapedDirectionControls {
    #[doc = "Marks \u{200f}between\u{200e} words, \u{2066}isolated\u{2069}"]
    #[arg(long)]
    mark: bool,
}

#[test]
fn doc_attributes_with_text_direction_controls_round_trip() {
    let cmd = EscapedDirectionControls::command();
    assert_eq!(cmd.get_about().map(ToString::to_string).as_deref(), Some("Reads \u{202e}right to left\u{202c}"));
    let help = cmd.get_arguments().find_map(|a| a.get_help()).map(ToString::to_string);
    assert_eq!(help.as_deref(), Some("Marks \u{200f}between\u{200e} words, \u{2066}isolated\u{2069}"));
}

// `about` from this crate's description, which holds text-direction isolates.
#[derive(Parser, Debug)]
#[command(about)]
struct FromPackageMetadata {}

#[test]
fn package_metadata_with_text_direction_controls_round_trips() {
    let about = FromPackageMetadata::command().get_about().map(ToString::to_string);
    assert!(env!("CARGO_PKG_DESCRIPTION").contains('\u{2067}'));
    assert_eq!(about.as_deref(), Some(env!("CARGO_PKG_DESCRIPTION")));
}
