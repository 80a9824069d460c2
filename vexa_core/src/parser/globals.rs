//! Global arguments: what a parent gave is seen by its subcommand, and what
//! the subcommand gave is seen by the parent.

use crate::model::{Command, Id};
use crate::few::Few;
use crate::matches::ArgMatches;

use super::pending::{Occurrence, Pending};

/// The occurrences of one global argument given to a parent.
pub(crate) struct ParentOccurrences {
    id: Id,
    occurrences: Few<Occurrence>,
}

/// The global arguments given to `cmd` so far, to hand to its subcommand.
pub(crate) fn collect(cmd: &Command, pending: &Pending) -> Vec<ParentOccurrences> {
    // A loop, not a collect of adapters: the same work in a third of the code.
    let mut given = Vec::new();
    for (at, arg) in cmd.args.iter().enumerate() {
        if arg.is_global_set() && pending.is_present(at) {
            given.push(ParentOccurrences { id: arg.id.clone(), occurrences: pending.cloned(at) });
        }
    }
    given
}

/// The positions of the global arguments not given on this command's part of
/// the command line, which an exclusive argument does not exclude; none
/// when no argument is exclusive.
pub(crate) fn not_given_here(cmd: &Command, pending: &Pending) -> Vec<usize> {
    if !cmd.args.iter().any(|arg| arg.is_exclusive_set()) {
        return Vec::new();
    }
    let mut positions = Vec::new();
    for (at, arg) in cmd.args.iter().enumerate() {
        if arg.is_global_set() && !pending.is_given_here(at) {
            positions.push(at);
        }
    }
    positions
}

/// Starts a subcommand's occurrences with what its parents gave.
pub(crate) fn seed(cmd: &Command, pending: &mut Pending, given: Vec<ParentOccurrences>) {
    for ParentOccurrences { id, occurrences } in given {
        if let Some(at) = cmd.position_of_id(id.as_str()) {
            pending.add_from_parent(at, occurrences);
        }
    }
}

/// Gives the parent the values the subcommand settled on for global
/// arguments the user gave (the subcommand's include the parent's own).
pub(crate) fn lift(cmd: &Command, matches: &mut ArgMatches, sub: &ArgMatches) {
    for arg in cmd.args.iter().filter(|arg| arg.is_global_set()) {
        if let Some(matched) = sub.find(arg.id.as_str()).filter(|matched| matched.source.is_explicit()) {
            matches.insert(arg.id.clone(), matched.clone());
        }
    }
}
