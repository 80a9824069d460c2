//! A grep-like search tool: many flags, context options with attached values,
//! globs and type filters, a colour choice, patterns given with `-e` again
//! and again, and flags that override each other.

use crate::support::{check_errors, check_parses, parse};
use std::path::PathBuf;
use vexa::{ArgAction, CommandFactory, Parser, ValueEnum};

/// Search files for lines matching a pattern
#[derive(Parser, Debug, PartialEq, Default)]
#[command(name = "sift", version = "14.1.0", arg_required_else_help = true, term_width = 80)]
#[command(after_help = "Exit status is 0 if a line matched, 1 if none did and 2 on errors.")]
pub struct Sift {
    /// A regular expression to search for
    #[arg(required_unless_present_any = ["regexp", "files", "type_list"])]
    pattern: Option<String>,
    /// Files or directories to search
    #[arg(value_name = "PATH")]
    paths: Vec<PathBuf>,
    /// A pattern to search for; may be given more than once
    #[arg(short = 'e', long = "regexp", value_name = "PATTERN", action = ArgAction::Append, allow_hyphen_values = true)]
    regexp: Vec<String>,
    /// Search case-insensitively
    #[arg(short, long, overrides_with = "case_sensitive")]
    ignore_case: bool,
    /// Search case-sensitively
    #[arg(short = 's', long, overrides_with = "ignore_case")]
    case_sensitive: bool,
    /// Only match whole words
    #[arg(short, long)]
    word_regexp: bool,
    /// Treat the pattern as a literal string
    #[arg(short = 'F', long)]
    fixed_strings: bool,
    /// Stop after NUM matching lines per file
    #[arg(short, long, value_name = "NUM")]
    max_count: Option<u64>,

    /// Show NUM lines after each match
    #[arg(short = 'A', long, value_name = "NUM", help_heading = "Output")]
    after_context: Option<usize>,
    /// Show NUM lines before each match
    #[arg(short = 'B', long, value_name = "NUM", help_heading = "Output")]
    before_context: Option<usize>,
    /// Show NUM lines before and after each match
    #[arg(short = 'C', long, value_name = "NUM", help_heading = "Output",
          conflicts_with_all(&["after_context", "before_context"]))]
    context: Option<usize>,
    /// Show line numbers
    #[arg(short = 'n', long, help_heading = "Output", overrides_with = "no_line_number")]
    line_number: bool,
    /// Suppress line numbers
    #[arg(short = 'N', long, help_heading = "Output", overrides_with = "line_number")]
    no_line_number: bool,
    /// Only print the number of matching lines per file
    #[arg(short, long, help_heading = "Output")]
    count: bool,
    /// Only print the paths with at least one match
    #[arg(short = 'l', long, help_heading = "Output")]
    files_with_matches: bool,
    /// When to use colours
    #[arg(long, value_enum, value_name = "WHEN", default_value_t = ColorWhen::Auto, help_heading = "Output")]
    color: ColorWhen,

    /// Include or exclude files matching GLOB (prefix with ! to exclude)
    #[arg(short = 'g', long = "glob", value_name = "GLOB", help_heading = "Filters", allow_hyphen_values = true)]
    globs: Vec<String>,
    /// Only search files of TYPE
    #[arg(short = 't', long = "type", value_name = "TYPE", help_heading = "Filters")]
    types: Vec<String>,
    /// Do not search files of TYPE
    #[arg(short = 'T', long = "type-not", value_name = "TYPE", help_heading = "Filters")]
    types_not: Vec<String>,
    /// Reduce the filtering (repeat up to three times)
    #[arg(short = 'u', long = "unrestricted", action = ArgAction::Count, help_heading = "Filters")]
    unrestricted: u8,
    /// Number of threads
    #[arg(short = 'j', long, value_name = "NUM")]
    threads: Option<usize>,
    /// Print the files that would be searched
    #[arg(long, conflicts_with = "pattern")]
    files: bool,
    /// List the known file types
    #[arg(long, exclusive = true)]
    type_list: bool,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq, Default)]
enum ColorWhen {
    /// Colour only on a terminal
    #[default]
    Auto,
    Always,
    Never,
}

fn sift(pattern: &str) -> Sift {
    Sift { pattern: Some(pattern.into()), ..Sift::default() }
}

#[test]
fn command_lines() {
    check_parses(
        "sift",
        vec![
            ("foo", sift("foo")),
            ("foo src tests", Sift { paths: vec!["src".into(), "tests".into()], ..sift("foo") }),
            ("-inw fn", Sift { ignore_case: true, line_number: true, word_regexp: true, ..sift("fn") }),
            ("-i -s x", Sift { case_sensitive: true, ..sift("x") }),
            ("-s -i x", Sift { ignore_case: true, ..sift("x") }),
            ("-n -N x", Sift { no_line_number: true, ..sift("x") }),
            ("-A3 -B 2 x", Sift { after_context: Some(3), before_context: Some(2), ..sift("x") }),
            ("-C2 x", Sift { context: Some(2), ..sift("x") }),
            ("--context=4 x", Sift { context: Some(4), ..sift("x") }),
            ("-m5 -j 8 x", Sift { max_count: Some(5), threads: Some(8), ..sift("x") }),
            (
                "-e foo -e -bar --regexp=baz",
                Sift { regexp: vec!["foo".into(), "-bar".into(), "baz".into()], ..Sift::default() },
            ),
            (
                "-g '*.rs' -g !target/** -tpy -T js x",
                Sift {
                    globs: vec!["*.rs".into(), "!target/**".into()],
                    types: vec!["py".into()],
                    types_not: vec!["js".into()],
                    ..sift("x")
                },
            ),
            ("-uuu x", Sift { unrestricted: 3, ..sift("x") }),
            ("--color never -c x", Sift { color: ColorWhen::Never, count: true, ..sift("x") }),
            ("--color=always -l x", Sift { color: ColorWhen::Always, files_with_matches: true, ..sift("x") }),
            ("--files", Sift { files: true, ..Sift::default() }),
            ("--type-list", Sift { type_list: true, ..Sift::default() }),
            ("-- -x", sift("-x")),
            ("'two words' .", Sift { paths: vec![".".into()], ..sift("two words") }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Sift>(
        "sift",
        &[
            ("-i", "error: the following required argument was not provided:\n  [PATTERN]"),
            ("-C 2 -A 1 x", "error: the argument '--context <NUM>' cannot be used with '--after-context <NUM>'"),
            ("-B 1 -C 2 x", "error: the argument '--before-context <NUM>' cannot be used with '--context <NUM>'"),
            ("-A x y", "error: invalid value 'x' for '--after-context <NUM>': invalid digit found in string"),
            ("--color sometimes x", "error: invalid value 'sometimes' for '--color <WHEN>'\n  [possible values: auto, always, never]"),
            ("--type-list -i", "error: the argument '--type-list' cannot be used with '--ignore-case'"),
            ("--files x", "error: the argument '--files' cannot be used with '[PATTERN]'"),
            ("--colour never x", "error: unexpected argument '--colour' found"),
        ],
    );
}

#[test]
fn no_arguments_shows_help() {
    let err = parse::<Sift>("sift", "").unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
    assert!(err.to_string().starts_with("Search files for lines matching a pattern\n\nUsage: sift [OPTIONS]"), "{err}");
}

#[test]
fn help() {
    assert_eq!(
        Sift::command().render_help().to_string(),
        "\
Search files for lines matching a pattern

Usage: sift [OPTIONS] [PATTERN] [PATH]...

Arguments:
  [PATTERN]  A regular expression to search for
  [PATH]...  Files or directories to search

Options:
  -e, --regexp <PATTERN>  A pattern to search for; may be given more than once
  -i, --ignore-case       Search case-insensitively
  -s, --case-sensitive    Search case-sensitively
  -w, --word-regexp       Only match whole words
  -F, --fixed-strings     Treat the pattern as a literal string
  -m, --max-count <NUM>   Stop after NUM matching lines per file
  -j, --threads <NUM>     Number of threads
      --files             Print the files that would be searched
      --type-list         List the known file types
  -h, --help              Print help (see more with '--help')
  -V, --version           Print version

Output:
  -A, --after-context <NUM>   Show NUM lines after each match
  -B, --before-context <NUM>  Show NUM lines before each match
  -C, --context <NUM>         Show NUM lines before and after each match
  -n, --line-number           Show line numbers
  -N, --no-line-number        Suppress line numbers
  -c, --count                 Only print the number of matching lines per file
  -l, --files-with-matches    Only print the paths with at least one match
      --color <WHEN>          When to use colours [default: auto] [possible
                              values: auto, always, never]

Filters:
  -g, --glob <GLOB>      Include or exclude files matching GLOB (prefix with !
                         to exclude)
  -t, --type <TYPE>      Only search files of TYPE
  -T, --type-not <TYPE>  Do not search files of TYPE
  -u, --unrestricted...  Reduce the filtering (repeat up to three times)

Exit status is 0 if a line matched, 1 if none did and 2 on errors.
"
    );
}
