//! `Pending`: the raw occurrences of each argument, gathered while reading words.

use std::ffi::{OsStr, OsString};

use crate::model::{Arg, Command};
use crate::command_error::messages;
use crate::few::Few;
use crate::output::arg_display;
use crate::error::Error;

/// One occurrence of an argument on the command line.
#[derive(Clone, Debug, Default)]
pub(crate) struct Occurrence {
    pub(crate) values: Few<OsString>,
    /// Command-line positions: of the flag when it has no values, else of each value.
    pub(crate) indices: Few<usize>,
    /// Given to a parent command, for a global argument.
    pub(crate) from_parent: bool,
}

impl Occurrence {
    /// Leaves out the values `valid` refuses, with their positions (the
    /// positions pair with the values whenever there are values).
    fn keep_valid(&mut self, valid: impl Fn(&OsStr) -> bool) {
        let verdicts: Vec<bool> = self.values.iter().map(|value| valid(value)).collect();
        if verdicts.iter().all(|&ok| ok) {
            return;
        }
        let values = std::mem::take(&mut self.values);
        let indices = std::mem::take(&mut self.indices);
        for ((value, index), ok) in values.into_iter().zip(indices).zip(verdicts) {
            if ok {
                self.values.push(value);
                self.indices.push(index);
            }
        }
    }
}

/// Leaves out of an occurrence of `arg` the values its parser refuses,
/// with their positions: parsing that ignores errors.
pub(crate) fn keep_valid_values(occurrence: &mut Occurrence, cmd: &Command, arg: &Arg) {
    let parser = arg.get_value_parser();
    occurrence.keep_valid(|value| parser.check(cmd, Some(arg), value).is_ok());
}

/// Leaves out of a positional's words the values its parser refuses.
pub(crate) fn keep_valid_words(values: &mut Few<OsString>, cmd: &Command, arg: &Arg) {
    let parser = arg.get_value_parser();
    values.retain(|value| parser.check(cmd, Some(arg), value).is_ok());
}

/// The values of a word: the word itself, or its parts split at the
/// argument's delimiter.
pub(crate) fn split_word(arg: &Arg, word: OsString) -> Few<OsString> {
    match arg.get_value_delimiter() {
        Some(delimiter) if has_delimiter(&word, delimiter) => arg.split_value(&word).into(),
        _ => Few::One(word),
    }
}

/// Whether a word would be split at `delimiter`; a word that is not would
/// be copied whole.
fn has_delimiter(word: &OsStr, delimiter: char) -> bool {
    if delimiter.is_ascii() {
        return word.as_encoded_bytes().contains(&(delimiter as u8));
    }
    word.to_str().is_some_and(|text| text.contains(delimiter))
}

/// The words of an occurrence: values split from one word share its position.
fn word_count(occurrence: &Occurrence) -> usize {
    let indices = occurrence.indices.as_slice();
    indices.iter().enumerate().filter(|&(at, index)| at == 0 || indices[at - 1] != *index).count()
}

/// The end of the list of arguments seen.
const END: usize = usize::MAX;

/// What has been given for one argument.
struct Given {
    occurrences: Few<Occurrence>,
    /// Words taken, over all occurrences; `num_args` counts words.
    words: usize,
    seen: bool,
    /// The argument seen after this one (`END` for none), while it is seen.
    next_seen: usize,
    /// Has an entry in the results being built.
    recorded: bool,
}

impl Default for Given {
    fn default() -> Self {
        Given { occurrences: Few::default(), words: 0, seen: false, next_seen: END, recorded: false }
    }
}

impl Given {
    fn recount(&mut self) {
        self.words = self.occurrences.iter().map(word_count).sum();
    }
}

/// The occurrences of every argument of a command, by argument position.
pub(crate) struct Pending {
    args: Vec<Given>,
    /// The arguments in the order they were first seen, linked through
    /// `Given::next_seen` from the first to the last (`END` when none).
    seen_head: usize,
    seen_tail: usize,
    /// Whether any argument overrides another: else giving one clears nothing.
    overrides: bool,
}

impl Pending {
    pub(crate) fn new(cmd: &Command) -> Self {
        let overrides = cmd.args.iter().any(|arg| !arg.ext().overrides.is_empty());
        let mut args = Vec::with_capacity(cmd.args.len());
        args.resize_with(cmd.args.len(), Given::default);
        Pending { args, seen_head: END, seen_tail: END, overrides }
    }

    pub(crate) fn of(&self, arg: usize) -> &[Occurrence] {
        self.args[arg].occurrences.as_slice()
    }

    /// A copy of the occurrences of an argument.
    pub(crate) fn cloned(&self, arg: usize) -> Few<Occurrence> {
        self.args[arg].occurrences.clone()
    }

    /// How many words an argument has taken.
    pub(crate) fn words(&self, arg: usize) -> usize {
        self.args[arg].words
    }

    /// Takes the occurrences of an argument out.
    pub(crate) fn take(&mut self, arg: usize) -> Few<Occurrence> {
        self.args[arg].words = 0;
        std::mem::take(&mut self.args[arg].occurrences)
    }

    /// Notes that an argument has an entry in the results.
    pub(crate) fn mark_recorded(&mut self, arg: usize) {
        self.args[arg].recorded = true;
    }

    pub(crate) fn is_recorded(&self, arg: usize) -> bool {
        self.args[arg].recorded
    }

    pub(crate) fn is_present(&self, arg: usize) -> bool {
        !self.args[arg].occurrences.is_empty()
    }

    /// The first argument given at this level that is not global: global
    /// arguments belong with subcommands too.
    pub(crate) fn first_local(&self, cmd: &Command) -> Option<usize> {
        self.seen().find(|&at| !cmd.args[at].is_global_set() && self.is_given_here(at))
    }

    /// Whether an argument was given at this level, not only to a parent.
    pub(crate) fn is_given_here(&self, arg: usize) -> bool {
        self.args[arg].occurrences.iter().any(|occurrence| !occurrence.from_parent)
    }

    /// The arguments given, in first-seen order.
    fn seen(&self) -> impl Iterator<Item = usize> + '_ {
        let mut at = self.seen_head;
        std::iter::from_fn(move || {
            let this = at;
            at = self.args.get(this)?.next_seen;
            Some(this)
        })
    }

    /// The argument seen after `arg` (taking an argument's occurrences
    /// keeps it seen).
    pub(crate) fn next_seen(&self, arg: usize) -> Option<usize> {
        Some(self.args[arg].next_seen).filter(|&next| next != END)
    }

    /// The argument seen first.
    pub(crate) fn first_seen(&self) -> Option<usize> {
        Some(self.seen_head).filter(|&first| first != END)
    }

    /// Records occurrences a parent gave for a global argument.
    pub(crate) fn add_from_parent(&mut self, arg: usize, occurrences: Few<Occurrence>) {
        if occurrences.is_empty() {
            return;
        }
        self.mark_seen(arg);
        let mut occurrences = occurrences;
        for occurrence in occurrences.as_mut_slice() {
            occurrence.from_parent = true;
        }
        self.args[arg].occurrences.append(occurrences);
        self.args[arg].recount();
    }

    /// Records a new occurrence of `cmd.args[arg]`, applying overrides; a
    /// second occurrence of an argument that keeps one value is an error
    /// unless it overrides itself.
    pub(crate) fn add(&mut self, cmd: &Command, arg: usize, occurrence: Occurrence) -> Result<(), Error> {
        let def = &cmd.args[arg];
        let given = &mut self.args[arg];
        if !def.get_action().accumulates() {
            given.occurrences.retain(|earlier| !earlier.from_parent);
            if !given.occurrences.is_empty() {
                if !overrides_self(cmd, def) {
                    return Err(messages::used_twice(cmd, &arg_display::label(def)));
                }
                given.occurrences.clear();
            }
            given.recount();
        }
        given.words += word_count(&occurrence);
        given.occurrences.push(occurrence);
        self.mark_seen(arg);
        self.clear_overridden(cmd, arg);
        Ok(())
    }

    /// Appends positional values to the single occurrence of a positional.
    pub(crate) fn add_positional_value(&mut self, arg: usize, value: OsString, index: usize) {
        let given = &mut self.args[arg];
        if given.occurrences.is_empty() {
            given.occurrences.push(Occurrence::default());
        }
        let occurrence = &mut given.occurrences.as_mut_slice()[0];
        if occurrence.indices.last() != Some(&index) {
            given.words += 1;
        }
        occurrence.values.push(value);
        occurrence.indices.push(index);
        self.mark_seen(arg);
    }

    /// Appends to the single occurrence of a positional that has values,
    /// while it takes fewer than `max` words, the words `take` moves into
    /// the list it is given (at most the count it is given, at least one;
    /// it says how many), each a value of its own, at the positions after
    /// `index`.
    pub(crate) fn extend_positional(
        &mut self,
        arg: usize,
        max: usize,
        index: usize,
        take: impl FnOnce(&mut Vec<OsString>, usize) -> usize,
    ) {
        let given = &mut self.args[arg];
        let Some(occurrence) = given.occurrences.as_mut_slice().first_mut() else { return };
        let room = max.saturating_sub(given.words);
        if room == 0 {
            return;
        }
        let mut values = match std::mem::take(&mut occurrence.values) {
            Few::Many(values) => values,
            Few::One(first) => {
                let mut values = Vec::with_capacity(4);
                values.push(first);
                values
            }
        };
        let taken = take(&mut values, room);
        occurrence.values = Few::Many(values);
        given.words += taken;
        occurrence.indices.extend(index + 1..index + 1 + taken);
    }

    /// Replaces a positional's values, keeping its position in the seen order.
    pub(crate) fn set_positional(&mut self, arg: usize, occurrence: Option<Occurrence>) {
        self.args[arg].occurrences = occurrence.map_or_else(Few::default, Few::One);
        self.args[arg].recount();
        if self.args[arg].occurrences.is_empty() {
            self.unmark_seen(arg);
        } else {
            self.mark_seen(arg);
        }
    }

    fn mark_seen(&mut self, arg: usize) {
        if self.args[arg].seen {
            return;
        }
        self.args[arg].seen = true;
        self.args[arg].next_seen = END;
        match self.seen_tail {
            END => self.seen_head = arg,
            last => self.args[last].next_seen = arg,
        }
        self.seen_tail = arg;
    }

    fn unmark_seen(&mut self, arg: usize) {
        if !self.args[arg].seen {
            return;
        }
        self.args[arg].seen = false;
        let next = std::mem::replace(&mut self.args[arg].next_seen, END);
        let before = self.seen().take_while(|&at| at != arg).last();
        match before {
            Some(before) => self.args[before].next_seen = next,
            None => self.seen_head = next,
        }
        if self.seen_tail == arg {
            self.seen_tail = before.unwrap_or(END);
        }
    }

    /// A later argument wins over those it overrides and those overriding it.
    fn clear_overridden(&mut self, cmd: &Command, arg: usize) {
        // Only the settings that set the switch make an argument override.
        if let (true, Some(clear)) = (self.overrides, crate::on_use::clear_overridden()) {
            clear(self, cmd, arg);
        }
    }
}

/// The work of `Pending::clear_overridden`, reached through its switch.
pub(crate) fn clear_overridden(pending: &mut Pending, cmd: &Command, arg: usize) {
    cmd.for_each_override_partner(arg, |other| {
        if !pending.args[other].occurrences.is_empty() {
            pending.args[other].occurrences.clear();
            pending.args[other].words = 0;
            pending.unmark_seen(other);
        }
    });
}

fn overrides_self(cmd: &Command, arg: &Arg) -> bool {
    cmd.is_args_override_self() || arg.ext().overrides.contains(&arg.id)
}
