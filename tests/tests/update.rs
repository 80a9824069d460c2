//! Updating an existing value from a command line: only what is given changes, an
//! absent optional subcommand or flattened group stays absent, and an update that
//! fails leaves the value as it was. Types generic over lifetimes derive too.

use std::marker::PhantomData;
use vexa::{Args, CommandFactory, FromArgMatches, Parser, Subcommand, ValueEnum};

#[derive(Subcommand, Debug, PartialEq, Clone)]
enum Action {
    Add {
        #[arg(long)]
        name: Option<String>,
        #[arg(long)]
        force: bool,
    },
    List,
}

#[derive(Args, Debug, PartialEq, Clone)]
struct Output {
    #[arg(long)]
    format: Option<String>,
    #[arg(long)]
    pretty: bool,
}

#[derive(Args, Debug, PartialEq, Clone)]
struct Login {
    #[arg(long)]
    user: String,
    #[arg(long)]
    token: Option<String>,
}

#[derive(Parser, Debug, PartialEq, Clone)]
#[command(name = "tool")]
struct Cli {
    #[arg(short, long)]
    verbose: bool,
    #[arg(long)]
    level: Option<u8>,
    #[command(flatten)]
    output: Option<Output>,
    #[command(flatten)]
    login: Option<Login>,
    #[command(subcommand)]
    action: Option<Action>,
}

fn bare() -> Cli {
    Cli { verbose: false, level: Some(1), output: None, login: None, action: None }
}

#[test]
fn absent_subcommand_and_group_stay_absent() {
    let mut cli = bare();
    cli.try_update_from(["tool", "-v"]).unwrap();
    assert_eq!(cli, Cli { verbose: true, ..bare() });
    cli.try_update_from(["tool"]).unwrap();
    assert_eq!(cli, Cli { verbose: true, ..bare() });
}

#[test]
fn given_subcommand_and_group_are_built_then_updated_in_place() {
    let mut cli = bare();
    cli.try_update_from(["tool", "--format", "json", "add", "--name", "x"]).unwrap();
    let built = Cli {
        output: Some(Output { format: Some("json".into()), pretty: false }),
        action: Some(Action::Add { name: Some("x".into()), force: false }),
        ..bare()
    };
    assert_eq!(cli, built);
    // Present values are updated field by field; nothing given keeps them whole.
    cli.try_update_from(["tool", "--pretty", "add", "--force"]).unwrap();
    let updated = Cli {
        output: Some(Output { format: Some("json".into()), pretty: true }),
        action: Some(Action::Add { name: Some("x".into()), force: true }),
        ..bare()
    };
    assert_eq!(cli, updated);
    cli.try_update_from(["tool", "--level", "3"]).unwrap();
    assert_eq!(cli, Cli { level: Some(3), ..updated.clone() });
    // Another subcommand replaces the current one, with its defaults.
    cli.try_update_from(["tool", "list"]).unwrap();
    assert_eq!(cli.action, Some(Action::List));
    cli.try_update_from(["tool", "add"]).unwrap();
    assert_eq!(cli.action, Some(Action::Add { name: None, force: false }));
}

#[test]
fn defaults_never_overwrite_but_fill_what_an_update_builds() {
    #[derive(Parser, Debug, PartialEq)]
    struct Jobs {
        #[arg(long, default_value_t = 4)]
        jobs: u8,
        #[arg(long, env = "VEXA_UPDATE_TEST_COLOR")]
        color: Option<String>,
        #[command(flatten)]
        output: Option<Output>,
    }
    let mut jobs = Jobs { jobs: 9, color: None, output: None };
    jobs.try_update_from(["jobs", "--format", "text"]).unwrap();
    assert_eq!(jobs, Jobs { jobs: 9, color: None, output: Some(Output { format: Some("text".into()), pretty: false }) });
    // Matches of a command that has defaults update the same way.
    let matches = Jobs::command().try_get_matches_from(["jobs"]).unwrap();
    jobs.update_from_arg_matches(&matches).unwrap();
    assert_eq!(jobs.jobs, 9);
    let matches = Jobs::command().try_get_matches_from(["jobs", "--jobs", "2"]).unwrap();
    jobs.update_from_arg_matches(&matches).unwrap();
    assert_eq!(jobs.jobs, 2);
}

#[test]
fn failing_update_changes_nothing() {
    // Nothing is required on an update's command line, so `--token` without `--user`
    // parses, and building the absent login group from it fails.
    let mut cli = bare();
    let err = cli.try_update_from(["tool", "-v", "--level", "9", "--pretty", "--token", "t", "list"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::MissingRequiredArgument);
    assert!(err.to_string().contains("user"), "{err}");
    assert_eq!(cli, bare());
}

/// A struct and an enum generic over `'a` and `'b`, the names generated code used
/// to declare itself.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "lt")]
struct WithLifetimes<'a, 'b> {
    #[arg(long)]
    name: Option<String>,
    #[arg(long, value_enum, default_value_t = Shade::Dark)]
    shade: Shade<'static>,
    #[command(subcommand)]
    cmd: Option<LifetimeCmd<'a, 'b>>,
    #[arg(skip)]
    marker: PhantomData<(&'a (), &'b ())>,
}

#[derive(Subcommand, Debug, PartialEq)]
enum LifetimeCmd<'a, 'b> {
    Go {
        #[arg(long)]
        fast: bool,
        #[arg(skip)]
        marker: PhantomData<&'a ()>,
    },
    Stop(StopArgs<'b>),
}

#[derive(Args, Debug, PartialEq)]
struct StopArgs<'b> {
    #[arg(long)]
    now: bool,
    #[arg(skip)]
    marker: PhantomData<&'b ()>,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Shade<'a> {
    Light,
    Dark,
    #[value(skip)]
    #[allow(dead_code)]
    Named(&'a str),
}

#[test]
fn types_generic_over_lifetimes_parse_and_update() {
    let mut parsed = WithLifetimes::try_parse_from(["lt", "--shade", "light", "go", "--fast"]).unwrap();
    assert_eq!(parsed.shade, Shade::Light);
    assert_eq!(parsed.cmd, Some(LifetimeCmd::Go { fast: true, marker: PhantomData }));
    parsed.try_update_from(["lt", "--name", "n", "stop", "--now"]).unwrap();
    assert_eq!(parsed.name.as_deref(), Some("n"));
    assert_eq!(parsed.cmd, Some(LifetimeCmd::Stop(StopArgs { now: true, marker: PhantomData })));
}
