//! A spell checker: files default to the working directory, an output
//! format chosen from a value enum with aliases, words to accept given as a
//! comma-separated list, options sorted into headings (one set declared by
//! a flattened struct), an explicit display order, and verbatim help.

use crate::support::{check_errors, check_parses};
use std::path::PathBuf;
use vexa::{Args, CommandFactory, Parser, ValueEnum};

/// Find and fix misspelled words in source code
#[derive(Parser, Debug, PartialEq)]
#[command(name = "spellck", version = "1.21.0", term_width = 80, max_term_width = 100)]
#[command(after_long_help = "Configuration is read from spellck.toml in the working directory.")]
pub struct Spellck {
    /// Files or directories to check
    #[arg(default_value = ".")]
    paths: Vec<PathBuf>,
    /// Write the fixes back to the files
    #[arg(short, long, conflicts_with = "diff", display_order = 1)]
    write_changes: bool,
    /// Print the fixes as a diff
    #[arg(long, display_order = 2)]
    diff: bool,
    /// How to report what was found
    #[arg(long, value_enum, default_value_t = Format::Long)]
    format: Format,
    /// Words to accept, comma separated
    #[arg(long = "accept", value_name = "WORD", value_delimiter = ',')]
    accepted: Vec<String>,
    /// Language of the words:
    ///   en     any English
    ///   en-us  American spelling
    ///   en-gb  British spelling
    #[arg(long, verbatim_doc_comment, default_value = "en")]
    locale: String,
    #[command(flatten)]
    walk: Walk,
    /// Configuration file to use instead of the one found
    #[arg(long, value_name = "PATH", help_heading = "Config")]
    config: Option<PathBuf>,
    /// Ignore every configuration file
    #[arg(long, help_heading = "Config", conflicts_with = "config")]
    isolated: bool,
}

#[derive(Args, Debug, PartialEq, Default)]
#[command(next_help_heading = "Walking")]
struct Walk {
    /// Check hidden files and directories
    #[arg(long)]
    hidden: bool,
    /// Do not respect ignore files
    #[arg(long)]
    no_ignore: bool,
    /// Skip paths matching the glob
    #[arg(long, value_name = "GLOB")]
    exclude: Vec<String>,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Format {
    /// Only the paths with mistakes
    #[value(alias = "files")]
    Brief,
    /// A line per mistake
    #[value(alias = "human")]
    Long,
    /// A JSON object per line
    #[value(name = "json", alias = "ndjson", alias = "jsonl")]
    Json,
}

fn spellck() -> Spellck {
    Spellck {
        paths: vec![".".into()],
        write_changes: false,
        diff: false,
        format: Format::Long,
        accepted: vec![],
        locale: "en".into(),
        walk: Walk::default(),
        config: None,
        isolated: false,
    }
}

#[test]
fn command_lines() {
    check_parses(
        "spellck",
        vec![
            ("", spellck()),
            ("src docs -w", Spellck { paths: vec!["src".into(), "docs".into()], write_changes: true, ..spellck() }),
            ("--format files", Spellck { format: Format::Brief, ..spellck() }),
            ("--format=ndjson", Spellck { format: Format::Json, ..spellck() }),
            ("--format human --diff", Spellck { format: Format::Long, diff: true, ..spellck() }),
            ("--accept teh,wierd --accept colour", Spellck { accepted: vec!["teh".into(), "wierd".into(), "colour".into()], ..spellck() }),
            ("--locale en-gb --hidden --exclude '*.lock'", Spellck { locale: "en-gb".into(), walk: Walk { hidden: true, no_ignore: false, exclude: vec!["*.lock".into()] }, ..spellck() }),
            ("--isolated", Spellck { isolated: true, ..spellck() }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Spellck>(
        "spellck",
        &[
            ("-w --diff", "error: the argument '--write-changes' cannot be used with '--diff'"),
            ("--format yaml", "error: invalid value 'yaml' for '--format <FORMAT>'\n  [possible values: brief, long, json]"),
            ("--config c.toml --isolated", "error: the argument '--config <PATH>' cannot be used with '--isolated'"),
        ],
    );
}

#[test]
fn help() {
    let mut cmd = Spellck::command();
    assert_eq!(
        cmd.render_help().to_string(),
        "\
Find and fix misspelled words in source code

Usage: spellck [OPTIONS] [PATHS]...

Arguments:
  [PATHS]...  Files or directories to check [default: .]

Options:
  -w, --write-changes    Write the fixes back to the files
      --diff             Print the fixes as a diff
      --format <FORMAT>  How to report what was found [default: long] [possible
                         values: brief, long, json]
      --accept <WORD>    Words to accept, comma separated
      --locale <LOCALE>  Language of the words:
                           en     any English
                           en-us  American spelling
                           en-gb  British spelling [default: en]
  -h, --help             Print help (see more with '--help')
  -V, --version          Print version

Walking:
      --hidden          Check hidden files and directories
      --no-ignore       Do not respect ignore files
      --exclude <GLOB>  Skip paths matching the glob

Config:
      --config <PATH>  Configuration file to use instead of the one found
      --isolated       Ignore every configuration file
"
    );
    let long = cmd.render_long_help().to_string();
    let expected_parts = [
        "      --format <FORMAT>\n          How to report what was found\n\n          [default: long]\n\n          Possible values:\n          - brief: Only the paths with mistakes\n          - long:  A line per mistake\n          - json:  A JSON object per line\n",
        "      --locale <LOCALE>\n          Language of the words:\n            en     any English\n            en-us  American spelling\n            en-gb  British spelling\n\n          [default: en]\n",
        "\n\nConfiguration is read from spellck.toml in the working directory.\n",
    ];
    for part in expected_parts {
        assert!(long.contains(part), "{part}\n---\n{long}");
    }
}
