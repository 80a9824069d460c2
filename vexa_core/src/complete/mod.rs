//! Shell completion scripts generated from a [`Command`](crate::Command).
//!
//! A program offers its completions with one subcommand:
//!
//! ```
//! use vexa::complete::{generate, Shell};
//! use vexa::{value_parser, Arg, Command};
//!
//! let mut cmd = Command::new("prog")
//!     .subcommand(Command::new("completions").arg(Arg::new("shell").value_parser(value_parser!(Shell))));
//! let matches = cmd.clone().try_get_matches_from(["prog", "completions", "fish"]).unwrap();
//! let (_, sub) = matches.subcommand().unwrap();
//! let shell = *sub.get_one::<Shell>("shell").unwrap();
//!
//! let mut script = Vec::new();
//! generate(shell, &mut cmd, "prog", &mut script);
//! assert!(String::from_utf8(script).unwrap().contains("complete -c 'prog'"));
//! ```
//!
//! or writes them from its build script with [`generate_to`]. Each shell is
//! a [`Generator`]: [`Shell`] chosen at run time, or one of [`shells`].
//!
//! Each script knows the whole command tree: the subcommands (and their
//! aliases) at every level, the options and how many values each takes, the
//! possible values with their help, and the value hints of paths,
//! directories, commands, users and hosts. Every name and help text is
//! written as a quoted literal of the target shell, so nothing a program
//! defines can run as shell code.
//!
//! A program can also answer each TAB itself, with values it computes then
//! (branches, jobs, hosts): [`CompleteEnv`] at the top of `main`, and
//! completers attached with `Arg::add` ([`ArgValueCandidates`],
//! [`ArgValueCompleter`]) or `Command::add` ([`engine::SubcommandCandidates`]).

mod bash;
mod candidate;
mod custom;
mod elvish;
pub mod engine;
pub mod env;
mod fish;
mod generator;
mod model;
mod powershell;
mod shell;
mod zsh;

pub use engine::{ArgValueCandidates, ArgValueCompleter, CompletionCandidate};
pub use env::CompleteEnv;
pub use generator::{generate, generate_to, shells, try_generate, Generator};
pub use shell::Shell;

/// `template` with each `{{name}}` replaced by its text, in one pass (so
/// that a text holding `{{…}}` stays as it is).
fn fill(template: &str, holes: &[(&str, &str)]) -> String {
    let mut out = String::with_capacity(template.len());
    let mut rest = template;
    while let Some(open) = rest.find("{{") {
        out.push_str(&rest[..open]);
        let after = &rest[open + 2..];
        let hole = after.find("}}").and_then(|close| holes.iter().find(|(name, _)| *name == &after[..close]));
        match hole {
            Some((name, text)) => {
                out.push_str(text);
                rest = &after[name.len() + 2..];
            }
            None => {
                out.push_str("{{");
                rest = after;
            }
        }
    }
    out.push_str(rest);
    out
}

/// A name made of letters, digits and `_` only, for the functions and
/// variables a script defines for `bin`.
fn identifier(bin: &str) -> String {
    bin.chars().map(|c| if c.is_ascii_alphanumeric() { c } else { '_' }).collect()
}

/// `text` on one line without control characters, for a comment.
fn comment_text(text: &str) -> String {
    text.chars().map(|c| if c.is_control() { ' ' } else { c }).collect()
}
