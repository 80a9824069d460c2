//! The help of a derived command, whole: doc comments, defaults, possible
//! values, headings, hidden items and subcommands as the user sees them.

use vexa::{Args, CommandFactory, Parser, Subcommand, ValueEnum};

/// Syncs two directories.
///
/// Copies what changed from the source to the target, and with `--delete`
/// removes what the source no longer has.
#[derive(Parser)]
#[command(name = "sync", version = "2.1.0", term_width = 80)]
struct Sync {
    /// Where to copy from
    source: String,
    /// Where to copy to
    target: Option<String>,
    /// Remove files the source no longer has
    #[arg(long)]
    delete: bool,
    /// How to compare files
    #[arg(short, long, value_enum, default_value_t = Compare::Time)]
    compare: Compare,
    /// Skip files matching a pattern (repeatable)
    #[arg(short = 'x', long = "exclude", value_name = "GLOB")]
    excludes: Vec<String>,
    #[arg(long, hide = true)]
    debug_dump: bool,
    #[command(flatten)]
    net: Net,
    #[command(subcommand)]
    command: Option<Tool>,
}

#[derive(Args)]
#[command(next_help_heading = "Network")]
struct Net {
    /// Connection timeout in seconds
    #[arg(long, default_value_t = 30, env = "SYNC_TIMEOUT")]
    timeout: u32,
}

#[derive(ValueEnum, Clone)]
enum Compare {
    /// Modification time and size
    Time,
    /// File contents
    Checksum,
}

#[derive(Subcommand)]
enum Tool {
    /// Show what would change
    Plan,
    /// Check both sides for damage
    #[command(alias = "fsck")]
    Verify,
}

#[test]
fn short_help() {
    let help = Sync::command().render_help().to_string();
    assert_eq!(
        help,
        "\
Syncs two directories

Usage: sync [OPTIONS] <SOURCE> [TARGET] [COMMAND]

Commands:
  plan    Show what would change
  verify  Check both sides for damage
  help    Print this message or the help of the given subcommand(s)

Arguments:
  <SOURCE>  Where to copy from
  [TARGET]  Where to copy to

Options:
      --delete             Remove files the source no longer has
  -c, --compare <COMPARE>  How to compare files [default: time] [possible
                           values: time, checksum]
  -x, --exclude <GLOB>     Skip files matching a pattern (repeatable)
  -h, --help               Print help (see more with '--help')
  -V, --version            Print version

Network:
      --timeout <TIMEOUT>  Connection timeout in seconds [env: SYNC_TIMEOUT=]
                           [default: 30]
"
    );
}

#[test]
fn long_help_has_the_whole_doc_comment_and_value_help() {
    let help = Sync::command().render_long_help().to_string();
    assert!(help.starts_with(
        "\
Syncs two directories.

Copies what changed from the source to the target, and with `--delete` removes
what the source no longer has.
"
    ), "{help}");
    assert!(help.contains("- time:     Modification time and size"), "{help}");
    assert!(help.contains("- checksum: File contents"), "{help}");
    assert!(!help.contains("debug"), "{help}");
}

/// Line one
///   indented
///
///
/// after two blank lines
#[derive(Parser)]
#[command(name = "verbatim", verbatim_doc_comment, term_width = 80)]
struct Verbatim {}

#[test]
fn verbatim_doc_comments_keep_their_lines() {
    let help = Verbatim::command().render_long_help().to_string();
    assert!(help.starts_with("Line one\n  indented\n\n\nafter two blank lines\n\nUsage: verbatim\n"), "{help:?}");
}

/// Searches files.
#[derive(Parser)]
#[command(name = "seek", term_width = 60)]
struct Seek {
    /// Pattern to look for
    pattern: String,
    /// Print more, repeat for more
    #[arg(short, long, action = vexa::ArgAction::Count)]
    verbose: u8,
    /// Only count the matches
    #[arg(long, help_heading = "Output", display_order = 3)]
    count: bool,
    /// When to colour the matches
    #[arg(long, help_heading = "Output", display_order = 1, value_enum, default_value_t = When::Auto, env = "SEEK_COLOR")]
    color: When,
    /// Threads to search with
    #[arg(short = 'j', long, help_heading = "Speed", display_order = 0)]
    threads: Option<usize>,
    /// Columns shown around a match
    #[arg(long, help_heading = "Output", display_order = 2)]
    context: Option<usize>,
}

#[derive(ValueEnum, Clone)]
enum When {
    /// Colour when the output goes to a terminal, which is the case in most interactive use
    Auto,
    /// Never colour
    Never,
}

/// Headings come in the order they are first declared, display orders sort
/// within a heading, and each heading aligns its own column.
#[test]
fn headings_keep_their_order_and_their_own_column() {
    let help = Seek::command().render_help().to_string();
    assert_eq!(
        help,
        "\
Searches files

Usage: seek [OPTIONS] <PATTERN>

Arguments:
  <PATTERN>  Pattern to look for

Options:
  -v, --verbose...  Print more, repeat for more
  -h, --help        Print help (see more with '--help')

Output:
      --color <COLOR>      When to colour the matches [env:
                           SEEK_COLOR=] [default: auto]
                           [possible values: auto, never]
      --context <CONTEXT>  Columns shown around a match
      --count              Only count the matches

Speed:
  -j, --threads <THREADS>  Threads to search with
"
    );
    let long = Seek::command().render_long_help().to_string();
    let values = "\
          Possible values:
          - auto:  Colour when the output goes to a
            terminal, which is the case in most interactive
            use
          - never: Never colour
";
    assert!(long.contains(values), "{long}");
}

/// A command whose only options are help and version shows no `[OPTIONS]`.
#[derive(Parser)]
#[command(name = "cat", version = "1")]
struct Cat {
    file: String,
}

#[test]
fn usage_leaves_out_options_when_only_help_and_version_exist() {
    assert_eq!(Cat::command().render_usage().to_string(), "Usage: cat <FILE>");
}
