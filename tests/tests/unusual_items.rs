//! Valid items written in less common ways: deprecated types under
//! `deny(warnings)`, external subcommands named by full paths, block doc comments
//! with a star column, and doc values only the compiler can read.
#![deny(warnings)]

use vexa::{CommandFactory, Parser};

// The allowance covers the fields' deprecated types, not the generated impls.
#[deprecated]
#[allow(deprecated)]
#[derive(Parser, Debug)]
struct Old {
    #[arg(long)]
    mode: Option<OldMode>,
    #[command(subcommand)]
    cmd: Option<OldCmd>,
}

#[deprecated]
#[derive(vexa::ValueEnum, Clone, Debug, PartialEq)]
enum OldMode {
    Fast,
}

#[deprecated]
#[derive(vexa::Subcommand, Debug, PartialEq)]
enum OldCmd {
    Run,
}

#[test]
#[allow(deprecated)]
fn deprecated_items_derive_without_warnings() {
    let old = Old::try_parse_from(["old", "--mode", "fast", "run"]).unwrap();
    assert_eq!((old.mode, old.cmd), (Some(OldMode::Fast), Some(OldCmd::Run)));
}

#[derive(Parser, Debug, PartialEq)]
enum Outer {
    Known,
    #[command(external_subcommand)]
    Os(Vec<::std::ffi::OsString>),
}

#[derive(vexa::Subcommand, Debug, PartialEq)]
enum Inner {
    #[command(external_subcommand)]
    Words(Vec<std::string::String>),
}

#[test]
fn external_subcommands_named_by_full_paths() {
    assert_eq!(Outer::try_parse_from(["t", "x", "-y"]).unwrap(), Outer::Os(vec!["x".into(), "-y".into()]));
    let matches = vexa::Command::new("t").allow_external_subcommands(true).try_get_matches_from(["t", "a", "b"]).unwrap();
    assert_eq!(<Inner as vexa::FromArgMatches>::from_arg_matches(&matches).unwrap(), Inner::Words(vec!["a".into(), "b".into()]));
}

#[derive(Parser)]
struct Documented {
    /**
     * Sets the level
     * of detail
     */
    #[arg(long)]
    detail: u8,
    /**
     * Kept
     * as written
     */
    #[arg(long, verbatim_doc_comment)]
    kept: u8,
    /// Chooses
    #[doc = concat!("from ", "three")]
    /// kinds.
    #[arg(long)]
    kind: u8,
    #[doc = concat!("Sets ", "the limit")]
    #[arg(long)]
    limit: u8,
    /// Reads
    #[doc = stringify!(the level)]
    #[arg(long)]
    level: u8,
}

#[test]
fn doc_comments_in_every_form_give_their_help() {
    let cmd = Documented::command();
    let help = |id: &str| cmd.get_arguments().find(|a| a.get_id() == id).unwrap().get_help().map(|h| h.to_string());
    let long_help = |id: &str| cmd.get_arguments().find(|a| a.get_id() == id).unwrap().get_long_help().map(|h| h.to_string());
    assert_eq!(help("detail").as_deref(), Some("Sets the level of detail"));
    assert_eq!(long_help("kept").as_deref(), Some("\nKept\nas written"));
    assert_eq!(help("kind").as_deref(), Some("Chooses from three kinds."));
    assert_eq!(help("limit").as_deref(), Some("Sets the limit"));
    assert_eq!(help("level").as_deref(), Some("Reads the level"));
}
