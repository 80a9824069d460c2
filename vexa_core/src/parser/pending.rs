//! `Pending`: the raw occurrences of each argument, gathered while reading words.

use std::ffi::OsString;

use crate::builder::{Arg, Command};
use crate::error::messages;
use crate::output::arg_display;
use crate::Error;

/// One occurrence of an argument on the command line.
#[derive(Clone, Debug, Default)]
pub(crate) struct Occurrence {
    pub(crate) values: Vec<OsString>,
    /// Command-line positions: of the flag when it has no values, else of each value.
    pub(crate) indices: Vec<usize>,
    /// Given to a parent command, for a global argument.
    pub(crate) inherited: bool,
}

/// The occurrences of every argument of a command, by argument position.
pub(crate) struct Pending {
    occurrences: Vec<Vec<Occurrence>>,
    /// Argument positions in the order they were first seen.
    seen: Vec<usize>,
}

impl Pending {
    pub(crate) fn new(cmd: &Command) -> Self {
        Pending { occurrences: vec![Vec::new(); cmd.args.len()], seen: Vec::new() }
    }

    pub(crate) fn of(&self, arg: usize) -> &[Occurrence] {
        &self.occurrences[arg]
    }

    /// Takes the occurrences of an argument out.
    pub(crate) fn take(&mut self, arg: usize) -> Vec<Occurrence> {
        std::mem::take(&mut self.occurrences[arg])
    }

    pub(crate) fn is_present(&self, arg: usize) -> bool {
        !self.occurrences[arg].is_empty()
    }

    /// The first argument given at this level that is not global: global
    /// arguments belong with subcommands too.
    pub(crate) fn first_local(&self, cmd: &Command) -> Option<usize> {
        let given_here = |at: usize| self.occurrences[at].iter().any(|occurrence| !occurrence.inherited);
        self.seen.iter().copied().find(|&at| !cmd.args[at].is_global_set() && given_here(at))
    }

    /// The arguments given, in first-seen order.
    pub(crate) fn seen(&self) -> &[usize] {
        &self.seen
    }

    /// Records occurrences a parent gave for a global argument.
    pub(crate) fn inherit(&mut self, arg: usize, occurrences: Vec<Occurrence>) {
        if occurrences.is_empty() {
            return;
        }
        self.mark_seen(arg);
        let inherited = occurrences.into_iter().map(|occurrence| Occurrence { inherited: true, ..occurrence });
        self.occurrences[arg].extend(inherited);
    }

    /// Records a new occurrence of `cmd.args[arg]`, applying overrides; a
    /// second occurrence of an argument that keeps one value is an error
    /// unless it overrides itself.
    pub(crate) fn add(&mut self, cmd: &Command, arg: usize, occurrence: Occurrence) -> Result<(), Error> {
        let def = &cmd.args[arg];
        let existing = &mut self.occurrences[arg];
        if !def.get_action().accumulates() {
            existing.retain(|earlier| !earlier.inherited);
            if !existing.is_empty() {
                if !overrides_self(cmd, def) {
                    return Err(messages::used_twice(cmd, &arg_display::label(def)));
                }
                existing.clear();
            }
        }
        existing.push(occurrence);
        self.mark_seen(arg);
        self.clear_overridden(cmd, arg);
        Ok(())
    }

    /// Appends positional values to the single occurrence of a positional.
    pub(crate) fn add_positional_value(&mut self, arg: usize, value: OsString, index: usize) {
        if self.occurrences[arg].is_empty() {
            self.occurrences[arg].push(Occurrence::default());
        }
        let occurrence = &mut self.occurrences[arg][0];
        occurrence.values.push(value);
        occurrence.indices.push(index);
        self.mark_seen(arg);
    }

    /// Replaces a positional's values, keeping its position in the seen order.
    pub(crate) fn set_positional(&mut self, arg: usize, occurrence: Option<Occurrence>) {
        self.occurrences[arg] = occurrence.into_iter().collect();
        if self.occurrences[arg].is_empty() {
            self.seen.retain(|&seen| seen != arg);
        } else {
            self.mark_seen(arg);
        }
    }

    fn mark_seen(&mut self, arg: usize) {
        if !self.seen.contains(&arg) {
            self.seen.push(arg);
        }
    }

    /// A later argument wins over those it overrides and those overriding it.
    fn clear_overridden(&mut self, cmd: &Command, arg: usize) {
        let def = &cmd.args[arg];
        for (other, other_def) in cmd.args.iter().enumerate() {
            if other == arg {
                continue;
            }
            let related = def.overrides.contains(&other_def.id) || other_def.overrides.contains(&def.id);
            if related && !self.occurrences[other].is_empty() {
                self.occurrences[other].clear();
                self.seen.retain(|&seen| seen != other);
            }
        }
    }
}

fn overrides_self(cmd: &Command, arg: &Arg) -> bool {
    cmd.is_args_override_self() || arg.overrides.contains(&arg.id)
}
