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

/// Options whose values may start with a hyphen, a number, a small choice.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "opts", version = "1.2")]
struct Opts {
    #[arg(long, allow_hyphen_values = true)]
    sep: Option<String>,
    #[arg(long, allow_hyphen_values = true, num_args = 2)]
    pair: Vec<String>,
    #[arg(long)]
    n: Option<u8>,
    #[arg(short, long)]
    x: bool,
    #[arg(long, value_parser = ["a", "b"])]
    pick: Option<String>,
    word: Option<String>,
}

#[test]
fn flags_values_and_the_first_problem_on_the_line() {
    let outcome = |line: &str| match Opts::try_parse_from(std::iter::once("opts").chain(line.split_whitespace())) {
        Ok(opts) => format!("{opts:?}"),
        Err(err) => format!("{:?}: {}", err.kind(), err.to_string().split("\n\nUsage:").next().unwrap_or_default().trim_end()),
    };
    let opts = |sep: Option<&str>, pair: &[&str], word: Option<&str>| {
        let (sep, word) = (sep.map(Into::into), word.map(Into::into));
        let pair = pair.iter().map(|value| (*value).to_owned()).collect();
        format!("{:?}", Opts { sep, pair, n: None, x: false, pick: None, word })
    };
    let no_value = |typed: &str, label: &str| {
        format!("TooManyValues: error: unexpected value '{typed}' for '{label}' found; no more were expected")
    };
    let cases = [
        ("--help=foo", no_value("foo", "--help")),
        ("-h=x", no_value("x", "--help")),
        ("--version=x", no_value("x", "--version")),
        ("-V=x", no_value("x", "--version")),
        ("-x=y", no_value("y", "--x")),
        ("--sep --", opts(Some("--"), &[], None)),
        ("--sep -- w", opts(Some("--"), &[], Some("w"))),
        ("--sep -x", opts(Some("-x"), &[], None)),
        ("--pair a --", opts(None, &["a", "--"], None)),
        ("--pair -- --", opts(None, &["--", "--"], None)),
        ("--n --", "InvalidValue: error: a value is required for '--n <N>' but none was supplied".into()),
        ("--n 300 a b", "ValueValidation: error: invalid value '300' for '--n <N>': 300 is not in 0..=255".into()),
        ("--n 300 --bogus", "ValueValidation: error: invalid value '300' for '--n <N>': 300 is not in 0..=255".into()),
        ("--n 300 -x -x", "ValueValidation: error: invalid value '300' for '--n <N>': 300 is not in 0..=255".into()),
        ("a b --n 300", "UnknownArgument: error: unexpected argument 'b' found".into()),
        ("--f", "UnknownArgument: error: unexpected argument '--f' found\n\n  tip: to pass '--f' as a value, use '-- --f'".into()),
        ("--pic a", "UnknownArgument: error: unexpected argument '--pic' found\n\n  tip: a similar argument exists: '--pick'".into()),
        ("--pick c", "InvalidValue: error: invalid value 'c' for '--pick <PICK>'\n  [possible values: a, b]".into()),
        ("--pick bb", "InvalidValue: error: invalid value 'bb' for '--pick <PICK>'\n  [possible values: a, b]\n\n  tip: a similar value exists: 'b'".into()),
    ];
    for (line, expected) in cases {
        assert_eq!(outcome(line), expected, "`{line}`");
    }
    assert!(Opts::try_parse_from(["opts", "--help"]).is_err_and(|err| err.kind() == vexa::error::ErrorKind::DisplayHelp));
}
