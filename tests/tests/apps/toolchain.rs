//! A cargo-like build tool: shared option structs flattened into several
//! subcommands, comma-separated feature lists, program arguments after `--`,
//! and any unknown subcommand handed on as an external one.

use crate::support::{check_errors, check_parses};
use std::ffi::OsString;
use std::path::PathBuf;
use vexa::{ArgAction, Args, CommandFactory, Parser, Subcommand};

/// Rust's package manager
#[derive(Parser, Debug, PartialEq)]
#[command(name = "carg", version = "1.80.0", display_name = "carg", bin_name = "carg")]
#[command(allow_external_subcommands = true)]
pub struct Carg {
    #[command(flatten)]
    verbosity: Verbosity,
    /// Unstable (nightly-only) flags
    #[arg(short = 'Z', value_name = "FLAG", global = true)]
    unstable: Vec<String>,
    /// List installed commands
    #[arg(long, exclusive = true)]
    list: bool,
    #[command(subcommand)]
    command: Option<Cmd>,
}

#[derive(Args, Debug, PartialEq, Default)]
struct Verbosity {
    /// Use verbose output (-vv very verbose)
    #[arg(short, long, action = ArgAction::Count, global = true)]
    verbose: u8,
    /// Do not print log messages
    #[arg(short, long, global = true, conflicts_with = "verbose")]
    quiet: bool,
}

#[derive(Args, Debug, PartialEq, Default)]
#[command(next_help_heading = "Manifest Options")]
struct Manifest {
    /// Path to Cargo.toml
    #[arg(long, value_name = "PATH")]
    manifest_path: Option<PathBuf>,
    /// Run without accessing the network
    #[arg(long)]
    offline: bool,
    /// Assert that the lock file is unchanged
    #[arg(long)]
    locked: bool,
}

#[derive(Args, Debug, PartialEq, Default)]
#[command(next_help_heading = "Feature Selection")]
struct Features {
    /// Space or comma separated list of features to activate
    #[arg(short = 'F', long, value_delimiter = ',')]
    features: Vec<String>,
    /// Activate all available features
    #[arg(long, conflicts_with = "features")]
    all_features: bool,
    /// Do not activate the `default` feature
    #[arg(long)]
    no_default_features: bool,
}

#[derive(Args, Debug, PartialEq, Default)]
struct Build {
    /// Package to build (repeatable)
    #[arg(short, long = "package", value_name = "SPEC")]
    packages: Vec<String>,
    /// Build artifacts in release mode
    #[arg(short, long)]
    release: bool,
    /// Number of parallel jobs
    #[arg(short, long, value_name = "N", allow_negative_numbers = true)]
    jobs: Option<i32>,
    #[command(flatten)]
    features: Features,
    #[command(flatten)]
    manifest: Manifest,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Cmd {
    /// Compile the current package
    #[command(visible_alias = "b")]
    Build(Build),
    /// Run a binary of the local package
    #[command(visible_alias = "r")]
    Run {
        #[command(flatten)]
        build: Build,
        /// Name of the binary to run
        #[arg(long, value_name = "NAME")]
        bin: Option<String>,
        /// Arguments for the binary
        #[arg(last = true)]
        args: Vec<String>,
    },
    /// Run the tests
    #[command(visible_alias = "t")]
    Test {
        /// Only run tests whose names contain this
        filter: Option<String>,
        #[command(flatten)]
        build: Build,
        /// Arguments for the test binary
        #[arg(last = true)]
        args: Vec<String>,
    },
    #[command(external_subcommand)]
    External(Vec<OsString>),
}

fn carg(command: Cmd) -> Carg {
    Carg { verbosity: Verbosity::default(), unstable: vec![], list: false, command: Some(command) }
}

#[test]
fn command_lines() {
    let strings = |items: &[&str]| items.iter().map(|s| s.to_string()).collect::<Vec<_>>();
    check_parses(
        "carg",
        vec![
            ("build", carg(Cmd::Build(Build::default()))),
            ("b -r -j4", carg(Cmd::Build(Build { release: true, jobs: Some(4), ..Build::default() }))),
            ("build -j -1", carg(Cmd::Build(Build { jobs: Some(-1), ..Build::default() }))),
            (
                "build -p core -p cli --features=a,b -F c",
                carg(Cmd::Build(Build {
                    packages: strings(&["core", "cli"]),
                    features: Features { features: strings(&["a", "b", "c"]), ..Features::default() },
                    ..Build::default()
                })),
            ),
            (
                "build --all-features --offline --manifest-path x/Cargo.toml",
                carg(Cmd::Build(Build {
                    features: Features { all_features: true, ..Features::default() },
                    manifest: Manifest { manifest_path: Some("x/Cargo.toml".into()), offline: true, locked: false },
                    ..Build::default()
                })),
            ),
            ("-vv build", Carg { verbosity: Verbosity { verbose: 2, quiet: false }, ..carg(Cmd::Build(Build::default())) }),
            ("build -q -Zbuild-std", Carg { verbosity: Verbosity { verbose: 0, quiet: true }, unstable: strings(&["build-std"]), ..carg(Cmd::Build(Build::default())) }),
            (
                "run --release --bin srv -- --port 80 -v",
                carg(Cmd::Run { build: Build { release: true, ..Build::default() }, bin: Some("srv".into()), args: strings(&["--port", "80", "-v"]) }),
            ),
            ("t parse -- --nocapture", carg(Cmd::Test { filter: Some("parse".into()), build: Build::default(), args: strings(&["--nocapture"]) })),
            (
                "clippy --fix -- -D warnings",
                carg(Cmd::External(["clippy", "--fix", "--", "-D", "warnings"].map(OsString::from).to_vec())),
            ),
            ("-v fmt", Carg { verbosity: Verbosity { verbose: 1, quiet: false }, ..carg(Cmd::External(vec!["fmt".into()])) }),
            ("--list", Carg { verbosity: Verbosity::default(), unstable: vec![], list: true, command: None }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Carg>(
        "carg",
        &[
            ("build --features a --all-features", "error: the argument '--features <FEATURES>' cannot be used with '--all-features'"),
            ("-v -q build", "error: the argument '--verbose' cannot be used with '--quiet'"),
            ("build --release=yes", "error: unexpected value 'yes' for '--release' found; no more were expected"),
            ("--list -v", "error: the argument '--list' cannot be used with '--verbose'"),
        ],
    );
}

#[test]
fn headings_come_from_the_flattened_structs() {
    let mut cmd = Carg::command();
    let help = cmd.find_subcommand_mut("build").unwrap().render_help().to_string();
    let headings: Vec<&str> = help.lines().filter(|l| l.ends_with(':') && !l.starts_with(' ')).collect();
    assert_eq!(headings, ["Options:", "Feature Selection:", "Manifest Options:"], "{help}");
}
