//! The positional arguments of a command, in the order they take values.

use crate::builder::{Arg, Command};

/// Positionals sorted by their index; those without one count by where
/// they were defined.
pub(crate) fn ordered(cmd: &Command) -> Vec<&Arg> {
    let mut positionals: Vec<(usize, &Arg)> = cmd
        .get_positionals()
        .enumerate()
        .map(|(at, arg)| (arg.get_index().unwrap_or(at + 1), arg))
        .collect();
    positionals.sort_by_key(|(index, _)| *index);
    positionals.into_iter().map(|(_, arg)| arg).collect()
}
