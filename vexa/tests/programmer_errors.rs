//! Mistakes in a command's definition are caught when it is first built, in
//! debug builds, and by `Command::debug_assert` in any build, with a message
//! that says what to change.

use std::panic::{catch_unwind, AssertUnwindSafe};
use std::path::Path;
use std::process::Command as Process;

use vexa::builder::{BoolishValueParser, FalseyValueParser};
use vexa::{value_parser, Arg, ArgAction, ArgGroup, Command};

include!("definitions/mistakes.rs");

fn panic_message(f: impl FnOnce()) -> Option<String> {
    payload_text(catch_unwind(AssertUnwindSafe(f)).err()?)
}
fn payload_text(payload: Box<dyn std::any::Any + Send>) -> Option<String> {
    payload
        .downcast_ref::<String>()
        .cloned()
        .or_else(|| payload.downcast_ref::<&str>().map(|s| (*s).to_owned()))
}


/// Runs `check` on each mistake, with panic messages silenced; the mismatches.
fn mismatches(check: fn(Command)) -> Vec<String> {
    let previous = std::panic::take_hook();
    std::panic::set_hook(Box::new(|_| {}));
    let results: Vec<(Option<String>, &str)> =
        definition_mistakes().into_iter().map(|(cmd, expected)| (panic_message(|| check(cmd)), expected)).collect();
    std::panic::set_hook(previous);
    results
        .into_iter()
        .filter(|(message, expected)| !message.as_deref().is_some_and(|message| message.starts_with(expected)))
        .map(|(message, expected)| format!("expected: {expected}\n     got: {message:?}"))
        .collect()
}

#[test]
#[cfg(debug_assertions)]
fn definition_mistakes_are_reported_on_first_build() {
    let failures = mismatches(|mut cmd| cmd.build());
    assert!(failures.is_empty(), "{}", failures.join("\n"));
    let failures = mismatches(|cmd| drop(cmd.try_get_matches_from(["p"])));
    // Parsing builds the subcommands it reaches, so a mistake in one it does not reach waits.
    let waiting = definition_mistakes().iter().filter(|(_, expected)| expected.contains("Command s:")).count();
    assert!(waiting > 0 && failures.len() == waiting, "{}", failures.join("\n"));
    assert!(failures.iter().all(|failure| failure.contains("Command s:")), "{}", failures.join("\n"));
}

#[test]
fn debug_assert_reports_definition_mistakes_in_every_build() {
    let failures = mismatches(Command::debug_assert);
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

#[test]
fn sound_definitions_pass() {
    let cmd = sound_definition();
    cmd.clone().debug_assert();
    let matches = cmd.try_get_matches_from(["p", "r", "---disable-inotify", "--color"]).unwrap();
    assert!(matches.get_flag("polling"));
    assert!(matches.get_flag("color"));
}

/// The runtime and a program calling `debug_assert` on the same table, built
/// by the compiler without debug assertions, as an application's release build is.
#[test]
fn debug_assert_checks_in_a_release_build() {
    let repo = Path::new(env!("CARGO_MANIFEST_DIR")).parent().unwrap();
    let out = Path::new(env!("CARGO_TARGET_TMPDIR")).join("release_checks");
    std::fs::create_dir_all(&out).unwrap();
    let rustc = std::env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let compile = |source: &Path, extra: &[&std::ffi::OsStr]| {
        let status = Process::new(&rustc)
            .args(["--edition", "2021", "-C", "debug-assertions=off", "-C", "opt-level=0", "-L"])
            .arg(&out)
            .args(extra)
            .arg(source)
            .status()
            .unwrap();
        assert!(status.success(), "rustc failed on {}", source.display());
    };
    compile(&repo.join("vexa_core/src/lib.rs"), &["--crate-type".as_ref(), "rlib".as_ref(), "--crate-name".as_ref(), "vexa_core".as_ref(), "--out-dir".as_ref(), out.as_os_str()]);
    let rlib = out.join("libvexa_core.rlib");
    let extern_arg = format!("vexa_core={}", rlib.display());
    let program = repo.join("vexa/tests/definitions/release_checks.rs");
    compile(&program, &["--extern".as_ref(), extern_arg.as_ref(), "-o".as_ref(), out.join("release_checks").as_os_str()]);
    let output = Process::new(out.join("release_checks")).output().unwrap();
    assert!(output.status.success(), "{}", String::from_utf8_lossy(&output.stderr));
    assert_eq!(String::from_utf8_lossy(&output.stdout), "done\n");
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
