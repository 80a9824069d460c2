//! The positional slots of a command: which positional the next value goes
//! to, and sharing values out among them.

use std::ffi::OsString;

use crate::model::Command;
use crate::sort::sorted_by_key;
use crate::command_error::messages;
use crate::few::Few;
use crate::error::Error;

use super::pending::{Occurrence, Pending};

/// The positional slots of a command, filled in order.
pub(crate) struct Slots {
    /// The positionals in order (argument positions): first those taking
    /// values before `--`, then from `first_last` on those taking only what
    /// follows it.
    /// Most commands have one positional, kept without a list.
    order: Few<usize>,
    first_last: usize,
    /// Positionals whose values their terminator ended.
    closed: Vec<usize>,
}

/// A word given to a positional: its values (several with a delimiter) and position.
type Word = (Vec<OsString>, usize);

/// The words of a positional's occurrence; values of one word share its position.
fn into_words(occurrence: Occurrence) -> Vec<Word> {
    let mut words: Vec<Word> = Vec::new();
    for (value, index) in occurrence.values.into_iter().zip(occurrence.indices) {
        match words.last_mut() {
            Some((values, last)) if *last == index => values.push(value),
            _ => words.push((vec![value], index)),
        }
    }
    words
}

impl Slots {
    pub(crate) fn new(cmd: &Command) -> Self {
        if !cmd.args.iter().any(|arg| arg.is_positional()) {
            return Slots { order: Few::default(), first_last: 0, closed: Vec::new() };
        }
        let mut order: Few<usize> = Few::default();
        for (at, arg) in cmd.args.iter().enumerate() {
            if arg.is_positional() {
                order.push(at);
            }
        }
        // Each positional is at its index (counted from 1) unless one says otherwise.
        let at_own_index = |(nth, &at): (usize, &usize)| cmd.args[at].get_index().is_none_or(|index| index == nth + 1);
        if !order.iter().enumerate().all(at_own_index) {
            order = cmd.positionals_in_order().into();
        }
        if order.iter().any(|&at| cmd.args[at].is_last_set()) {
            // The `last` ones after the others, each kind in its order.
            order = sorted_by_key(&order, |&at| usize::from(cmd.args[at].is_last_set())).into();
        }
        let first_last = order.iter().position(|&at| cmd.args[at].is_last_set()).unwrap_or(order.len());
        Slots { order, first_last, closed: Vec::new() }
    }

    /// Positionals taking values before `--`.
    fn regular(&self) -> &[usize] {
        &self.order[..self.first_last]
    }

    /// Positionals taking only what follows `--`.
    fn last(&self) -> &[usize] {
        &self.order[self.first_last..]
    }

    /// The positional the next value goes to: the first one not yet full;
    /// after `--`, a `last` positional if there is one.
    pub(crate) fn next(&self, cmd: &Command, pending: &Pending, escaped: bool) -> Option<usize> {
        let slots = if escaped && !self.last().is_empty() { self.last() } else { self.regular() };
        let open = |at: usize| pending.words(at) < cmd.args[at].value_range().max_values() && !self.closed.contains(&at);
        slots.iter().copied().find(|&at| open(at))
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
        if self.closed.is_empty() && !self.is_settled(pending, self.shares(cmd, pending)) {
            let shares: Vec<usize> = self.shares(cmd, pending).collect();
            self.share_out(cmd, pending, &shares)?;
        }
        for &at in &self.order {
            let got = pending.words(at);
            let range = cmd.args[at].value_range();
            if got > 0 && got < range.min_values() {
                return Err(messages::wrong_value_count(cmd, &cmd.args[at], range, got));
            }
        }
        Ok(())
    }

    /// How many of the words given to the regular positionals each one
    /// takes, first to last, leaving each later required one its minimum.
    fn shares<'s>(&'s self, cmd: &'s Command, pending: &Pending) -> impl Iterator<Item = usize> + 's {
        let mut remaining: usize = self.regular().iter().map(|&at| pending.words(at)).sum();
        let mut reserve: usize = self
            .regular()
            .iter()
            .filter(|&&at| cmd.args[at].is_required_set())
            .map(|&at| cmd.args[at].value_range().min_values())
            .sum();
        self.regular().iter().map(move |&at| {
            let arg = &cmd.args[at];
            let range = arg.value_range();
            if arg.is_required_set() {
                reserve -= range.min_values();
            }
            let floor = if arg.is_required_set() { range.min_values().min(remaining) } else { 0 };
            let take = remaining.saturating_sub(reserve).max(floor).min(range.max_values());
            remaining -= take;
            take
        })
    }

    /// Whether each regular positional already holds exactly its share, in
    /// one occurrence of its own, as sharing out would leave it.
    fn is_settled(&self, pending: &Pending, mut shares: impl Iterator<Item = usize>) -> bool {
        self.regular().iter().zip(&mut shares).all(|(&at, share)| match pending.of(at) {
            [] => share == 0,
            [only] => !only.from_parent && share > 0 && pending.words(at) == share,
            _ => false,
        })
    }

    /// Gives each regular positional its share of the words, in order; a
    /// word left over is an error.
    fn share_out(&self, cmd: &Command, pending: &mut Pending, shares: &[usize]) -> Result<(), Error> {
        // Plain loops over one list of the words: this runs only when the
        // words are not where they belong, and an adapter chain over the
        // occurrences was the largest piece of standard code in the parser.
        let mut words: Vec<Word> = Vec::new();
        for &at in self.regular() {
            for occurrence in pending.take(at) {
                words.append(&mut into_words(occurrence));
            }
        }
        let mut taken = words.into_iter();
        for (&at, &take) in self.regular().iter().zip(shares) {
            let mut occurrence = Occurrence::default();
            for _ in 0..take {
                let Some((values, index)) = taken.next() else { break };
                occurrence.indices.extend(std::iter::repeat_n(index, values.len()));
                occurrence.values.extend(values);
            }
            pending.set_positional(at, (take > 0).then_some(occurrence));
        }
        if let Some((extra, _)) = taken.next() {
            // Joined by hand: a `join` of the texts would link a copy of the
            // standard joining code for this one error.
            let mut text = String::new();
            for (i, value) in extra.iter().enumerate() {
                if i > 0 {
                    text.push(',');
                }
                text.push_str(&value.to_string_lossy());
            }
            return Err(messages::unknown_argument(cmd, &text, &[]));
        }
        Ok(())
    }
}
