//! Parsing throughput of a realistic command, timed with the standard library.
//!
//! Run with `cargo run --release -p vexa --example bench_parse`; the results
//! are recorded in BENCHMARKS.md.

use std::hint::black_box;
use std::path::PathBuf;
use std::time::{Duration, Instant};

use vexa::{value_parser, Arg, ArgAction, Command};

/// A build tool with global flags, typed options and three subcommands.
fn command() -> Command {
    Command::new("forge")
        .version("1.0.0")
        .about("Builds, tests and ships projects")
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).global(true).help("More output"))
        .arg(Arg::new("quiet").short('q').long("quiet").action(ArgAction::SetTrue).global(true).help("Less output"))
        .arg(Arg::new("config").short('c').long("config").value_parser(value_parser!(PathBuf)).global(true))
        .arg(Arg::new("color").long("color").value_parser(["auto", "always", "never"]).default_value("auto"))
        .subcommand(
            Command::new("build")
                .about("Compile the project")
                .arg(Arg::new("release").short('r').long("release").action(ArgAction::SetTrue))
                .arg(Arg::new("jobs").short('j').long("jobs").value_parser(value_parser!(u16).range(1..)))
                .arg(Arg::new("target").long("target").action(ArgAction::Append))
                .arg(Arg::new("features").short('F').long("features").value_delimiter(',').num_args(1..))
                .arg(Arg::new("profile").long("profile").default_value("dev"))
                .arg(Arg::new("packages").num_args(0..).value_parser(value_parser!(String))),
        )
        .subcommand(
            Command::new("test")
                .about("Run the tests")
                .arg(Arg::new("filter"))
                .arg(Arg::new("args").num_args(0..).last(true)),
        )
        .subcommand(Command::new("ship").about("Publish").arg(Arg::new("dry-run").long("dry-run").action(ArgAction::SetTrue)))
}

const ARGV: &[&str] = &[
    "forge", "-vv", "--config", "forge.toml", "--color=always", "build", "--release", "-j", "8", "--target",
    "x86_64", "--target", "aarch64", "-F", "a,b,c", "core", "cli",
];

/// The mean time per call of `f`, from the fastest of several rounds of
/// about `round` each, so that other work on the machine counts least.
fn time(round: Duration, mut f: impl FnMut()) -> Duration {
    for _ in 0..1_000 {
        f();
    }
    (0..7)
        .map(|_| {
            let mut calls = 0u32;
            let start = Instant::now();
            while start.elapsed() < round {
                for _ in 0..100 {
                    f();
                }
                calls += 100;
            }
            start.elapsed() / calls
        })
        .min()
        .unwrap_or_default()
}

fn report(name: &str, per_call: Duration) {
    let per_second = 1.0 / per_call.as_secs_f64();
    println!("{name:<40} {:>9.2} µs/op {per_second:>12.0} op/s", per_call.as_secs_f64() * 1e6);
}

fn main() {
    let budget = Duration::from_millis(300);
    report("build command + parse (cold start)", time(budget, || {
        let matches = command().try_get_matches_from(ARGV).unwrap();
        black_box(matches);
    }));
    let mut built = command();
    built.build();
    report("parse with a built command", time(budget, || {
        let matches = built.try_get_matches_from_mut(ARGV).unwrap();
        black_box(matches);
    }));
    report("parse + read every value", time(budget, || {
        let matches = built.try_get_matches_from_mut(ARGV).unwrap();
        let (_, build) = matches.subcommand().unwrap();
        black_box((
            build.get_count("verbose"),
            build.get_flag("release"),
            build.get_one::<u16>("jobs"),
            build.get_many::<String>("target").map(Iterator::count),
            build.get_many::<String>("features").map(Iterator::count),
            build.get_many::<String>("packages").map(Iterator::count),
            build.get_one::<PathBuf>("config"),
        ));
    }));
    report("usage error (unknown argument)", time(budget, || {
        let err = built.try_get_matches_from_mut(["forge", "build", "--relase"]).unwrap_err();
        black_box(err);
    }));
    report("render --help", time(budget, || {
        black_box(built.render_long_help());
    }));
}
