//! `Cursor`: the command-line words still to be read, with their positions.
//!
//! Words are taken from the caller's iterator as they are read, each moved
//! once: a word given as an `OsString` (as `std::env::args_os()` yields them)
//! reaches its value without a copy, and no list of all the words is made.

use std::ffi::{OsStr, OsString};

/// The remaining words of the command line; a word's position is the
/// number of words before it (the program name is at 0).
pub(crate) struct Cursor<'w> {
    source: &'w mut dyn Iterator<Item = OsString>,
    /// A word given back, read before `ahead`.
    back: Option<OsString>,
    /// The next word of `source`, read to look at it.
    ahead: Option<OsString>,
    /// The source has ended (it is not asked again: it need not be fused).
    ended: bool,
    next: usize,
}

impl<'w> Cursor<'w> {
    pub(crate) fn new(source: &'w mut dyn Iterator<Item = OsString>) -> Self {
        Cursor { source, back: None, ahead: None, ended: false, next: 0 }
    }

    /// The source's next word.
    #[inline]
    fn pull(&mut self) -> Option<OsString> {
        if self.ended {
            return None;
        }
        let word = self.source.next();
        self.ended = word.is_none();
        word
    }

    /// The next word, without taking it.
    pub(crate) fn peek(&mut self) -> Option<&OsStr> {
        if self.back.is_some() {
            return self.back.as_deref();
        }
        if self.ahead.is_none() {
            self.ahead = self.pull();
        }
        self.ahead.as_deref()
    }

    /// Takes the next word, with its position.
    pub(crate) fn next_word(&mut self) -> Option<(usize, OsString)> {
        let word = match self.back.take().or_else(|| self.ahead.take()) {
            Some(word) => word,
            None => self.pull()?,
        };
        let index = self.next;
        self.next += 1;
        Some((index, word))
    }

    /// Moves the next words into `into` while `wanted` accepts each, at
    /// most `limit` of them; how many.
    pub(crate) fn take_while(&mut self, limit: usize, into: &mut Vec<OsString>, wanted: impl Fn(&OsStr) -> bool) -> usize {
        let mut count = 0;
        while count < limit && self.peek().is_some_and(&wanted) {
            if self.back.is_some() {
                into.extend(self.back.take());
                count += 1;
                continue;
            }
            into.extend(self.ahead.take());
            count += 1;
            // The words of the source itself, without going through `ahead`.
            into.reserve(self.source.size_hint().0.min(limit - count));
            while count < limit {
                let Some(word) = self.pull() else { break };
                if !wanted(&word) {
                    self.ahead = Some(word);
                    break;
                }
                into.push(word);
                count += 1;
            }
        }
        self.next += count;
        count
    }

    /// Gives the word last taken back, changed to `word`: what is left of
    /// it after a part was read.
    pub(crate) fn put_back(&mut self, word: OsString) {
        debug_assert!(self.next > 0 && self.back.is_none(), "put_back without a word taken");
        self.next -= 1;
        self.back = Some(word);
    }

    /// Whether every word has been taken.
    pub(crate) fn is_done(&mut self) -> bool {
        self.peek().is_none()
    }

    /// Takes all remaining words.
    pub(crate) fn take_rest(&mut self) -> Vec<(usize, OsString)> {
        std::iter::from_fn(|| self.next_word()).collect()
    }
}
