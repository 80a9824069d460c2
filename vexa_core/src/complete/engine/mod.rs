//! The candidates at the cursor, computed by the program itself when the
//! user presses TAB: the words a command defines, and those its completers
//! compute at run time.
//!
//! [`CompleteEnv`](super::CompleteEnv) connects it to the shells; [`complete`]
//! asks it directly (as a test of an application's completion does).

mod offer;
mod path;
mod walk;

use std::ffi::OsString;
use std::path::Path;

use super::model::Tree;
use crate::builder::Command;

pub use super::candidate::CompletionCandidate;
pub use super::custom::{ArgValueCandidates, ArgValueCompleter, SubcommandCandidates, ValueCandidates, ValueCompleter};
pub(crate) use offer::{offer, Offer, ShellValues};
pub use path::PathCompleter;

/// The candidates for word `arg_index` of `args` (the program's name first)
/// as a command line of `cmd`; paths, which a shell completes by itself, are
/// listed from `current_dir` (else the process's current directory).
///
/// ```
/// use vexa::complete::engine::{complete, ArgValueCandidates, CompletionCandidate};
/// use vexa::{Arg, Command};
///
/// let branches = || vec![CompletionCandidate::new("main"), CompletionCandidate::new("next")];
/// let mut cmd = Command::new("prog").arg(Arg::new("branch").long("branch").add(ArgValueCandidates::new(branches)));
/// let found = complete(&mut cmd, ["prog", "--branch", "m"].map(Into::into).to_vec(), 2, None);
/// assert_eq!(found, [CompletionCandidate::new("main")]);
/// ```
pub fn complete(cmd: &mut Command, args: Vec<OsString>, arg_index: usize, current_dir: Option<&Path>) -> Vec<CompletionCandidate> {
    let offer = offer_at(cmd, &args, arg_index);
    let mut candidates: Vec<CompletionCandidate> = offer.candidates;
    let paths = match offer.shell {
        Some(ShellValues::Files) => PathCompleter::any(),
        Some(ShellValues::Dirs) => PathCompleter::dir(),
        _ => return prefixed(candidates, &offer.prefix),
    };
    let paths = match current_dir {
        Some(dir) => paths.current_dir(dir),
        None => paths,
    };
    candidates.extend(ValueCompleter::complete(&paths, &offer.current));
    prefixed(candidates, &offer.prefix)
}

/// The offer at word `index` of `args` (the program's name first; a
/// missing word is an empty one).
pub(crate) fn offer_at(cmd: &mut Command, args: &[OsString], index: usize) -> Offer {
    cmd.build();
    let tree = Tree::new(cmd, cmd.get_name().to_owned());
    let before = args.get(1..index.min(args.len())).unwrap_or_default();
    let current = args.get(index).cloned().unwrap_or_default();
    offer(&tree, before, &current)
}

fn prefixed(candidates: Vec<CompletionCandidate>, prefix: &std::ffi::OsStr) -> Vec<CompletionCandidate> {
    if prefix.is_empty() {
        return candidates;
    }
    candidates.into_iter().map(|candidate| candidate.add_prefix(prefix)).collect()
}

#[cfg(test)]
mod tests;
