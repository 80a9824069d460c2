//! Mistakes in a command's definition are caught when it is first built,
//! in debug builds, with a message that says what to change.
#![cfg(debug_assertions)]

use std::panic::{catch_unwind, AssertUnwindSafe};

use vexa::{Arg, ArgAction, ArgGroup, Command};

fn panic_message(cmd: Command) -> Option<String> {
    let result = catch_unwind(AssertUnwindSafe(move || {
        let _ = cmd.try_get_matches_from(["p"]);
    }));
    payload_text(result.err()?)
}

fn payload_text(payload: Box<dyn std::any::Any + Send>) -> Option<String> {
    payload
        .downcast_ref::<String>()
        .cloned()
        .or_else(|| payload.downcast_ref::<&str>().map(|s| (*s).to_owned()))
}

#[test]
fn definition_mistakes_are_reported_on_first_build() {
    let cases: Vec<(Command, &str)> = vec![
        (
            Command::new("p").arg(Arg::new("a").long("same")).arg(Arg::new("b").long("same")),
            "Command p: the long name '--same' of argument 'b' is already in use",
        ),
        (
            Command::new("p").arg(Arg::new("a").short('x')).arg(Arg::new("b").long("b").short_alias('x')),
            "Command p: the short name '-x' of argument 'b' is already in use",
        ),
        (
            Command::new("p").arg(Arg::new("a")).arg(Arg::new("a").long("a")),
            "Command p: argument and group ids must be unique, but 'a' is used more than once",
        ),
        (
            Command::new("p").arg(Arg::new("opt")).arg(Arg::new("req").required(true)),
            "Command p: required positional 'req' comes after the optional positional 'opt'",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("a")).group(ArgGroup::new("g").args(["a", "ghost"])),
            "Command p: group 'g' names 'ghost', which is not an argument or group of this command",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("a").conflicts_with("ghost")),
            "Command p: argument 'a' refers to 'ghost', which is not an argument or group of this command",
        ),
        (
            Command::new("p").arg(Arg::new("f").long("f").action(ArgAction::SetTrue).num_args(1)),
            "Command p: argument 'f' takes values (num_args(1)) but its action SetTrue takes none",
        ),
        (
            Command::new("p").arg(Arg::new("rest").num_args(1..).trailing_var_arg(true)).arg(Arg::new("after")),
            "Command p: positional 'rest' has trailing_var_arg(true) but is not the last positional",
        ),
        (
            Command::new("p").arg(Arg::new("n").long("n").value_parser(vexa::value_parser!(u8)).default_value("many")),
            "Command p: argument 'n' has the default value \"many\", which its value parser rejects",
        ),
        (
            Command::new("p").subcommand(Command::new("a")).subcommand(Command::new("b").alias("a")),
            "Command p: the subcommand name or alias 'a' is used more than once",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("--a")),
            "Command p: argument 'a': give the long name '--a' without leading dashes",
        ),
        (
            Command::new("p").arg(Arg::new("v").short('v').action(ArgAction::Count).value_parser(vexa::value_parser!(bool))),
            "Command p: argument 'v' has the action ArgAction::Count, which stores \"1\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(Arg::new("n").long("n").action(ArgAction::SetTrue).value_parser(vexa::value_parser!(u8))),
            "Command p: argument 'n' has the action ArgAction::SetTrue, which stores \"true\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(Arg::new("n").long("n").action(ArgAction::SetFalse).value_parser(vexa::value_parser!(i64))),
            "Command p: argument 'n' has the action ArgAction::SetFalse, which stores \"false\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(
                Arg::new("n").long("n").action(ArgAction::SetTrue).value_parser(vexa::value_parser!(u8)).default_missing_value("1"),
            ),
            "Command p: argument 'n' has the action ArgAction::SetTrue, which stores \"false\", but its value parser cannot hold it",
        ),
    ];
    let previous = std::panic::take_hook();
    std::panic::set_hook(Box::new(|_| {}));
    let results: Vec<(Option<String>, &str)> = cases.into_iter().map(|(cmd, expected)| (panic_message(cmd), expected)).collect();
    std::panic::set_hook(previous);
    for (message, expected) in results {
        let message = message.unwrap_or_else(|| panic!("no panic; expected: {expected}"));
        assert!(message.starts_with(expected), "expected: {expected}\n     got: {message}");
    }
}

#[test]
fn sound_definitions_pass() {
    let cmd = Command::new("p")
        .arg(Arg::new("req").required(true))
        .arg(Arg::new("opt"))
        .arg(Arg::new("rest").num_args(1..).last(true))
        .arg(Arg::new("x").long("x").conflicts_with("g"))
        .arg(Arg::new("v").short('v').action(ArgAction::Count).value_parser(vexa::value_parser!(u64)))
        .arg(Arg::new("q").short('q').action(ArgAction::SetTrue).value_parser(vexa::builder::FalseyValueParser::new()))
        .arg(Arg::new("on").long("on").action(ArgAction::SetTrue).value_parser(vexa::value_parser!(u8)))
        .mut_arg("on", |on| on.default_missing_value("1").default_value("0"))
        .group(ArgGroup::new("g").arg("req"));
    cmd.debug_assert();
}

#[test]
#[allow(clippy::reversed_empty_ranges)] // the empty ranges are the point
fn empty_value_count_ranges_are_reported_where_they_are_given() {
    let previous = std::panic::take_hook();
    std::panic::set_hook(Box::new(|_| {}));
    let message = |make: fn() -> Arg| payload_text(catch_unwind(make).err()?);
    let results = [
        (message(|| Arg::new("a").num_args(2..2)), "num_args: the range 2..2 holds no count"),
        (message(|| Arg::new("a").num_args(3..=1)), "num_args: the range 3..=1 holds no count"),
        (message(|| Arg::new("a").num_args(..0)), "num_args: the range ..0 holds no count"),
    ];
    std::panic::set_hook(previous);
    for (message, expected) in results {
        let message = message.unwrap_or_else(|| panic!("no panic; expected: {expected}"));
        assert!(message.starts_with(expected), "expected: {expected}\n     got: {message}");
    }
}
