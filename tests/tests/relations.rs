//! What derived commands rely on at run time: requirements and conflicts
//! that look only at what the user gave, defaults split like command-line
//! values, and names given twice to one argument or subcommand.

use vexa::{CommandFactory, Parser, Subcommand};

/// Converts files.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "conv")]
struct Conv {
    #[arg(conflicts_with = "file")]
    input: Vec<String>,
    #[arg(short, long)]
    file: Option<String>,
    /// Replace existing files (needs --force)
    #[arg(long, requires = "force")]
    overwrite: bool,
    #[arg(long)]
    force: bool,
    #[arg(long, conflicts_with = "force")]
    safe: bool,
    #[arg(long, value_delimiter = ',', default_value = "1,2")]
    levels: Vec<u8>,
    #[arg(long, alias = "colorful", visible_alias = "colorful", short_alias = 'c', visible_short_alias = 'c')]
    color: bool,
    #[command(subcommand)]
    command: Option<Action>,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Action {
    #[command(alias = "ls", visible_alias = "ls", alias = "list")]
    List,
}

fn outcome(line: &str) -> String {
    let argv = std::iter::once("conv").chain(line.split_whitespace());
    match Conv::try_parse_from(argv) {
        Ok(conv) => format!("{conv:?}"),
        Err(err) => err.to_string().split("\n\n").next().unwrap_or_default().to_owned(),
    }
}

#[test]
fn relations_follow_what_was_given() {
    let cases = [
        ("--overwrite", "error: the following required argument was not provided:\n  --force"),
        ("-f x abc", "error: the argument '--file <FILE>' cannot be used with '[INPUT]...'"),
        ("abc -f x", "error: the argument '[INPUT]...' cannot be used with '--file <FILE>'"),
        ("--force --safe", "error: the argument '--force' cannot be used with '--safe'"),
        ("--safe --force", "error: the argument '--safe' cannot be used with '--force'"),
    ];
    for (line, expected) in cases {
        assert_eq!(outcome(line), expected, "`{line}`");
    }
    let conv = Conv::try_parse_from(["conv", "--overwrite", "--force", "a"]).unwrap();
    assert!(conv.overwrite && conv.force && !conv.safe);
    assert_eq!(conv.input, ["a"]);
}

#[test]
fn a_delimited_default_gives_several_values() {
    assert_eq!(Conv::try_parse_from(["conv"]).unwrap().levels, [1, 2]);
    assert_eq!(Conv::try_parse_from(["conv", "--levels", "3,4,5"]).unwrap().levels, [3, 4, 5]);
}

#[test]
fn a_name_given_twice_is_one_name() {
    for line in ["--color", "--colorful", "-c"] {
        assert!(Conv::try_parse_from(["conv", line]).unwrap().color, "`{line}`");
    }
    for name in ["list", "ls"] {
        assert_eq!(Conv::try_parse_from(["conv", name]).unwrap().command, Some(Action::List), "`{name}`");
    }
    let help = Conv::command().render_help().to_string();
    assert!(help.contains("[aliases: --colorful, -c]"), "{help}");
    assert!(help.contains("list  [aliases: ls]"), "{help}");
}

#[derive(vexa::ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Fmt {
    File,
    Dir,
}

/// Conditions on `--fmt`, whose value is taken in any case.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "fmt")]
struct Formats {
    #[arg(long, value_enum, ignore_case = true, requires_if("dir", "root"))]
    fmt: Option<Fmt>,
    #[arg(long, required_if_eq("fmt", "file"))]
    out: Option<String>,
    #[arg(long, default_value_if("fmt", "file", "a.out"))]
    name: Option<String>,
    #[arg(long)]
    root: Option<String>,
}

#[test]
fn value_conditions_hold_for_the_value_in_any_case_when_case_is_ignored() {
    let outcome = |line: &str| match Formats::try_parse_from(std::iter::once("fmt").chain(line.split_whitespace())) {
        Ok(formats) => format!("{formats:?}"),
        Err(err) => err.to_string().split("\n\n").next().unwrap_or_default().to_owned(),
    };
    let missing = |what: &str| format!("error: the following required argument was not provided:\n  {what}");
    let cases = [
        ("--fmt FILE", missing("--out <OUT>")),
        ("--fmt File --out o", r#"Formats { fmt: Some(File), out: Some("o"), name: Some("a.out"), root: None }"#.into()),
        ("--fmt file --out o", r#"Formats { fmt: Some(File), out: Some("o"), name: Some("a.out"), root: None }"#.into()),
        ("--fmt DIR", missing("--root <ROOT>")),
        ("--fmt Dir --root r", r#"Formats { fmt: Some(Dir), out: None, name: None, root: Some("r") }"#.into()),
    ];
    for (line, expected) in cases {
        assert_eq!(outcome(line), expected, "`{line}`");
    }
}
