//! Helpers shared by the integration tests: run a command line and describe
//! the outcome as one line of text, so that tables of cases stay short.

#![allow(dead_code)]

use vexa::{ArgMatches, Command, Error, ValueSource};

/// Parses `args` (without the program name) with `cmd`; the program is
/// called by the command's name.
pub fn run(cmd: &Command, args: &[&str]) -> Result<ArgMatches, Error> {
    let argv = std::iter::once(cmd.get_name()).chain(args.iter().copied());
    cmd.clone().try_get_matches_from(argv)
}

/// The values of every id, in the order seen: `name=x files=a,b port=80@default`,
/// then `| sub: ...` for the subcommand.
pub fn dump(matches: &ArgMatches) -> String {
    let mut parts: Vec<String> = Vec::new();
    for id in matches.ids() {
        let raw: Vec<String> = matches
            .get_raw(id.as_str())
            .map(|values| values.map(|v| v.to_string_lossy().into_owned()).collect())
            .unwrap_or_default();
        let source = match matches.value_source(id.as_str()) {
            Some(ValueSource::DefaultValue) => "@default",
            Some(ValueSource::EnvVariable) => "@env",
            _ => "",
        };
        parts.push(format!("{id}={}{source}", raw.join(",")));
    }
    let mut out = parts.join(" ");
    if let Some((name, sub)) = matches.subcommand() {
        out.push_str(&format!(" | {name}: {}", dump(sub)));
    }
    out.trim().to_owned()
}

/// The first paragraph of an error's message, without the `error: ` label.
pub fn headline(err: &Error) -> String {
    let text = err.to_string();
    let first = text.split("\n\n").next().unwrap_or_default();
    first.strip_prefix("error: ").unwrap_or(first).to_owned()
}

/// `dump` of the matches, or `Kind: headline` of the error.
pub fn outcome(cmd: &Command, args: &[&str]) -> String {
    match run(cmd, args) {
        Ok(matches) => dump(&matches),
        Err(err) => format!("{:?}: {}", err.kind(), headline(&err)),
    }
}

/// Checks a table of command lines against their expected outcomes,
/// reporting every mismatch at once.
pub fn check_table(cmd: &Command, cases: &[(&str, &str)]) {
    let mut failures = Vec::new();
    for (line, expected) in cases {
        let args: Vec<&str> = line.split_whitespace().collect();
        let got = outcome(cmd, &args);
        if got != *expected {
            failures.push(format!("  `{line}`\n    expected: {expected}\n    got:      {got}"));
        }
    }
    assert!(failures.is_empty(), "{} of {} cases failed:\n{}", failures.len(), cases.len(), failures.join("\n"));
}
