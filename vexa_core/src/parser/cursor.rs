//! `Cursor`: the command-line words still to be read, with their positions.

use std::ffi::{OsStr, OsString};

/// The remaining words of the command line; a word's position on it is
/// its position in `words`.
pub(crate) struct Cursor {
    words: Vec<OsString>,
    next: usize,
}

impl Cursor {
    /// The words from `first` on (1 after the program name).
    pub(crate) fn new(words: Vec<OsString>, first: usize) -> Self {
        Cursor { words, next: first }
    }

    /// The next word, without taking it.
    pub(crate) fn peek(&self) -> Option<&OsStr> {
        self.words.get(self.next).map(OsString::as_os_str)
    }

    /// Takes the next word, with its position.
    pub(crate) fn next_word(&mut self) -> Option<(usize, OsString)> {
        let word = std::mem::take(self.words.get_mut(self.next)?);
        let index = self.next;
        self.next += 1;
        Some((index, word))
    }

    /// Moves the next words into `into` while `wanted` accepts each, at
    /// most `limit` of them; how many.
    pub(crate) fn take_while(&mut self, limit: usize, into: &mut Vec<OsString>, wanted: impl Fn(&OsStr) -> bool) -> usize {
        let start = self.next.min(self.words.len());
        let rest = &mut self.words[start..];
        let count = rest.iter().take(limit).take_while(|word| wanted(word)).count();
        into.extend(rest[..count].iter_mut().map(std::mem::take));
        self.next = start + count;
        count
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
