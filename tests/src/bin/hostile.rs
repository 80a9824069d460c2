//! A program whose names and help texts try to break out of every quoting:
//! `hostile completions SHELL` prints its completion script, `hostile man`
//! its man page and `hostile markdown` its reference. The shell tests load
//! them and check that nothing ran and every text came through as written;
//! it also has an option of each hint the shells complete from the system.

use std::io;

use vexa::builder::PossibleValue;
use vexa::complete::Shell;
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
        .subcommand(Command::new("it's").about(HOSTILE).visible_alias("x$(touch PWNED)"))
        .subcommand(Command::new("run").about("'quoted' start").arg(Arg::new("target").value_parser(["x;y", "{{fn}}"])))
}

fn main() {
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
