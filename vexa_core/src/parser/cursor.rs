//! `Cursor`: the command-line words still to be read, with their positions.

use std::ffi::{OsStr, OsString};

/// The remaining words of the command line.
pub(crate) struct Cursor {
    words: Vec<OsString>,
    next: usize,
    /// The position of `words[0]` on the command line (1 after the program name).
    offset: usize,
}

impl Cursor {
    pub(crate) fn new(words: Vec<OsString>, offset: usize) -> Self {
        Cursor { words, next: 0, offset }
    }

    /// The next word, without taking it.
    pub(crate) fn peek(&self) -> Option<&OsStr> {
        self.words.get(self.next).map(OsString::as_os_str)
    }

    /// Takes the next word, with its position.
    pub(crate) fn next_word(&mut self) -> Option<(usize, OsString)> {
        let word = std::mem::take(self.words.get_mut(self.next)?);
        let index = self.next + self.offset;
        self.next += 1;
        Some((index, word))
    }

    /// Gives the word last taken back, changed to `word`: what is left of
    /// it after a part was read.
    pub(crate) fn put_back(&mut self, word: OsString) {
        debug_assert!(self.next > 0, "put_back before any word was taken");
        self.next -= 1;
        self.words[self.next] = word;
    }

    /// Whether every word has been taken.
    pub(crate) fn is_done(&self) -> bool {
        self.next >= self.words.len()
    }

    /// Takes all remaining words.
    pub(crate) fn take_rest(&mut self) -> Vec<(usize, OsString)> {
        std::iter::from_fn(|| self.next_word()).collect()
    }
}
