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

/// A packer whose own arguments cannot be used with a subcommand.
#[derive(Parser, Debug, PartialEq)]
#[command(name = "pk", version = "0.3.1", propagate_version = true, args_conflicts_with_subcommands = true)]
struct Pk {
    #[arg(required = true)]
    input: Option<String>,
    #[arg(short, long, global = true)]
    verbose: bool,
    #[command(subcommand)]
    cmd: Option<PkCmd>,
}

#[derive(Subcommand, Debug, PartialEq)]
enum PkCmd {
    #[command(short_flag = 'S')]
    Sync {
        #[arg(short)]
        y: bool,
    },
    Pack {
        #[arg(long)]
        level: Option<String>,
        #[arg(short, long)]
        fast: bool,
        file: Option<String>,
    },
    List {
        #[arg(long, exclusive = true)]
        all: bool,
        #[arg(long)]
        long: bool,
    },
}

/// What `pk` makes of a line: the parsed value, the version printed, or the
/// error with its tips (without usage).
fn pk(line: &str) -> String {
    match Pk::try_parse_from(std::iter::once("pk").chain(line.split_whitespace())) {
        Ok(pk) => format!("{pk:?}"),
        Err(err) => err.to_string().split("\n\nUsage:").next().unwrap_or_default().trim_end().to_owned(),
    }
}

#[test]
fn subcommands_beside_required_conflicting_and_global_arguments() {
    let pk_of = |input: Option<&str>, verbose: bool, cmd: Option<PkCmd>| {
        format!("{:?}", Pk { input: input.map(Into::into), verbose, cmd })
    };
    let list = |all: bool, long: bool| Some(PkCmd::List { all, long });
    let cases = [
        ("", "error: the following required argument was not provided:\n  <INPUT>".to_owned()),
        ("in", pk_of(Some("in"), false, None)),
        ("list", pk_of(None, false, list(false, false))),
        ("in list", "error: the subcommand 'list' cannot be used with '<INPUT>'".to_owned()),
        ("-v list --all", pk_of(None, true, list(true, false))),
        ("list --all", pk_of(None, false, list(true, false))),
        ("list -v --all", "error: the argument '--verbose' cannot be used with '--all'".to_owned()),
        ("list --all --long", "error: the argument '--all' cannot be used with '--long'".to_owned()),
        ("-vS", pk_of(None, true, Some(PkCmd::Sync { y: false }))),
        ("-vSy", pk_of(None, true, Some(PkCmd::Sync { y: true }))),
        ("-Syv", pk_of(None, true, Some(PkCmd::Sync { y: true }))),
        ("-vSq", "error: unexpected argument '-q' found".to_owned()),
        ("pack --version", "pk-pack 0.3.1".to_owned()),
        ("pack -V", "pk-pack 0.3.1".to_owned()),
        ("--version", "pk 0.3.1".to_owned()),
    ];
    for (line, expected) in cases {
        assert_eq!(pk(line), expected, "`{line}`");
    }
}

#[test]
fn a_word_meant_for_a_subcommand_gets_a_tip() {
    let option_tip = |typed: &str| {
        format!(
            "error: unexpected argument '{typed}' found\n\n  tip: '{typed}' is an option of 'pack'; put it after the subcommand"
        )
    };
    let cases = [
        ("--level best pack x", option_tip("--level")),
        ("--level=best pack", option_tip("--level")),
        ("-f pack", option_tip("-f")),
        ("--fast pack", option_tip("--fast")),
        ("--all list", "error: unexpected argument '--all' found\n\n  tip: '--all' is an option of 'list'; put it after the subcommand".into()),
    ];
    for (line, expected) in cases {
        assert_eq!(pk(line), expected, "`{line}`");
    }
    let err = parse(&["--", "build"]).unwrap_err().to_string();
    let tip = "error: unexpected argument 'build' found\n\n  tip: 'build' is a subcommand; '--' made it a plain argument\n";
    assert!(err.starts_with(tip), "{err}");
    let err = parse(&["--", "nothing"]).unwrap_err().to_string();
    assert!(!err.contains("tip:"), "{err}");
}
