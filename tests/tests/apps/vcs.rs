//! A git-like tool: global options before or after the subcommand, nested
//! subcommands (`remote add`), a subcommand whose own subcommand is optional
//! (`stash` means `stash push`), `-c key=value` through a custom parser, a
//! version shown by every subcommand, and a const style set.

use crate::support::{check_errors, check_parses, error_head, parse, tips};
use std::path::PathBuf;
use vexa::builder::styling::{AnsiColor, Effects, Styles};
use vexa::{ArgAction, Args, CommandFactory, Parser, Subcommand};

const STYLES: Styles = Styles::styled()
    .header(AnsiColor::Yellow.on_default().bold())
    .usage(AnsiColor::Yellow.on_default().bold())
    .literal(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .placeholder(AnsiColor::Cyan.on_default())
    .error(AnsiColor::Red.on_default().bold())
    .valid(AnsiColor::Green.on_default())
    .invalid(AnsiColor::Yellow.on_default().underline());

/// The stupid content tracker
#[derive(Parser, Debug, PartialEq)]
#[command(name = "gat", version = "2.43.0", propagate_version = true, styles = STYLES, term_width = 100)]
#[command(subcommand_required = true, arg_required_else_help = true)]
pub struct Gat {
    /// Run as if started in DIR
    #[arg(short = 'C', value_name = "DIR", global = true)]
    dir: Option<PathBuf>,
    /// Set a configuration value for this run
    #[arg(short = 'c', value_name = "NAME=VALUE", value_parser = key_value, global = true)]
    config: Vec<(String, String)>,
    /// Do not pipe output into a pager
    #[arg(long, global = true)]
    no_pager: bool,
    /// Say more about what happens
    #[arg(short, long, action = ArgAction::Count, global = true)]
    verbose: u8,
    #[command(subcommand)]
    command: Cmd,
}

fn key_value(text: &str) -> Result<(String, String), String> {
    match text.split_once('=') {
        Some((key, value)) if !key.is_empty() => Ok((key.to_owned(), value.to_owned())),
        _ => Err(format!("expected NAME=VALUE, found '{text}'")),
    }
}

#[derive(Subcommand, Debug, PartialEq)]
enum Cmd {
    /// Clone a repository into a new directory
    Clone {
        /// The repository to clone
        repository: String,
        /// Where to put it
        directory: Option<PathBuf>,
        /// Make a shallow clone of this many commits
        #[arg(long, value_name = "DEPTH")]
        depth: Option<u32>,
        /// Check out this branch instead of the remote's HEAD
        #[arg(short, long, value_name = "NAME")]
        branch: Option<String>,
    },
    /// Record changes to the repository
    #[command(visible_alias = "ci")]
    Commit(CommitArgs),
    /// Manage the set of tracked repositories
    Remote {
        #[command(subcommand)]
        command: Option<RemoteCmd>,
    },
    /// Stash the changes in a dirty working directory away
    #[command(args_conflicts_with_subcommands = true)]
    Stash {
        #[command(subcommand)]
        command: Option<StashCmd>,
        #[command(flatten)]
        push: StashPush,
    },
    /// Show commit logs
    Log {
        /// Show each commit on one line
        #[arg(long)]
        oneline: bool,
        /// Limit the number of commits
        #[arg(short = 'n', long = "max-count", value_name = "NUMBER")]
        max_count: Option<usize>,
        /// Revisions to show
        revisions: Vec<String>,
        /// Only commits touching these paths
        #[arg(last = true)]
        paths: Vec<PathBuf>,
    },
    /// Print the configuration the command line gives
    Env {
        #[arg(from_global)]
        verbose: u8,
        #[arg(from_global)]
        dir: Option<PathBuf>,
    },
}

#[derive(Args, Debug, PartialEq)]
struct CommitArgs {
    /// Use the given message (paragraphs when repeated)
    #[arg(short, long, value_name = "MSG")]
    message: Vec<String>,
    /// Stage modified and deleted files first
    #[arg(short, long)]
    all: bool,
    /// Replace the tip of the current branch
    #[arg(long)]
    amend: bool,
    /// Make a fixup commit for COMMIT
    #[arg(long, value_name = "COMMIT", conflicts_with_all = ["message", "amend"])]
    fixup: Option<String>,
}

#[derive(Subcommand, Debug, PartialEq)]
enum RemoteCmd {
    /// Add a remote
    Add { name: String, url: String },
    /// Remove a remote
    #[command(alias = "rm")]
    Remove { name: String },
    /// Rename a remote
    Rename { old: String, new: String },
}

#[derive(Subcommand, Debug, PartialEq)]
enum StashCmd {
    Push(StashPush),
    Pop {
        #[arg(long)]
        index: bool,
        stash: Option<String>,
    },
    List,
}

#[derive(Args, Debug, PartialEq, Default)]
struct StashPush {
    #[arg(short, long)]
    message: Option<String>,
    #[arg(short = 'u', long)]
    include_untracked: bool,
}

fn gat(command: Cmd) -> Gat {
    Gat { dir: None, config: vec![], no_pager: false, verbose: 0, command }
}

#[test]
fn command_lines() {
    let clone = |repository: &str| Cmd::Clone { repository: repository.into(), directory: None, depth: None, branch: None };
    let commit = |message: &[&str]| CommitArgs {
        message: message.iter().map(|m| m.to_string()).collect(),
        all: false,
        amend: false,
        fixup: None,
    };
    let log = Cmd::Log { oneline: false, max_count: None, revisions: vec![], paths: vec![] };
    check_parses(
        "gat",
        vec![
            ("clone https://x/r.git", gat(clone("https://x/r.git"))),
            (
                "clone --depth=1 -b dev u here",
                gat(Cmd::Clone { repository: "u".into(), directory: Some("here".into()), depth: Some(1), branch: Some("dev".into()) }),
            ),
            ("-C /src -vv clone u", Gat { dir: Some("/src".into()), verbose: 2, ..gat(clone("u")) }),
            ("clone u -v --no-pager", Gat { verbose: 1, no_pager: true, ..gat(clone("u")) }),
            (
                "-c user.name=Ann -c core.pager= clone u",
                Gat { config: vec![("user.name".into(), "Ann".into()), ("core.pager".into(), "".into())], ..gat(clone("u")) },
            ),
            ("commit -am 'first line' -m second", gat(Cmd::Commit(CommitArgs { all: true, ..commit(&["first line", "second"]) }))),
            ("ci --amend", gat(Cmd::Commit(CommitArgs { amend: true, ..commit(&[]) }))),
            ("commit --fixup HEAD~2 -a", gat(Cmd::Commit(CommitArgs { fixup: Some("HEAD~2".into()), all: true, ..commit(&[]) }))),
            ("remote", gat(Cmd::Remote { command: None })),
            (
                "remote add origin git@h:r",
                gat(Cmd::Remote { command: Some(RemoteCmd::Add { name: "origin".into(), url: "git@h:r".into() }) }),
            ),
            ("remote rm origin -v", Gat { verbose: 1, ..gat(Cmd::Remote { command: Some(RemoteCmd::Remove { name: "origin".into() }) }) }),
            ("stash", gat(Cmd::Stash { command: None, push: StashPush::default() })),
            ("stash -u -m wip", gat(Cmd::Stash { command: None, push: StashPush { message: Some("wip".into()), include_untracked: true } })),
            (
                "stash push -m wip",
                gat(Cmd::Stash { command: Some(StashCmd::Push(StashPush { message: Some("wip".into()), ..StashPush::default() })), push: StashPush::default() }),
            ),
            ("stash pop --index stash@{1}", gat(Cmd::Stash { command: Some(StashCmd::Pop { index: true, stash: Some("stash@{1}".into()) }), push: StashPush::default() })),
            ("log", gat(log)),
            (
                "log --oneline -n5 main..dev v1 -- src README",
                gat(Cmd::Log {
                    oneline: true,
                    max_count: Some(5),
                    revisions: vec!["main..dev".into(), "v1".into()],
                    paths: vec!["src".into(), "README".into()],
                }),
            ),
            ("-v -C d env -v", Gat { verbose: 2, dir: Some("d".into()), ..gat(Cmd::Env { verbose: 2, dir: Some("d".into()) }) }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Gat>(
        "gat",
        &[
            ("clone", "error: the following required argument was not provided:\n  <REPOSITORY>"),
            ("remote add origin", "error: the following required argument was not provided:\n  <URL>"),
            ("comit -m x", "error: unrecognized subcommand 'comit'"),
            ("-c name clone u", "error: invalid value 'name' for '-c <NAME=VALUE>': expected NAME=VALUE, found 'name'"),
            ("commit --fixup x -m y", "error: the argument '--fixup <COMMIT>' cannot be used with '--message <MSG>'"),
            ("stash -m wip pop", "error: the subcommand 'pop' cannot be used with '--message <MESSAGE>'"),
            ("clone --depth -1 u", "error: a value is required for '--depth <DEPTH>' but none was supplied"),
        ],
    );
    let err = parse::<Gat>("gat", "comit -m x").unwrap_err();
    assert!(err.to_string().contains("  tip: a similar subcommand exists: 'commit'"), "{err}");
    let err = parse::<Gat>("gat", "clone --depth -1 u").unwrap_err();
    assert_eq!(tips(&err), ["  tip: to pass '-1' as a value, use '--depth=-1'"], "{err}");
    let err = parse::<Gat>("gat", "clone u --dept 1").unwrap_err();
    assert_eq!(error_head(&err), "error: unexpected argument '--dept' found");
    assert!(err.to_string().contains("  tip: a similar argument exists: '--depth'"), "{err}");
}

#[test]
fn version_is_shown_by_every_subcommand() {
    for line in ["--version", "remote add -V", "log --version"] {
        let err = parse::<Gat>("gat", line).unwrap_err();
        assert_eq!(err.kind(), vexa::error::ErrorKind::DisplayVersion, "`{line}`");
        assert!(err.to_string().ends_with(" 2.43.0\n"), "`{line}`: {err}");
    }
}

#[test]
fn help() {
    let mut cmd = Gat::command();
    assert_eq!(
        cmd.render_help().to_string(),
        "\
The stupid content tracker

Usage: gat [OPTIONS] <COMMAND>

Commands:
  clone   Clone a repository into a new directory
  commit  Record changes to the repository [aliases: ci]
  remote  Manage the set of tracked repositories
  stash   Stash the changes in a dirty working directory away
  log     Show commit logs
  env     Print the configuration the command line gives
  help    Print this message or the help of the given subcommand(s)

Options:
  -C <DIR>          Run as if started in DIR
  -c <NAME=VALUE>   Set a configuration value for this run
      --no-pager    Do not pipe output into a pager
  -v, --verbose...  Say more about what happens
  -h, --help        Print help
  -V, --version     Print version
"
    );
    let log = cmd.find_subcommand_mut("log").unwrap().render_help().to_string();
    assert_eq!(
        log,
        "\
Show commit logs

Usage: gat log [OPTIONS] [REVISIONS]... [-- <PATHS>...]

Arguments:
  [REVISIONS]...  Revisions to show
  [PATHS]...      Only commits touching these paths

Options:
      --oneline             Show each commit on one line
  -n, --max-count <NUMBER>  Limit the number of commits
  -C <DIR>                  Run as if started in DIR
  -c <NAME=VALUE>           Set a configuration value for this run
      --no-pager            Do not pipe output into a pager
  -v, --verbose...          Say more about what happens
  -h, --help                Print help
  -V, --version             Print version
"
    );
}

#[test]
fn styled_help() {
    let help = Gat::command().render_help().ansi().to_string();
    assert!(help.contains("\x1b[1m\x1b[33mUsage:\x1b[0m") || help.contains("\x1b[1;33mUsage:\x1b[0m"), "{help:?}");
}
