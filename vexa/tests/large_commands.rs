//! Large commands and results are looked up through indexes rather than
//! scans: they must answer exactly as small ones do.

mod common;

use common::{outcome, run};
use vexa::{Arg, ArgAction, ArgGroup, Command};

/// A command with names, aliases, overrides, conflicts, requirements, a
/// group and positionals: everything the indexes answer for.
fn small() -> Command {
    Command::new("prog")
        .arg(Arg::new("name").short('n').long("name").visible_alias("nom").short_alias('N'))
        .arg(Arg::new("alias-owner").long("owner").alias("name-alias").alias("nom2"))
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count))
        .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue).overrides_with("slow"))
        .arg(Arg::new("slow").long("slow").action(ArgAction::SetTrue))
        .arg(Arg::new("mode").long("mode").overrides_with("mode"))
        .arg(Arg::new("json").long("json").action(ArgAction::SetTrue).conflicts_with("plain"))
        .arg(Arg::new("plain").long("plain").action(ArgAction::SetTrue).required(true))
        .arg(Arg::new("out").short('o').long("out").required(true).conflicts_with("dry"))
        .arg(Arg::new("dry").long("dry").action(ArgAction::SetTrue))
        .arg(Arg::new("a").long("a").group("pick").action(ArgAction::SetTrue))
        .arg(Arg::new("b").long("b").group("pick").action(ArgAction::SetTrue))
        .group(ArgGroup::new("pick").requires("name"))
        .arg(Arg::new("src").num_args(1..).required(true))
        .arg(Arg::new("dest").required(true))
}

/// The same command with enough extra, never given options that it is indexed.
fn padded(cmd: Command) -> Command {
    cmd.args((0..40).map(|n| Arg::new(format!("pad{n}")).long(format!("pad{n}")).hide(true)))
}

#[test]
fn large_commands_parse_as_small_ones_do() {
    let lines = [
        "--name x --plain -o f d",
        "-N x --nom y --plain -o f d",
        "--name-alias x --nom2 y --plain -o f d",
        "-vvv --verbose --plain -o f a b c d",
        "--fast --slow --fast --plain -o f d",
        "--slow --fast --plain -o f d",
        "--mode a --mode b --plain -o f d",
        "--json --plain -o f d",
        "--json -o f d",
        "--dry d",
        "--dry --plain d",
        "--a --b --plain -o f d",
        "--a --plain -o f d",
        "--a --name x --plain -o f d",
        "--nam x --plain -o f d",
        "-x --plain -o f d",
        "--plain -o f",
        "--plain",
        "",
        "a b -- --name",
    ];
    let (small, large) = (small(), padded(small()));
    for line in lines {
        let args: Vec<&str> = line.split_whitespace().collect();
        assert_eq!(outcome(&large, &args), outcome(&small, &args), "`{line}`");
    }
}

/// Deterministic pseudo-random words from the names the command knows.
fn random_line(seed: &mut u64) -> Vec<String> {
    const WORDS: &[&str] = &[
        "--name", "-n", "-N", "--nom", "--owner", "--nom2", "-v", "-vv", "--fast", "--slow", "--mode", "--json",
        "--plain", "-o", "--out", "--dry", "--a", "--b", "--pad3", "--", "x", "y", "-", "--name=z", "-nq", "--nam",
    ];
    let mut next = || {
        *seed ^= *seed << 13;
        *seed ^= *seed >> 7;
        *seed ^= *seed << 17;
        *seed
    };
    let len = (next() % 9) as usize;
    (0..len).map(|_| WORDS[(next() % WORDS.len() as u64) as usize].to_owned()).collect()
}

#[test]
fn random_command_lines_get_the_same_outcome_from_large_commands() {
    let (small, large) = (small(), padded(small()));
    let mut seed = 0x9e37_79b9_7f4a_7c15;
    for _ in 0..2_000 {
        let line = random_line(&mut seed);
        let args: Vec<&str> = line.iter().map(String::as_str).collect();
        let (got, expected) = (outcome(&large, &args), outcome(&small, &args));
        // The extra options are real in the large command only.
        if !line.iter().any(|word| word == "--pad3") {
            assert_eq!(got, expected, "`{}`", line.join(" "));
        }
    }
}

#[test]
fn large_results_are_read_taken_and_refused_as_small_ones_are() {
    let cmd = Command::new("prog").args((0..50).map(|n| Arg::new(format!("o{n}")).long(format!("o{n}"))));
    let line: Vec<String> = (0..50).rev().flat_map(|n| [format!("--o{n}"), format!("v{n}")]).collect();
    let args: Vec<&str> = line.iter().map(String::as_str).collect();
    let mut matches = run(&cmd, &args).unwrap();
    let ids: Vec<&str> = matches.ids().map(|id| id.as_str()).collect();
    let expected: Vec<String> = (0..50).rev().map(|n| format!("o{n}")).collect();
    assert_eq!(ids, expected, "ids keep the order they were given in");
    for n in 0..50 {
        let id = format!("o{n}");
        assert_eq!(matches.get_one::<String>(&id), Some(&format!("v{n}")));
        assert_eq!(matches.remove_one::<String>(&id), Some(format!("v{n}")));
        assert!(!matches.contains_id(&id), "{id} was taken out");
        assert_eq!(matches.try_contains_id(&id).ok(), Some(false), "{id} is still known");
    }
    assert_eq!(matches.ids().count(), 0);
    assert!(matches.try_get_one::<String>("o50").is_err(), "an id the command lacks is refused");
}

#[test]
fn thousands_of_missing_required_options_are_all_named_once() {
    let cmd = Command::new("prog")
        .args((0..3_000).map(|n| Arg::new(format!("r{n}")).long(format!("r{n}")).required(true)))
        .arg(Arg::new("skip").long("skip").conflicts_with("r1"));
    let err = run(&cmd, &["--skip", "x"]).unwrap_err();
    let text = err.to_string();
    for n in [0, 2, 1_500, 2_999] {
        assert_eq!(text.matches(&format!("  --r{n} <r{n}>\n")).count(), 1, "--r{n} is named once");
    }
    assert!(!text.contains("  --r1 <r1>\n"), "a conflict with a given option waives the requirement");
}
