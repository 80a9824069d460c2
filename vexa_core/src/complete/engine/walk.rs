//! Where the words typed before the cursor lead in the command tree: the
//! same walk the static scripts make, over the shared model.
//!
//! A subcommand's name, or a flag that selects it, moves to its state (a
//! cluster's first letter may be such a flag, the rest then that
//! subcommand's); an option that takes values
//! takes the next words (at least its least count, then words that do not
//! start with `-`, up to its most); `--` ends the options; any other word
//! is the next positional's.

use std::ffi::{OsStr, OsString};

use super::super::model::{Opt, Tree};
use crate::parser::os_str::split_at_equals;

/// The place the cursor is at.
pub(crate) struct Walk<'t> {
    pub(crate) tree: &'t Tree,
    pub(crate) state: usize,
    /// The positional words given in this state.
    pub(crate) positionals: usize,
    /// `--` was given: only positionals follow.
    pub(crate) after_dashes: bool,
    /// An option still taking values.
    pub(crate) pending: Option<Pending>,
    /// The ids of the options given so far.
    pub(crate) given: Vec<&'t str>,
}

/// An option taking its values.
pub(crate) struct Pending {
    pub(crate) value: usize,
    taken: usize,
    min: usize,
    /// How many more it may take; negative: any number.
    left: i64,
}

impl Pending {
    /// Whether `word` is one of its values.
    pub(crate) fn takes(&self, word: &OsStr) -> bool {
        self.left != 0 && (self.taken < self.min || !word.as_encoded_bytes().starts_with(b"-"))
    }
}

impl<'t> Walk<'t> {
    /// Walks `words` (those after the program's name, before the cursor).
    pub(crate) fn new(tree: &'t Tree, words: &[OsString]) -> Walk<'t> {
        let mut walk = Walk { tree, state: 0, positionals: 0, after_dashes: false, pending: None, given: Vec::new() };
        for word in words {
            walk.step(word);
        }
        walk
    }

    fn step(&mut self, word: &OsStr) {
        if let Some(pending) = self.pending.as_mut().filter(|pending| pending.takes(word)) {
            pending.taken += 1;
            pending.left -= 1;
            return;
        }
        self.pending = None;
        let bytes = word.as_encoded_bytes();
        if self.after_dashes {
            self.positionals += 1;
        } else if bytes == b"--" {
            self.after_dashes = true;
        } else if bytes.starts_with(b"--") {
            let (name, attached) = split_at_equals(word);
            if let Some(opt) = self.option(name) {
                self.given.push(&opt.id);
                if attached.is_none() {
                    self.take(opt);
                }
            } else if let Some(state) = self.subcommand(word) {
                self.enter(state);
            }
        } else if bytes.len() > 1 && bytes[0] == b'-' {
            self.cluster(word);
        } else if let Some(state) = self.subcommand(word).filter(|_| self.positionals == 0) {
            self.state = state;
        } else {
            self.positionals += 1;
        }
    }

    /// A cluster of short flags: the first that takes a value takes the
    /// rest of the word, or the next words when it ends the word.
    fn cluster(&mut self, word: &OsStr) {
        let Some(text) = word.to_str() else { return };
        let mut letters: Vec<char> = text.chars().skip(1).collect();
        if let Some(state) = letters.first().and_then(|first| self.subcommand(OsStr::new(&format!("-{first}")))) {
            self.enter(state);
            letters.remove(0);
        }
        for (at, letter) in letters.iter().enumerate() {
            let Some(opt) = self.option(OsStr::new(&format!("-{letter}"))) else { continue };
            self.given.push(&opt.id);
            if opt.value.is_some() {
                if at + 1 == letters.len() {
                    self.take(opt);
                }
                return;
            }
        }
    }

    fn enter(&mut self, state: usize) {
        self.state = state;
        self.positionals = 0;
    }

    fn take(&mut self, opt: &Opt) {
        let Some(value) = opt.value else { return };
        let (min, max) = self.tree.values[value].word_counts();
        self.pending = Some(Pending { value, taken: 0, min, left: max });
    }

    /// The option of this state named `name` (with its dashes).
    pub(crate) fn option(&self, name: &OsStr) -> Option<&'t Opt> {
        self.tree.states[self.state].options.iter().find(|opt| opt.names.all().any(|known| OsStr::new(known) == name))
    }

    /// The state a subcommand's name, alias or flag leads to, hidden
    /// ones too.
    fn subcommand(&self, word: &OsStr) -> Option<usize> {
        let subs = &self.tree.states[self.state].subcommands;
        subs.iter().find(|sub| sub.accepted().iter().any(|name| OsStr::new(name) == word)).map(|sub| sub.state)
    }

    /// The kind of values of the positional the next word is, if any:
    /// each positional takes its most words in turn, one taking any number
    /// takes the rest.
    pub(crate) fn positional_value(&self) -> Option<usize> {
        let mut reached = 0usize;
        for positional in &self.tree.states[self.state].positionals {
            match self.tree.values[positional.value].max {
                Some(max) => {
                    reached = reached.saturating_add(max);
                    if self.positionals < reached {
                        return Some(positional.value);
                    }
                }
                None => return Some(positional.value),
            }
        }
        None
    }
}
