//! How parsing grows with the length of the command line and the size of
//! the command: the time per word should stay flat from 10 thousand to a
//! million words.
//!
//! Run with `cargo run --release -p vexa --example bench_scale`; add sizes
//! as arguments (`... -- 1000 10000`) to time others, and words to keep only
//! the cases whose names contain them (`... -- after 100000`); `--once`
//! parses once per size, for a profiler. A case stops growing
//! once one size takes over ten seconds. The results are recorded in
//! BENCHMARKS.md.

use std::hint::black_box;
use std::time::{Duration, Instant};

use vexa::{Arg, ArgAction, Command};

/// A case: a command and a command line of about `size` words, and whether
/// the parse is meant to fail.
struct Case {
    name: &'static str,
    setup: fn(usize) -> (Command, Vec<String>),
    fails: bool,
}

/// A `Vec` positional given `size` words.
fn positionals(size: usize) -> (Command, Vec<String>) {
    let cmd = Command::new("scale").arg(Arg::new("files").num_args(0..));
    (cmd, program_and((0..size).map(|n| format!("file{n}"))))
}

/// The same words after `--`.
fn escaped(size: usize) -> (Command, Vec<String>) {
    let (cmd, mut argv) = positionals(size);
    argv.insert(1, "--".to_owned());
    (cmd, argv)
}

/// Positionals with an appended option, a count and a flag among them: one
/// option word in every hundred.
fn mixed(size: usize) -> (Command, Vec<String>) {
    let cmd = Command::new("scale")
        .arg(Arg::new("files").num_args(0..))
        .arg(Arg::new("define").short('D').long("define").action(ArgAction::Append))
        .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
        .arg(Arg::new("force").long("force").action(ArgAction::SetTrue).overrides_with("force"));
    let words = (0..size).map(|n| match n % 300 {
        0 => format!("--define=k{n}"),
        100 => "-v".to_owned(),
        200 => "--force".to_owned(),
        _ => format!("file{n}"),
    });
    (cmd, program_and(words))
}

/// `size / 2` distinct options, each given once with a value.
fn distinct_options(size: usize) -> (Command, Vec<String>) {
    let count = size / 2;
    let cmd = Command::new("scale").args((0..count).map(|n| Arg::new(format!("opt{n}")).long(format!("opt{n}"))));
    let words = (0..count).flat_map(|n| [format!("--opt{n}"), format!("v{n}")]);
    (cmd, program_and(words))
}

/// `size` required options, none given: the error names them all.
fn missing_required(size: usize) -> (Command, Vec<String>) {
    let cmd = Command::new("scale").args((0..size).map(|n| Arg::new(format!("opt{n}")).long(format!("opt{n}")).required(true)));
    (cmd, vec!["scale".to_owned()])
}

fn program_and(words: impl Iterator<Item = String>) -> Vec<String> {
    std::iter::once("scale".to_owned()).chain(words).collect()
}

const CASES: &[Case] = &[
    Case { name: "positionals", setup: positionals, fails: false },
    Case { name: "positionals after --", setup: escaped, fails: false },
    Case { name: "positionals + 1% options", setup: mixed, fails: false },
    Case { name: "distinct options (size/2)", setup: distinct_options, fails: false },
    Case { name: "missing required options", setup: missing_required, fails: true },
];

/// Builds the command and parses once; the fastest of `rounds`.
fn time_case(case: &Case, size: usize, rounds: usize) -> Duration {
    (0..rounds)
        .map(|_| {
            let (cmd, argv) = (case.setup)(size);
            let start = Instant::now();
            let result = cmd.try_get_matches_from(argv);
            let elapsed = start.elapsed();
            assert_eq!(result.is_err(), case.fails, "{}: unexpected outcome", case.name);
            black_box(result).ok();
            elapsed
        })
        .min()
        .unwrap_or_default()
}

fn main() {
    let args: Vec<String> = std::env::args().skip(1).collect();
    let once = args.iter().any(|arg| arg == "--once");
    let sizes: Vec<usize> = args.iter().filter_map(|size| size.parse().ok()).collect();
    let sizes = if sizes.is_empty() { vec![10_000, 100_000, 1_000_000] } else { sizes };
    let filters: Vec<&String> = args.iter().filter(|arg| arg.parse::<usize>().is_err() && *arg != "--once").collect();
    let chosen = |case: &&Case| filters.is_empty() || filters.iter().any(|filter| case.name.contains(filter.as_str()));
    println!("{:<28} {:>10} {:>14} {:>12}", "case", "words", "total", "ns/word");
    for case in CASES.iter().filter(chosen) {
        for &size in &sizes {
            let rounds = if once { 1 } else if size <= 100_000 { 5 } else { 2 };
            let elapsed = time_case(case, size, rounds);
            let per_word = elapsed.as_secs_f64() * 1e9 / size as f64;
            println!("{:<28} {size:>10} {:>12.1}ms {per_word:>12.1}", case.name, elapsed.as_secs_f64() * 1e3);
            if elapsed > Duration::from_secs(10) {
                break;
            }
        }
    }
}
