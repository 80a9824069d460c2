//! Parsing throughput of a realistic command, timed with the standard library.
//!
//! Run with `cargo run --release -p vexa --example bench_parse`; the results
//! are recorded in BENCHMARKS.md. `... -- --calls N` runs each case N times
//! untimed instead, for counting instructions under a profiler (the count
//! at N less the count at 0, divided by N, is the cost of one call).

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

/// The cases, each a name and one call.
fn cases(built: &mut Command) -> Vec<(&'static str, Box<dyn FnMut() + '_>)> {
    let built = std::cell::RefCell::new(built);
    let built = std::rc::Rc::new(built);
    let (b1, b2, b3, b4) = (built.clone(), built.clone(), built.clone(), built);
    vec![
        ("build command + parse (cold start)", Box::new(|| {
            let matches = command().try_get_matches_from(ARGV).unwrap();
            black_box(matches);
        })),
        ("parse with a built command", Box::new(move || {
            let matches = b1.borrow_mut().try_get_matches_from_mut(ARGV).unwrap();
            black_box(matches);
        })),
        ("parse + read every value", Box::new(move || {
            let matches = b2.borrow_mut().try_get_matches_from_mut(ARGV).unwrap();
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
        })),
        ("usage error (unknown argument)", Box::new(move || {
            let err = b3.borrow_mut().try_get_matches_from_mut(["forge", "build", "--relase"]).unwrap_err();
            black_box(err);
        })),
        ("render --help", Box::new(move || {
            black_box(b4.borrow_mut().render_long_help());
        })),
    ]
}

fn main() {
    let args: Vec<String> = std::env::args().skip(1).collect();
    let calls = match args.iter().position(|arg| arg == "--calls") {
        Some(at) => Some(args.get(at + 1).and_then(|n| n.parse::<u32>().ok()).unwrap_or(1)),
        None => None,
    };
    let filters: Vec<&String> = args.iter().filter(|arg| !arg.starts_with("--") && arg.parse::<u32>().is_err()).collect();
    let mut built = command();
    built.build();
    for (name, mut call) in cases(&mut built) {
        if !filters.is_empty() && !filters.iter().any(|filter| name.contains(filter.as_str())) {
            continue;
        }
        match calls {
            Some(calls) => (0..calls).for_each(|_| call()),
            None => report(name, time(Duration::from_millis(300), &mut call)),
        }
    }
}
