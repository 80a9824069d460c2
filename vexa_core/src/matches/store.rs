//! `Store`: the matched arguments of one command by id, in the order they
//! were first recorded.
//!
//! Few entries are scanned. From `INDEXED_FROM` entries on, each id the
//! command knows has a slot pointing at its entry, found by a binary search
//! in the sorted known ids, so that filling and reading the results of a
//! large command stays linear. Taking an entry out leaves a hole, which
//! keeps the positions of the others.

use std::fmt;
use std::sync::Arc;

use super::MatchedArg;
use crate::model::Id;
use crate::model::id::same_text;
use crate::model::build::known_position;
use crate::sort::INDEXED_FROM;

const NO_ENTRY: u32 = u32::MAX;

#[derive(Clone, Default)]
pub(crate) struct Store {
    /// Every id the command defines (see `known_position`), to tell an absent argument from a typo.
    known: Arc<[Id]>,
    entries: Vec<(Id, Option<MatchedArg>)>,
    /// For each known id, the position of its entry in `entries`; empty
    /// while there are few entries.
    slots: Vec<u32>,
}

impl Store {
    /// An empty store for a command defining `known` (as `Command::known_ids` gives them).
    pub(crate) fn new(known: Arc<[Id]>) -> Self {
        // Given arguments and those with defaults (every flag) usually come near the number of ids.
        let entries = Vec::with_capacity(known.len().min(INDEXED_FROM));
        Store { known, entries, slots: Vec::new() }
    }

    pub(crate) fn is_known(&self, id: &str) -> bool {
        self.known_position(id).is_some()
    }

    fn known_position(&self, id: &str) -> Option<usize> {
        known_position(&self.known, id)
    }

    /// The slot of a known id, while there are slots.
    fn slot_of(&self, id: &str) -> Option<usize> {
        if self.slots.is_empty() {
            return None;
        }
        self.known_position(id)
    }

    /// The position of the live entry of `id`.
    #[inline]
    pub(crate) fn position(&self, id: &str) -> Option<usize> {
        if let Some(slot) = self.slot_of(id) {
            let at = self.slots[slot] as usize;
            return self.entries.get(at).filter(|(_, matched)| matched.is_some()).map(|_| at);
        }
        self.entries.iter().position(|(known, matched)| same_text(known, id) && matched.is_some())
    }

    /// The live entry at `at` (a position `position` gave).
    pub(crate) fn at(&self, at: usize) -> (&Id, &MatchedArg) {
        let (id, matched) = &self.entries[at];
        (id, matched.as_ref().expect("a live entry"))
    }

    #[inline]
    pub(crate) fn find(&self, id: &str) -> Option<&MatchedArg> {
        self.entries[self.position(id)?].1.as_ref()
    }

    /// Records `matched` under `id`, replacing what was there.
    pub(crate) fn insert(&mut self, id: Id, matched: MatchedArg) {
        if let Some(at) = self.position(id.as_str()) {
            self.entries[at].1 = Some(matched);
            return;
        }
        self.insert_new(id, matched);
    }

    /// Records `matched` under an `id` without a live entry.
    pub(crate) fn insert_new(&mut self, id: Id, matched: MatchedArg) {
        debug_assert!(self.position(id.as_str()).is_none(), "'{id}' is recorded twice");
        let at = self.entries.len();
        if at >= NO_ENTRY as usize {
            self.slots = Vec::new();
        }
        if !self.slots.is_empty() {
            if let Some(slot) = self.known_position(id.as_str()) {
                self.slots[slot] = at as u32;
            }
        }
        self.entries.push((id, Some(matched)));
        if self.slots.is_empty() && self.entries.len() >= INDEXED_FROM && self.can_index() {
            self.index();
        }
    }

    /// Hands the entry of `id` to `take` and drops it where it is, unless
    /// `check` objects to it; whether there was one.
    pub(crate) fn take_with<E>(
        &mut self,
        id: &str,
        check: impl FnOnce(&MatchedArg) -> Result<(), E>,
        take: impl FnOnce(&mut MatchedArg),
    ) -> Result<bool, E> {
        let Some(at) = self.position(id) else { return Ok(false) };
        let entry = &mut self.entries[at].1;
        let matched = entry.as_mut().expect("a live entry");
        check(matched)?;
        take(matched);
        *entry = None;
        Ok(true)
    }

    /// Keeps only the entries `keep` accepts.
    pub(crate) fn retain(&mut self, keep: impl Fn(&MatchedArg) -> bool) {
        self.entries.retain(|(_, matched)| matched.as_ref().is_some_and(&keep));
        if !self.slots.is_empty() {
            self.index();
        }
    }

    /// The live entries, in the order they were recorded.
    pub(crate) fn iter(&self) -> impl Iterator<Item = (&Id, &MatchedArg)> {
        self.entries.iter().filter_map(|(id, matched)| matched.as_ref().map(|matched| (id, matched)))
    }

    /// Whether slots can be kept: there are known ids, and positions fit a slot.
    fn can_index(&self) -> bool {
        !self.known.is_empty() && self.known.len() < NO_ENTRY as usize && self.entries.len() < NO_ENTRY as usize
    }

    fn index(&mut self) {
        if !self.can_index() {
            self.slots = Vec::new();
            return;
        }
        let mut slots = vec![NO_ENTRY; self.known.len()];
        for (at, (id, matched)) in self.entries.iter().enumerate() {
            if let (Some(_), Some(slot)) = (matched, self.known_position(id.as_str())) {
                slots[slot] = at as u32;
            }
        }
        self.slots = slots;
    }
}

impl fmt::Debug for Store {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_list().entries(self.iter()).finish()
    }
}
