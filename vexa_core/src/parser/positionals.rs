//! The positional arguments of a command: their order, which one the next
//! value goes to, and sharing values out among them.

use std::ffi::OsString;

use crate::builder::{Arg, Command};
use crate::error::messages;
use crate::Error;

use super::pending::{Occurrence, Pending};

/// Positionals sorted by their index; those without one count by where
/// they were defined.
pub(crate) fn ordered(cmd: &Command) -> Vec<&Arg> {
    ordered_positions(cmd).into_iter().map(|at| &cmd.args[at]).collect()
}

pub(crate) fn ordered_positions(cmd: &Command) -> Vec<usize> {
    let mut positionals: Vec<(usize, usize)> = cmd
        .args
        .iter()
        .enumerate()
        .filter(|(_, arg)| arg.is_positional())
        .enumerate()
        .map(|(nth, (at, arg))| (arg.get_index().unwrap_or(nth + 1), at))
        .collect();
    positionals.sort_by_key(|(index, _)| *index);
    positionals.into_iter().map(|(_, at)| at).collect()
}

/// The positional slots of a command, filled in order.
pub(crate) struct Slots {
    /// Positionals taking values before `--` (argument positions).
    regular: Vec<usize>,
    /// Positionals taking only what follows `--`.
    last: Vec<usize>,
    /// Positionals whose values their terminator ended.
    closed: Vec<usize>,
}

/// A word given to a positional: its values (several with a delimiter) and position.
type Word = (Vec<OsString>, usize);

/// The words of a positional's occurrence; values of one word share its position.
fn words(occurrence: &Occurrence) -> Vec<Word> {
    let mut words: Vec<Word> = Vec::new();
    for (value, &index) in occurrence.values.iter().zip(&occurrence.indices) {
        match words.last_mut() {
            Some((values, last)) if *last == index => values.push(value.clone()),
            _ => words.push((vec![value.clone()], index)),
        }
    }
    words
}

/// How many words a positional has taken; `num_args` counts words.
fn count(pending: &Pending, arg: usize) -> usize {
    let starts_of_words = |occurrence: &Occurrence| {
        let indices = &occurrence.indices;
        indices.iter().enumerate().filter(|&(at, index)| at == 0 || indices[at - 1] != *index).count()
    };
    pending.of(arg).iter().map(starts_of_words).sum()
}

impl Slots {
    pub(crate) fn new(cmd: &Command) -> Self {
        let (last, regular) = ordered_positions(cmd).into_iter().partition(|&at| cmd.args[at].is_last_set());
        Slots { regular, last, closed: Vec::new() }
    }

    /// The positional the next value goes to: the first one not yet full;
    /// after `--`, a `last` positional if there is one.
    pub(crate) fn next(&self, cmd: &Command, pending: &Pending, escaped: bool) -> Option<usize> {
        let slots = if escaped && !self.last.is_empty() { &self.last } else { &self.regular };
        slots
            .iter()
            .copied()
            .find(|&at| !self.closed.contains(&at) && count(pending, at) < cmd.args[at].value_range().max_values())
    }

    /// Ends the values of a positional: the next value goes to the one after it.
    pub(crate) fn close(&mut self, at: usize) {
        self.closed.push(at);
    }

    /// Shares the values of the regular positionals out again so that each
    /// later required positional gets its minimum: `<FILES>... <DEST>` leaves
    /// the final value to `DEST`. Then checks each positional's count.
    pub(crate) fn settle(&self, cmd: &Command, pending: &mut Pending) -> Result<(), Error> {
        // A terminator has said where values end; they stay where they went.
        if self.closed.is_empty() {
            self.share_out(cmd, pending)?;
        }
        for &at in self.regular.iter().chain(&self.last) {
            let got = count(pending, at);
            let range = cmd.args[at].value_range();
            if got > 0 && got < range.min_values() {
                return Err(messages::wrong_value_count(cmd, &cmd.args[at], range, got));
            }
        }
        Ok(())
    }

    /// Shares the words of the regular positionals out so that each later
    /// required positional gets its minimum.
    fn share_out(&self, cmd: &Command, pending: &mut Pending) -> Result<(), Error> {
        let all: Vec<Word> = self.regular.iter().flat_map(|&at| pending.of(at)).flat_map(words).collect();
        let mut remaining = all.len();
        let mut taken = all.into_iter();
        for (nth, &at) in self.regular.iter().enumerate() {
            let range = cmd.args[at].value_range();
            let reserve: usize = self.regular[nth + 1..]
                .iter()
                .filter(|&&later| cmd.args[later].is_required_set())
                .map(|&later| cmd.args[later].value_range().min_values())
                .sum();
            let floor = if cmd.args[at].is_required_set() { range.min_values().min(remaining) } else { 0 };
            let take = remaining.saturating_sub(reserve).max(floor).min(range.max_values());
            remaining -= take;
            let mut occurrence = Occurrence::default();
            for (values, index) in taken.by_ref().take(take) {
                occurrence.indices.extend(std::iter::repeat(index).take(values.len()));
                occurrence.values.extend(values);
            }
            let occurrence = (take > 0).then_some(occurrence);
            pending.set_positional(at, occurrence);
        }
        if let Some((extra, _)) = taken.next() {
            let text: Vec<_> = extra.iter().map(|value| value.to_string_lossy()).collect();
            return Err(messages::unknown_argument(cmd, &text.join(","), &[]));
        }
        Ok(())
    }
}
