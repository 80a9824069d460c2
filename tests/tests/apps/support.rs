//! Runs an application's command lines: words split as a shell would (single
//! quotes keep spaces), errors cut to the lines a user reads first.

use std::fmt::Debug;
use std::sync::{Mutex, MutexGuard};
use vexa::Parser;

/// Splits a command line into words; `'...'` quotes a word with spaces.
pub fn words(line: &str) -> Vec<String> {
    let mut out = Vec::new();
    let mut word: Option<String> = None;
    let mut quoted = false;
    for c in line.chars() {
        match c {
            '\'' => {
                quoted = !quoted;
                word.get_or_insert_with(String::new);
            }
            c if c.is_whitespace() && !quoted => out.extend(word.take()),
            c => word.get_or_insert_with(String::new).push(c),
        }
    }
    out.extend(word);
    out
}

/// Parses `line` as the arguments of `bin`.
pub fn parse<T: Parser>(bin: &str, line: &str) -> Result<T, vexa::Error> {
    T::try_parse_from(std::iter::once(bin.to_owned()).chain(words(line)))
}

/// The error's message up to its first blank line (the message and any
/// lines listing what was missing; tips and usage come after).
pub fn error_head(err: &vexa::Error) -> String {
    err.to_string().split("\n\n").next().unwrap_or_default().to_owned()
}

/// The error's lines that start with `tip:` (indented as printed).
pub fn tips(err: &vexa::Error) -> Vec<String> {
    err.to_string().lines().filter(|l| l.trim_start().starts_with("tip:")).map(str::to_owned).collect()
}

/// Every line parses to the value given beside it.
#[track_caller]
pub fn check_parses<T: Parser + Debug + PartialEq>(bin: &str, cases: Vec<(&str, T)>) {
    for (line, expected) in cases {
        match parse::<T>(bin, line) {
            Ok(got) => assert_eq!(got, expected, "`{bin} {line}`"),
            Err(err) => panic!("`{bin} {line}` failed:\n{err}"),
        }
    }
}

/// Every line is refused with the message given beside it.
#[track_caller]
pub fn check_errors<T: Parser + Debug>(bin: &str, cases: &[(&str, &str)]) {
    for (line, expected) in cases {
        match parse::<T>(bin, line) {
            Ok(got) => panic!("`{bin} {line}` parsed to {got:?}"),
            Err(err) => assert_eq!(error_head(&err), *expected, "`{bin} {line}`\n{err}"),
        }
    }
}

/// Held by a test while it sets or relies on environment variables, so that
/// tests running at the same time see the environment each of them made.
pub fn env_lock() -> MutexGuard<'static, ()> {
    static LOCK: Mutex<()> = Mutex::new(());
    LOCK.lock().unwrap_or_else(|poisoned| poisoned.into_inner())
}
