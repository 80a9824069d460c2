//! Definitions that come close to the mistakes the derives refuse at compile
//! time, yet are sound: they compile, and the commands they build pass the
//! runtime's own checks and parse.

use vexa::{ArgAction, CommandFactory, Parser, Subcommand, ValueEnum};

#[derive(Parser, Debug)]
#[command(name = "near")]
struct Cli {
    /// `-c`
    #[arg(short, long)]
    config: Option<String>,
    /// `-C`: the same letter in the other case
    #[arg(short = 'C', long)]
    color: bool,
    /// Derives `-c` too, then gives it up
    #[arg(short, short = None, long)]
    compact: bool,
    /// A long alias given up by `None`
    #[arg(long, alias = "config", alias = None)]
    cozy: bool,
    /// The letter of a long name is no clash with a short one
    #[arg(long = "x")]
    ex: bool,
    #[arg(short = 'x')]
    short_x: bool,
    /// A skipped field has no id
    #[arg(skip)]
    skipped: u8,
    #[arg(short, action = ArgAction::Count)]
    verbose: Option<u8>,
    #[arg(long, action = ArgAction::SetTrue)]
    quiet: Option<bool>,
    #[arg(long, action = ArgAction::Append)]
    tag: Vec<String>,
    #[arg(long, action = ArgAction::Append)]
    label: Option<Vec<String>>,
    #[arg(long, value_enum)]
    speed: Option<Speed>,
    #[command(subcommand)]
    cmd: Option<Cmd>,
}

#[derive(Subcommand, Debug)]
enum Cmd {
    /// The same letters in different subcommands
    Run {
        #[arg(short)]
        config: bool,
    },
    Walk {
        #[arg(short)]
        color: bool,
    },
    #[command(skip)]
    #[allow(clippy::upper_case_acronyms, dead_code)]
    RUN,
}

#[derive(ValueEnum, Clone, Debug, PartialEq)]
enum Speed {
    Fast,
    #[value(skip)]
    #[allow(clippy::upper_case_acronyms, dead_code)]
    FAST,
    #[value(alias = "q")]
    Quick,
}

#[test]
fn near_misses_build_and_parse() {
    Cli::command().debug_assert();
    let cli = Cli::try_parse_from(["near", "-c", "f", "-C", "-x", "--x", "-vv", "--quiet", "--tag", "a", "--speed", "q", "run", "-c"]).unwrap();
    assert_eq!(cli.config.as_deref(), Some("f"));
    assert!(cli.color && cli.short_x && cli.ex && !cli.compact && !cli.cozy);
    assert_eq!((cli.verbose, cli.quiet, cli.skipped), (Some(2), Some(true), 0));
    assert_eq!((cli.tag, cli.label, cli.speed), (vec!["a".to_string()], None, Some(Speed::Quick)));
    assert!(matches!(cli.cmd, Some(Cmd::Run { config: true })));
}

/// `-h`, `--help`, `-V` and `--version` are free for arguments where the command
/// has no such flag, or where the argument is that flag.
#[derive(Parser, Debug)]
#[command(name = "hosts", disable_help_flag = true)]
struct Hosts {
    /// `-h` for the host once the help flag is off; `-V` and `--version` with no version set
    #[arg(short, long)]
    host: Option<String>,
    #[arg(short = 'V', long)]
    version: bool,
    /// The help flag kept under its long name only
    #[arg(long, action = ArgAction::Help)]
    help: Option<bool>,
}

#[derive(Parser, Debug)]
#[command(name = "versioned", version = "2.0", disable_version_flag = true)]
struct Versioned {
    #[arg(short = 'V', long)]
    verbose: bool,
    /// An argument acting as the help flag may take its names
    #[arg(short, long, action = ArgAction::Help)]
    help: Option<bool>,
}

#[test]
fn builtin_flag_names_taken_where_free() {
    Hosts::command().debug_assert();
    Versioned::command().debug_assert();
    let hosts = Hosts::try_parse_from(["hosts", "-h", "example.org", "-V"]).unwrap();
    assert_eq!((hosts.host.as_deref(), hosts.version), (Some("example.org"), true));
    assert_eq!(Hosts::try_parse_from(["hosts", "--help"]).unwrap_err().kind(), vexa::error::ErrorKind::DisplayHelp);
    assert!(Versioned::try_parse_from(["versioned", "-V"]).unwrap().verbose);
    assert_eq!(Versioned::try_parse_from(["versioned", "-h"]).unwrap_err().kind(), vexa::error::ErrorKind::DisplayHelp);
}
