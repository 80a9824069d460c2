//! Enums derived with `Subcommand` and `Parser`, run on real command lines.

use std::ffi::OsString;
use vexa::{Args, CommandFactory, FromArgMatches, Parser, Subcommand};

#[derive(Args, Debug, PartialEq)]
struct Target {
    name: String,
    #[arg(long)]
    release: bool,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Remote {
    Add { name: String, url: String },
    Remove { name: String },
}

#[derive(Subcommand, Debug, PartialEq)]
enum Extra {
    Doctor,
    Clean {
        #[arg(long)]
        all: bool,
    },
}

/// Builds things.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "cargo-like")]
enum Cmd {
    /// Build a target
    Build(Target),
    #[command(alias = "t")]
    Test {
        #[arg(long)]
        filter: Option<String>,
    },
    Version,
    #[command(subcommand)]
    Remote(Remote),
    #[command(flatten)]
    Extra(Extra),
    #[command(skip)]
    #[allow(dead_code)]
    Hidden,
}

fn parse(args: &[&str]) -> Result<Cmd, vexa::Error> {
    Cmd::try_parse_from(std::iter::once("cargo-like").chain(args.iter().copied()))
}

#[test]
fn every_kind_of_variant() {
    assert_eq!(parse(&["build", "x", "--release"]).unwrap(), Cmd::Build(Target { name: "x".into(), release: true }));
    assert_eq!(parse(&["test"]).unwrap(), Cmd::Test { filter: None });
    assert_eq!(parse(&["t", "--filter", "f"]).unwrap(), Cmd::Test { filter: Some("f".into()) });
    assert_eq!(parse(&["version"]).unwrap(), Cmd::Version);
    assert_eq!(
        parse(&["remote", "add", "o", "u"]).unwrap(),
        Cmd::Remote(Remote::Add { name: "o".into(), url: "u".into() })
    );
    assert_eq!(parse(&["doctor"]).unwrap(), Cmd::Extra(Extra::Doctor));
    assert_eq!(parse(&["clean", "--all"]).unwrap(), Cmd::Extra(Extra::Clean { all: true }));
}

#[test]
fn missing_and_unknown_subcommands() {
    assert!(parse(&[]).is_err());
    assert!(parse(&["remote"]).is_err());
    assert_eq!(parse(&["hidden"]).unwrap_err().kind(), vexa::error::ErrorKind::InvalidSubcommand);
    assert!(Cmd::has_subcommand("doctor"));
    assert!(Cmd::has_subcommand("build"));
    assert!(!Cmd::has_subcommand("hidden"));
}

#[test]
fn help_lists_subcommands_with_their_about() {
    let help = Cmd::command().render_help().to_string();
    assert!(help.contains("build"), "{help}");
    assert!(help.contains("Build a target"), "{help}");
    assert!(help.contains("doctor"), "{help}");
    assert!(!help.contains("hidden"), "{help}");
}

#[test]
fn update_in_place_and_replacement() {
    let mut cmd = parse(&["build", "x"]).unwrap();
    cmd.try_update_from(["cargo-like", "build", "--release"]).unwrap();
    assert_eq!(cmd, Cmd::Build(Target { name: "x".into(), release: true }));
    cmd.try_update_from(["cargo-like", "version"]).unwrap();
    assert_eq!(cmd, Cmd::Version);
    let untouched = Cmd::command_for_update().try_get_matches_from(["cargo-like"]).unwrap();
    cmd.update_from_arg_matches(&untouched).unwrap();
    assert_eq!(cmd, Cmd::Version);
}

#[test]
fn global_arguments_read_with_from_global() {
    #[derive(Parser, Debug)]
    struct Top {
        #[arg(long, global = true)]
        verbose: bool,
        #[command(subcommand)]
        cmd: Sub,
    }
    #[derive(Subcommand, Debug, PartialEq)]
    enum Sub {
        Run {
            #[arg(from_global)]
            verbose: bool,
        },
    }
    let top = Top::try_parse_from(["top", "run", "--verbose"]).unwrap();
    assert!(top.verbose);
    assert_eq!(top.cmd, Sub::Run { verbose: true });
}

#[test]
fn external_subcommands() {
    #[derive(Parser, Debug, PartialEq)]
    enum Git {
        Status,
        #[command(external_subcommand)]
        Other(Vec<OsString>),
    }
    assert_eq!(Git::try_parse_from(["git", "status"]).unwrap(), Git::Status);
    assert_eq!(
        Git::try_parse_from(["git", "lfs", "pull", "--all"]).unwrap(),
        Git::Other(vec!["lfs".into(), "pull".into(), "--all".into()])
    );
    assert!(Git::has_subcommand("anything"));

    #[derive(Parser, Debug, PartialEq)]
    enum Plugins {
        #[command(external_subcommand)]
        Run(Vec<String>),
    }
    assert_eq!(Plugins::try_parse_from(["p", "x", "y"]).unwrap(), Plugins::Run(vec!["x".into(), "y".into()]));
}

#[test]
fn optional_subcommand_field() {
    #[derive(Parser, Debug)]
    struct App {
        #[command(subcommand)]
        cmd: Option<Remote>,
    }
    assert_eq!(App::try_parse_from(["app"]).unwrap().cmd, None);
    assert_eq!(
        App::try_parse_from(["app", "remove", "o"]).unwrap().cmd,
        Some(Remote::Remove { name: "o".into() })
    );
}

#[test]
fn deferred_subcommand_arguments() {
    #[derive(Parser, Debug, PartialEq)]
    #[command(defer = true)]
    enum Lazy {
        Go { speed: u32 },
    }
    assert_eq!(Lazy::try_parse_from(["lazy", "go", "5"]).unwrap(), Lazy::Go { speed: 5 });
}
