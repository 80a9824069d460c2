//! A log analyser whose definition leans on the corners real programs use:
//! parsers whose errors are other error types, mapped library parsers,
//! several values an occurrence (read back grouped from the matches), skipped fields, its own
//! `--version` flag beside `-v` for verbosity, a bare `env` named by the
//! naming convention, and a top-level enum as the parser.

use crate::support::{check_errors, check_parses, error_head, parse};
use std::num::ParseIntError;
use vexa::builder::{StringValueParser, TypedValueParser};
use vexa::{ArgAction, CommandFactory, Parser, ValueEnum};

/// Summarise log files
#[derive(Parser, Debug, PartialEq)]
#[command(name = "logsum", version = "3.1.4", disable_version_flag = true, rename_all_env = "SCREAMING_SNAKE_CASE")]
pub struct Logsum {
    /// Print version
    #[arg(long, action = ArgAction::Version)]
    version: Option<bool>,
    /// More detail (repeatable)
    #[arg(short, action = ArgAction::Count)]
    verbose: u8,
    /// Only lines at this level or above
    #[arg(long, value_enum, env, default_value_t = Level::Info, ignore_case = true)]
    logsum_level: Level,
    /// Skip this many lines first
    #[arg(long, value_parser = lines_count)]
    skip_lines: Option<u64>,
    /// Field to group by, upper-cased
    #[arg(long, value_parser = StringValueParser::new().map(|s| s.to_uppercase()))]
    group_by: Option<String>,
    /// Fields to extract, as NAME:TYPE
    #[arg(long, value_parser = StringValueParser::new().try_map(field))]
    field: Vec<(String, String)>,
    /// A filter: a field and the values it may have
    #[arg(long, num_args = 2.., value_names = ["FIELD", "VALUE"])]
    filter: Vec<String>,
    /// Files to read
    files: Vec<String>,
    #[arg(skip)]
    seen: u64,
    #[arg(skip = String::from("summary"))]
    title: String,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
#[value(rename_all = "SCREAMING_SNAKE_CASE")]
enum Level {
    Debug,
    Info,
    Warn,
    Error,
}

fn lines_count(text: &str) -> Result<u64, ParseIntError> {
    text.replace('_', "").parse()
}

fn field(text: String) -> Result<(String, String), Box<dyn std::error::Error + Send + Sync>> {
    let (name, ty) = text.split_once(':').ok_or_else(|| format!("'{text}' has no type"))?;
    Ok((name.to_owned(), ty.to_owned()))
}

fn logsum() -> Logsum {
    Logsum {
        version: None,
        verbose: 0,
        logsum_level: Level::Info,
        skip_lines: None,
        group_by: None,
        field: vec![],
        filter: vec![],
        files: vec![],
        seen: 0,
        title: "summary".into(),
    }
}

#[test]
fn command_lines() {
    let _env = crate::support::env_lock();
    std::env::remove_var("LOGSUM_LEVEL");
    let strings = |items: &[&str]| items.iter().map(|s| s.to_string()).collect::<Vec<_>>();
    check_parses(
        "logsum",
        vec![
            ("-vv a.log", Logsum { verbose: 2, files: strings(&["a.log"]), ..logsum() }),
            ("--logsum-level warn", Logsum { logsum_level: Level::Warn, ..logsum() }),
            ("--logsum-level ERROR", Logsum { logsum_level: Level::Error, ..logsum() }),
            ("--skip-lines 1_000", Logsum { skip_lines: Some(1000), ..logsum() }),
            ("--group-by host", Logsum { group_by: Some("HOST".into()), ..logsum() }),
            ("--field ms:int --field path:str", Logsum { field: vec![("ms".into(), "int".into()), ("path".into(), "str".into())], ..logsum() }),
            (
                "--filter status 500 503 --filter host web1 x.log",
                Logsum { filter: strings(&["status", "500", "503", "host", "web1", "x.log"]), ..logsum() },
            ),
            ("--filter status 500 -- x.log", Logsum { filter: strings(&["status", "500"]), files: strings(&["x.log"]), ..logsum() }),
        ],
    );
    let matches = Logsum::command().try_get_matches_from(["logsum", "--filter", "a", "1", "--filter", "b", "2", "3"]).unwrap();
    let groups: Vec<Vec<&String>> = matches.get_occurrences::<String>("filter").unwrap().collect();
    assert_eq!(groups, [vec!["a", "1"], vec!["b", "2", "3"]]);
    std::env::set_var("LOGSUM_LEVEL", "DEBUG");
    let from_env = parse::<Logsum>("logsum", "");
    std::env::remove_var("LOGSUM_LEVEL");
    assert_eq!(from_env.unwrap().logsum_level, Level::Debug);
}

#[test]
fn usage_errors() {
    check_errors::<Logsum>(
        "logsum",
        &[
            ("--skip-lines x", "error: invalid value 'x' for '--skip-lines <SKIP_LINES>': invalid digit found in string"),
            ("--field ms", "error: invalid value 'ms' for '--field <FIELD>': 'ms' has no type"),
            ("--filter status", "error: 2 values required by '--filter <FIELD> <VALUE>...'; only 1 was provided"),
            ("--logsum-level loud", "error: invalid value 'loud' for '--logsum-level <LOGSUM_LEVEL>'\n  [possible values: DEBUG, INFO, WARN, ERROR]"),
        ],
    );
    let version = parse::<Logsum>("logsum", "--version").unwrap_err();
    assert_eq!((version.kind(), version.to_string()), (vexa::error::ErrorKind::DisplayVersion, "logsum 3.1.4\n".to_owned()));
    assert_eq!(error_head(&parse::<Logsum>("logsum", "-V").unwrap_err()), "error: unexpected argument '-V' found");
}

/// A top-level enum: the program is one of its subcommands.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "logctl")]
pub enum Logctl {
    /// Rotate the logs now
    Rotate {
        #[arg(long)]
        keep: Option<usize>,
    },
    /// Remove old logs
    Prune,
}

#[test]
fn an_enum_as_the_parser() {
    assert_eq!(parse::<Logctl>("logctl", "rotate --keep 3").unwrap(), Logctl::Rotate { keep: Some(3) });
    assert_eq!(parse::<Logctl>("logctl", "prune").unwrap(), Logctl::Prune);
    assert_eq!(parse::<Logctl>("logctl", "").unwrap_err().kind(), vexa::error::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
}
