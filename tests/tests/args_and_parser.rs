//! Structs derived with `Parser` and `Args`, run on real command lines.

use std::ffi::OsString;
use vexa::{Args, CommandFactory, FromArgMatches, Parser, ValueEnum};

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Mode {
    Fast,
    Slow,
}

#[derive(Args, Debug, PartialEq, Default)]
struct Common {
    /// Be careful
    #[arg(long)]
    careful: bool,
    #[arg(long, default_value_t = 4)]
    jobs: u8,
}

#[derive(Args, Debug, PartialEq)]
struct Extra {
    #[arg(long)]
    extra: Option<String>,
}

/// A tool.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "tool", version = "1.0")]
struct Cli {
    /// The input
    input: String,
    #[arg(short, long)]
    name: Option<String>,
    #[arg(short, long, action = vexa::ArgAction::Count)]
    verbose: u8,
    #[arg(long)]
    tags: Vec<String>,
    #[arg(long, num_args = 0..=1, default_missing_value = "always")]
    color: Option<Option<String>>,
    #[arg(long)]
    list: Option<Vec<u32>>,
    #[arg(long, value_enum, default_value_t = Mode::Fast)]
    mode: Mode,
    #[arg(long, env = "VEXA_TEST_THRESHOLD", default_value = "1.5")]
    threshold: f64,
    #[command(flatten)]
    common: Common,
    #[command(flatten)]
    extra: Option<Extra>,
    #[arg(skip = 7u8)]
    seven: u8,
    #[arg(skip)]
    cache: Vec<u8>,
}

fn parse(args: &[&str]) -> Result<Cli, vexa::Error> {
    Cli::try_parse_from(std::iter::once("tool").chain(args.iter().copied()))
}

#[test]
fn values_of_every_shape() {
    let cli = parse(&["in.txt", "-n", "x", "-vvv", "--tags", "a", "--tags", "b", "--list", "1", "--list", "2",
                      "--mode", "slow", "--careful", "--jobs", "9"])
    .unwrap();
    assert_eq!(cli.input, "in.txt");
    assert_eq!(cli.name.as_deref(), Some("x"));
    assert_eq!(cli.verbose, 3);
    assert_eq!(cli.tags, ["a", "b"]);
    assert_eq!(cli.list, Some(vec![1, 2]));
    assert_eq!(cli.mode, Mode::Slow);
    assert_eq!(cli.common, Common { careful: true, jobs: 9 });
    assert_eq!(cli.extra, None);
    assert_eq!(cli.seven, 7);
    assert!(cli.cache.is_empty());
}

#[test]
fn defaults_and_absent_values() {
    let cli = parse(&["in"]).unwrap();
    assert_eq!(cli.name, None);
    assert_eq!(cli.verbose, 0);
    assert!(cli.tags.is_empty());
    assert_eq!(cli.color, None);
    assert_eq!(cli.list, None);
    assert_eq!(cli.mode, Mode::Fast);
    assert_eq!(cli.common, Common { careful: false, jobs: 4 });
    assert_eq!(cli.threshold, 1.5);
}

#[test]
fn optional_optional_value() {
    assert_eq!(parse(&["in", "--color"]).unwrap().color, Some(Some("always".to_string())));
    assert_eq!(parse(&["in", "--color", "never"]).unwrap().color, Some(Some("never".to_string())));
}

#[test]
fn optional_flattened_struct_is_built_only_when_given() {
    assert_eq!(parse(&["in", "--extra", "e"]).unwrap().extra, Some(Extra { extra: Some("e".to_string()) }));
}

#[test]
fn usage_errors() {
    let missing = parse(&[]).unwrap_err();
    assert_eq!(missing.kind(), vexa::error::ErrorKind::MissingRequiredArgument);
    let bad = parse(&["in", "--jobs", "many"]).unwrap_err();
    assert_eq!(bad.kind(), vexa::error::ErrorKind::ValueValidation);
    let unknown = parse(&["in", "--nme", "x"]).unwrap_err();
    assert_eq!(unknown.kind(), vexa::error::ErrorKind::UnknownArgument);
    let enum_value = parse(&["in", "--mode", "medium"]).unwrap_err();
    assert_eq!(enum_value.kind(), vexa::error::ErrorKind::InvalidValue);
    assert!(enum_value.to_string().contains("fast"), "{enum_value}");
}

#[test]
fn help_shows_doc_comments_and_version() {
    let help = Cli::command().render_help().to_string();
    assert!(help.contains("A tool"), "{help}");
    assert!(help.contains("The input"), "{help}");
    assert!(help.contains("Be careful"), "{help}");
    assert!(help.contains("--jobs"), "{help}");
    let version = parse(&["--version"]).unwrap_err();
    assert_eq!(version.kind(), vexa::error::ErrorKind::DisplayVersion);
}

#[test]
fn update_changes_only_what_was_given() {
    let mut cli = parse(&["in", "-n", "x", "--jobs", "2"]).unwrap();
    cli.try_update_from(["tool", "other", "--careful"]).unwrap();
    assert_eq!(cli.input, "other");
    assert_eq!(cli.name.as_deref(), Some("x"));
    assert_eq!(cli.common, Common { careful: true, jobs: 2 });
    let matches = Cli::command_for_update().try_get_matches_from(["tool", "-vv"]).unwrap();
    cli.update_from_arg_matches(&matches).unwrap();
    assert_eq!(cli.verbose, 2);
    assert_eq!(cli.input, "other");
}

#[test]
fn non_utf8_values_reach_os_string_fields() {
    #[derive(Parser, Debug)]
    struct Raw {
        path: OsString,
    }
    #[cfg(unix)]
    {
        use std::os::unix::ffi::OsStringExt;
        let bad = OsString::from_vec(vec![0x66, 0xff, 0x6f]);
        let raw = Raw::try_parse_from([OsString::from("raw"), bad.clone()]).unwrap();
        assert_eq!(raw.path, bad);
    }
}

#[test]
fn assigned_ids_and_names() {
    #[derive(Parser, Debug)]
    #[command(name = "renamed", rename_all = "snake")]
    struct Named {
        #[arg(long)]
        dry_run: bool,
        #[arg(id = "the-id", long = "given")]
        value: Option<String>,
    }
    let n = Named::try_parse_from(["renamed", "--dry_run", "--given", "v"]).unwrap();
    assert!(n.dry_run);
    assert_eq!(n.value.as_deref(), Some("v"));
    assert_eq!(Named::command().get_name(), "renamed");
}
