//! A package manager with pacman-style operations: each subcommand is also a
//! short flag (`-S`, `-Q`, `-R`) that clusters with its own flags (`-Syu`,
//! `-Rns`), with a long form beside it (`--sync`).

use crate::support::{check_errors, check_parses, parse};
use std::path::PathBuf;
use vexa::{ArgAction, CommandFactory, Parser, Subcommand};

/// Manage the packages of the system
#[derive(Parser, Debug, PartialEq)]
#[command(name = "pkg", version = "6.1.0", subcommand_required = true, arg_required_else_help = true)]
pub struct Pkg {
    /// Do not ask for confirmation
    #[arg(long, global = true)]
    noconfirm: bool,
    /// Use a different installation root
    #[arg(short = 'r', long, value_name = "PATH", global = true)]
    root: Option<PathBuf>,
    #[command(subcommand)]
    operation: Operation,
}

#[derive(Subcommand, Debug, PartialEq)]
pub enum Operation {
    /// Synchronise packages
    #[command(short_flag = 'S', long_flag = "sync")]
    Sync {
        /// Download fresh package databases (twice to force)
        #[arg(short = 'y', long, action = ArgAction::Count)]
        refresh: u8,
        /// Upgrade installed packages
        #[arg(short = 'u', long = "sysupgrade")]
        upgrade: bool,
        /// Search the repositories for matching strings
        #[arg(short, long, conflicts_with = "upgrade")]
        search: bool,
        /// Show information about packages
        #[arg(short, long, conflicts_with = "search")]
        info: bool,
        packages: Vec<String>,
    },
    /// Query the package database
    #[command(short_flag = 'Q', long_flag = "query")]
    Query {
        /// Show information about a package
        #[arg(short, long)]
        info: bool,
        /// List the files a package owns
        #[arg(short, long)]
        list: bool,
        /// The package owning a file
        #[arg(short, long, value_name = "FILE", conflicts_with_all = ["info", "list"])]
        owns: Option<PathBuf>,
        packages: Vec<String>,
    },
    /// Remove packages
    #[command(short_flag = 'R', long_flag = "remove")]
    Remove {
        /// Also remove dependencies nothing else needs
        #[arg(short = 's', long)]
        recursive: bool,
        /// Do not keep configuration backups
        #[arg(short, long)]
        nosave: bool,
        #[arg(required = true)]
        packages: Vec<String>,
    },
}

fn pkg(operation: Operation) -> Pkg {
    Pkg { noconfirm: false, root: None, operation }
}

fn sync(refresh: u8, upgrade: bool, packages: &[&str]) -> Operation {
    Operation::Sync { refresh, upgrade, search: false, info: false, packages: packages.iter().map(|p| p.to_string()).collect() }
}

fn search(packages: &[&str]) -> Operation {
    Operation::Sync { refresh: 0, upgrade: false, search: true, info: false, packages: packages.iter().map(|p| p.to_string()).collect() }
}

#[test]
fn command_lines() {
    let query = |info, list, owns: Option<&str>, packages: &[&str]| Operation::Query {
        info,
        list,
        owns: owns.map(PathBuf::from),
        packages: packages.iter().map(|p| p.to_string()).collect(),
    };
    check_parses(
        "pkg",
        vec![
            ("-S firefox", pkg(sync(0, false, &["firefox"]))),
            ("-Syu", pkg(sync(1, true, &[]))),
            ("-Syyu --noconfirm", Pkg { noconfirm: true, ..pkg(sync(2, true, &[])) }),
            ("--sync --refresh vim git", pkg(sync(1, false, &["vim", "git"]))),
            ("-Ss editor", pkg(search(&["editor"]))),
            ("-Qi bash", pkg(query(true, false, None, &["bash"]))),
            ("-Ql", pkg(query(false, true, None, &[]))),
            ("--query --owns /usr/bin/ls", pkg(query(false, false, Some("/usr/bin/ls"), &[]))),
            ("-Rns vim", pkg(Operation::Remove { recursive: true, nosave: true, packages: vec!["vim".into()] })),
            (
                "-r /mnt -R --nosave a b",
                Pkg { root: Some("/mnt".into()), ..pkg(Operation::Remove { recursive: false, nosave: true, packages: vec!["a".into(), "b".into()] }) },
            ),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Pkg>(
        "pkg",
        &[
            ("-R", "error: the following required argument was not provided:\n  <PACKAGES>..."),
            ("-Ssu x", "error: the argument '--search' cannot be used with '--sysupgrade'"),
            ("-Qio f", "error: the argument '--info' cannot be used with '--owns <FILE>'"),
            ("-X", "error: unexpected argument '-X' found"),
        ],
    );
    assert_eq!(parse::<Pkg>("pkg", "--noconfirm").unwrap_err().kind(), vexa::error::ErrorKind::MissingSubcommand);
}

#[test]
fn help_lists_the_flag_forms() {
    let help = Pkg::command().render_help().to_string();
    let commands = "\
Commands:
  sync, -S, --sync      Synchronise packages
  query, -Q, --query    Query the package database
  remove, -R, --remove  Remove packages
  help                  Print this message or the help of the given subcommand(s)
";
    assert!(help.contains(commands), "{help}");
}
