//! Doc comments holding text-direction controls. Such a doc comment needs this
//! allowance, which the compiler takes only for a whole crate (so it covers the
//! generated code too; package metadata, which needs none, is tested in
//! token_bridge.rs). The help texts must come back as written.
#![allow(text_direction_codepoint_in_literal)]

use vexa::{CommandFactory, Parser};

/// Reads ‮right to left‬, then ⁧isolated⁩.
#[derive(Parser, Debug)]
struct DirectionControls {
    /// Marks ‏between‎ words
    #[arg(long)]
    mark: bool,
}

#[test]
fn doc_comments_with_text_direction_controls_round_trip() {
    let cmd = DirectionControls::command();
    let about = cmd.get_about().map(ToString::to_string);
    assert_eq!(about.as_deref(), Some("Reads \u{202e}right to left\u{202c}, then \u{2067}isolated\u{2069}"));
    let help = cmd.get_arguments().find_map(|a| a.get_help()).map(ToString::to_string);
    assert_eq!(help.as_deref(), Some("Marks \u{200f}between\u{200e} words"));
}

