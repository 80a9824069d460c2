//! A program whose names and help texts try to break out of every quoting:
//! `hostile completions SHELL` prints its completion script, `hostile man`
//! its man page and `hostile markdown` its reference. The shell tests load
//! them and check that nothing ran and every text came through as written;
//! it also has an option of each hint the shells complete from the system.
//! Run-time completion (`COMPLETE=SHELL hostile`) offers the same texts,
//! words that are not UTF-8 and a completer that panics.

use std::io;

use vexa::builder::PossibleValue;
use std::ffi::OsString;

use vexa::complete::engine::SubcommandCandidates;
use vexa::complete::{ArgValueCandidates, ArgValueCompleter, CompleteEnv, CompletionCandidate, Shell};
use vexa::{Arg, ArgAction, Command, ValueHint};

/// Shell code in every form the five shells know, and roff and Markdown markup.
const HOSTILE: &str = "$(touch PWNED) `touch PWNED` ; touch PWNED ' \" \\ {{fn}} ) } ] & | <b> *x* \u{2019}";

fn command() -> Command {
    Command::new("hostile")
        .version("1.0")
        .author("A. Author <a@example.com>")
        .about(format!("Tries everything: {HOSTILE}"))
        .long_about(format!(".TH injected\n'br also a request\n\\fBnot bold\\fR and -- dashes\n\n{HOSTILE}"))
        .arg(
            Arg::new("mode")
                .long("mode")
                .help(HOSTILE)
                .value_parser([
                    PossibleValue::new("it's").help(HOSTILE),
                    PossibleValue::new("$(touch PWNED)"),
                    PossibleValue::new("a b"),
                    PossibleValue::new("back\\slash"),
                ]),
        )
        .arg(Arg::new("user").long("user").value_hint(ValueHint::Username))
        .arg(Arg::new("host").long("host").value_hint(ValueHint::Hostname))
        .arg(Arg::new("cmd").long("cmd").value_hint(ValueHint::CommandName))
        .arg(Arg::new("eq").long("eq").require_equals(true).value_parser(["one", "two"]))
        .arg(Arg::new("flag").short('f').long("fl'ag").action(ArgAction::SetTrue).help(".starts with a dot"))
        .arg(Arg::new("dyn").long("dyn").action(ArgAction::Append).add(ArgValueCandidates::new(hostile_values)))
        .arg(Arg::new("echo").long("echo").add(ArgValueCompleter::new(|typed: &std::ffi::OsStr| vec![CompletionCandidate::new(typed)])))
        .arg(Arg::new("boom").long("boom").add(ArgValueCandidates::new(|| -> Vec<CompletionCandidate> { panic!("{HOSTILE}") })))
        .add(SubcommandCandidates::new(|| vec![CompletionCandidate::new("`touch PWNED`").help(Some(HOSTILE.into()))]))
        .subcommand(Command::new("it's").about(HOSTILE).visible_alias("x$(touch PWNED)"))
        .subcommand(Command::new("run").about("'quoted' start").arg(Arg::new("target").value_parser(["x;y", "{{fn}}"])))
}

/// The run-time values: shell code, quotes, spaces, a line break (which no
/// shell can take as one candidate), bytes that are not UTF-8.
fn hostile_values() -> Vec<CompletionCandidate> {
    let mut values: Vec<CompletionCandidate> = ["$(touch PWNED)", "`touch PWNED`", "it's \"q\"", "a b", "two\nlines", "back\\slash", "colon:x"]
        .into_iter()
        .map(|value| CompletionCandidate::new(value).help(Some(HOSTILE.into())))
        .collect();
    values.push(CompletionCandidate::new(not_utf8()));
    values
}

#[cfg(unix)]
fn not_utf8() -> OsString {
    std::os::unix::ffi::OsStringExt::from_vec(b"caf\xe9".to_vec())
}

#[cfg(not(unix))]
fn not_utf8() -> OsString {
    OsString::from("caf\u{e9}")
}

fn main() {
    CompleteEnv::with_factory(command).complete();
    let mut args = std::env::args().skip(1);
    let mut out = io::stdout();
    let written = match (args.next().as_deref(), args.next()) {
        (Some("completions"), Some(shell)) => match shell.parse::<Shell>() {
            Ok(shell) => vexa::complete::try_generate(shell, &mut command(), "hostile", &mut out),
            Err(err) => Err(io::Error::new(io::ErrorKind::InvalidInput, err)),
        },
        (Some("man"), None) => vexa::man::generate(&mut command(), &mut out),
        (Some("markdown"), None) => vexa::markdown::generate(&mut command(), &mut out),
        _ => Err(io::Error::new(io::ErrorKind::InvalidInput, "usage: hostile completions SHELL | man | markdown")),
    };
    if let Err(err) = written {
        eprintln!("hostile: {err}");
        std::process::exit(2);
    }
}
