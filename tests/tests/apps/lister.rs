//! A coreutils-like `ls`: `-h` means human-readable sizes, so help is only
//! `--help`; many one-letter flags clustered (`-la`, `-lhtr`), a digit as a
//! flag (`-1`), `--color` with an optional attached value, a width with its
//! value attached (`-w80`), and flags that override each other.

use crate::support::{check_errors, check_parses, parse};
use std::path::PathBuf;
use vexa::{ArgAction, CommandFactory, Parser, ValueEnum};

/// List directory contents
#[derive(Parser, Debug, PartialEq)]
#[command(name = "lst", version = "9.4", disable_help_flag = true, term_width = 80)]
pub struct Lst {
    /// Print help
    #[arg(long, action = ArgAction::Help)]
    help: Option<bool>,
    /// Do not ignore entries starting with .
    #[arg(short, long, overrides_with = "almost_all")]
    all: bool,
    /// Like --all, but without . and ..
    #[arg(short = 'A', long, overrides_with = "all")]
    almost_all: bool,
    /// Use a long listing format
    #[arg(short = 'l')]
    long: bool,
    /// With -l, print sizes like 1K 234M 2G
    #[arg(short = 'h', long)]
    human_readable: bool,
    /// Reverse the order
    #[arg(short, long)]
    reverse: bool,
    /// List subdirectories recursively
    #[arg(short = 'R', long)]
    recursive: bool,
    /// Sort by time, newest first
    #[arg(short = 't', overrides_with = "sort")]
    sort_time: bool,
    /// Sort by WORD instead of name
    #[arg(long, value_enum, value_name = "WORD", overrides_with = "sort_time")]
    sort: Option<SortKey>,
    /// List one file per line
    #[arg(short = '1')]
    one_per_line: bool,
    /// Colour the output; WHEN is always, auto or never
    #[arg(long, value_name = "WHEN", value_enum, num_args = 0..=1, require_equals = true, default_missing_value = "always")]
    color: Option<When>,
    /// Assume the screen is COLS wide
    #[arg(short, long, value_name = "COLS")]
    width: Option<u16>,
    /// Do not list entries matching PATTERN
    #[arg(short = 'I', long, value_name = "PATTERN")]
    ignore: Vec<String>,
    #[arg(default_value = ".")]
    files: Vec<PathBuf>,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum SortKey {
    None,
    Size,
    Time,
    Version,
    #[value(alias = "ext")]
    Extension,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum When {
    #[value(alias = "yes", alias = "force")]
    Always,
    #[value(alias = "tty", alias = "if-tty")]
    Auto,
    #[value(alias = "no", alias = "none")]
    Never,
}

fn lst() -> Lst {
    Lst {
        help: None,
        all: false,
        almost_all: false,
        long: false,
        human_readable: false,
        reverse: false,
        recursive: false,
        sort_time: false,
        sort: None,
        one_per_line: false,
        color: None,
        width: None,
        ignore: vec![],
        files: vec![".".into()],
    }
}

#[test]
fn command_lines() {
    check_parses(
        "lst",
        vec![
            ("", lst()),
            ("-la", Lst { long: true, all: true, ..lst() }),
            ("-lhtr /etc", Lst { long: true, human_readable: true, sort_time: true, reverse: true, files: vec!["/etc".into()], ..lst() }),
            ("-aA", Lst { almost_all: true, ..lst() }),
            ("-A -a", Lst { all: true, ..lst() }),
            ("-1R a b", Lst { one_per_line: true, recursive: true, files: vec!["a".into(), "b".into()], ..lst() }),
            ("--color", Lst { color: Some(When::Always), ..lst() }),
            ("--color always", Lst { color: Some(When::Always), files: vec!["always".into()], ..lst() }),
            ("--color=never", Lst { color: Some(When::Never), ..lst() }),
            ("--color=tty src", Lst { color: Some(When::Auto), files: vec!["src".into()], ..lst() }),
            ("-w80 -I '*.o' --ignore=*~", Lst { width: Some(80), ignore: vec!["*.o".into(), "*~".into()], ..lst() }),
            ("-t --sort=size", Lst { sort: Some(SortKey::Size), ..lst() }),
            ("--sort ext -t", Lst { sort_time: true, ..lst() }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Lst>(
        "lst",
        &[
            ("--color=", "error: a value is required for '--color[=<WHEN>]' but none was supplied\n  [possible values: always, auto, never]"),
            ("--sort=colour", "error: invalid value 'colour' for '--sort <WORD>'\n  [possible values: none, size, time, version, extension]"),
            ("-w wide", "error: invalid value 'wide' for '--width <COLS>': invalid digit found in string"),
            ("-lz", "error: unexpected argument '-z' found"),
        ],
    );
    let help = parse::<Lst>("lst", "--help").unwrap_err();
    assert_eq!(help.kind(), vexa::error::ErrorKind::DisplayHelp);
}

#[test]
fn help() {
    assert_eq!(
        Lst::command().render_help().to_string(),
        "\
List directory contents

Usage: lst [OPTIONS] [FILES]...

Arguments:
  [FILES]...  [default: .]

Options:
      --help              Print help
  -a, --all               Do not ignore entries starting with .
  -A, --almost-all        Like --all, but without . and ..
  -l                      Use a long listing format
  -h, --human-readable    With -l, print sizes like 1K 234M 2G
  -r, --reverse           Reverse the order
  -R, --recursive         List subdirectories recursively
  -t                      Sort by time, newest first
      --sort <WORD>       Sort by WORD instead of name [possible values: none,
                          size, time, version, extension]
  -1                      List one file per line
      --color[=<WHEN>]    Colour the output; WHEN is always, auto or never
                          [possible values: always, auto, never]
  -w, --width <COLS>      Assume the screen is COLS wide
  -I, --ignore <PATTERN>  Do not list entries matching PATTERN
  -V, --version           Print version
"
    );
}
