//! What is offered at the cursor, given where the words before it lead.
//!
//! In order: the values of an option still taking them; after `--name=`
//! and after a short option with its value attached, that option's values;
//! a word starting with `-` (before `--`): the options of the command at
//! that depth (globals included), but not those already given that cannot
//! be repeated; otherwise the subcommands (before the first positional),
//! and the values of the positional the word would be. Values are, first
//! found: the program's own completer, the possible values with their help,
//! or for a value hint the shell's own completion; of several values in
//! one word (`a,b`), those of the last.

use std::ffi::{OsStr, OsString};
use std::panic::{catch_unwind, AssertUnwindSafe};

use super::super::model::{Custom, Kind, Opt, Tree};
use super::super::candidate::CompletionCandidate;
use super::walk::Walk;
use crate::parser::os_str::{slice, split_at_equals};
use crate::builder::ValueHint;

/// What the shell completes by itself.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum ShellValues {
    Files,
    Dirs,
    Commands,
    Users,
    Hosts,
}

impl ShellValues {
    /// What the shell completes for a hint; `None` where nothing can be
    /// offered (free text, URLs, addresses).
    fn of(hint: ValueHint) -> Option<ShellValues> {
        Some(match hint {
            ValueHint::DirPath => ShellValues::Dirs,
            ValueHint::CommandName | ValueHint::CommandString | ValueHint::CommandWithArguments => ShellValues::Commands,
            ValueHint::Username => ShellValues::Users,
            ValueHint::Hostname => ShellValues::Hosts,
            ValueHint::Other | ValueHint::Url | ValueHint::EmailAddress => return None,
            _ => ShellValues::Files,
        })
    }
}

/// The answer at the cursor.
#[derive(Debug, Default, PartialEq, Eq)]
pub(crate) struct Offer {
    /// The part of the word at the cursor before the value being completed
    /// (`--name=`, `-o`): the candidates follow it.
    pub(crate) prefix: OsString,
    /// The part being completed.
    pub(crate) current: OsString,
    pub(crate) candidates: Vec<CompletionCandidate>,
    /// What the shell adds by itself, completing `current`.
    pub(crate) shell: Option<ShellValues>,
}

/// The offer for the word `current`, after the `words` before it (the
/// program's name left out).
pub(crate) fn offer(tree: &Tree, words: &[OsString], current: &OsStr) -> Offer {
    let walk = Walk::new(tree, words);
    let mut offer = Offer { current: current.to_owned(), ..Offer::default() };
    let bytes = current.as_encoded_bytes();
    match &walk.pending {
        Some(pending) if pending.takes(current) => values(&walk, pending.value, &mut offer),
        _ if walk.after_dashes => positional(&walk, &mut offer),
        _ if bytes.starts_with(b"--") && bytes.contains(&b'=') => {
            let (name, value) = split_at_equals(current);
            if let Some(id) = walk.option(name).and_then(|opt| opt.value) {
                offer.prefix = slice(current, 0, name.len() + 1).to_owned();
                offer.current = value.unwrap_or_default().to_owned();
                values(&walk, id, &mut offer);
            }
        }
        _ if bytes.starts_with(b"-") => match attached_value(&walk, current) {
            Some((at, id)) => {
                offer.prefix = slice(current, 0, at).to_owned();
                offer.current = slice(current, at, current.len()).to_owned();
                values(&walk, id, &mut offer);
            }
            None => options(&walk, &mut offer),
        },
        _ => {
            if walk.positionals == 0 {
                subcommands(&walk, &mut offer);
            }
            positional(&walk, &mut offer);
        }
    }
    finish(&mut offer.candidates, &offer.current);
    offer
}

/// In a cluster of short options, the first that takes a value and has
/// text after it: where its value starts, and its kind of values.
fn attached_value(walk: &Walk<'_>, word: &OsStr) -> Option<(usize, usize)> {
    let text = word.to_str().filter(|text| !text.starts_with("--"))?;
    for (at, letter) in text.char_indices().skip(1) {
        let opt = walk.option(OsStr::new(&format!("-{letter}")))?;
        if let Some(id) = opt.value {
            let end = at + letter.len_utf8();
            return (end < text.len()).then_some((end, id));
        }
    }
    None
}

/// The options of the state (and the flags of its subcommands), but those
/// already given that cannot be given again.
fn options(walk: &Walk<'_>, offer: &mut Offer) {
    let given = |opt: &Opt| !opt.repeatable && walk.given.contains(&opt.id.as_str());
    let words = walk.tree.states[walk.state].option_words_but(given);
    let named = words.map(|(name, about)| CompletionCandidate::new(name).help(help(about)));
    offer.candidates.extend(matching(&offer.current, named));
}

fn subcommands(walk: &Walk<'_>, offer: &mut Offer) {
    let state = &walk.tree.states[walk.state];
    let named = state.subcommand_words().map(|(name, about)| CompletionCandidate::new(name).help(help(about)));
    offer.candidates.extend(matching(&offer.current, named));
    if let Some(more) = &state.more_subcommands {
        offer.candidates.extend(matching(&offer.current, guarded(|| more.candidates())));
    }
}

fn positional(walk: &Walk<'_>, offer: &mut Offer) {
    if let Some(id) = walk.positional_value() {
        values(walk, id, offer);
    }
}

/// The values of kind `id` for `offer.current`; of values given in one
/// word (`a,b`), the last.
fn values(walk: &Walk<'_>, id: usize, offer: &mut Offer) {
    let value = &walk.tree.values[id];
    if let Some(delimiter) = value.delimiter.filter(char::is_ascii) {
        let bytes = offer.current.as_encoded_bytes();
        if let Some(at) = bytes.iter().rposition(|&b| char::from(b) == delimiter && b.is_ascii()) {
            let (head, tail) = (slice(&offer.current, 0, at + 1).to_owned(), slice(&offer.current, at + 1, bytes.len()).to_owned());
            offer.prefix.push(head);
            offer.current = tail;
        }
    }
    match (&value.custom, &value.kind) {
        // Given the word, a completer chooses itself what matches it.
        (Some(Custom::Completer(completer)), _) => offer.candidates.extend(guarded(|| completer.complete(&offer.current))),
        (Some(Custom::Candidates(candidates)), _) => {
            offer.candidates.extend(matching(&offer.current, guarded(|| candidates.candidates())))
        }
        (None, Kind::Choices(choices)) => {
            let named = choices.iter().map(|(name, about)| CompletionCandidate::new(name).help(help(about)));
            offer.candidates.extend(matching(&offer.current, named))
        }
        (None, Kind::Hint(hint)) => offer.shell = ShellValues::of(*hint),
    }
}

fn help(text: &str) -> Option<crate::builder::StyledStr> {
    (!text.is_empty()).then(|| text.into())
}

/// What an application's completer returns; nothing when it panics (its
/// message is not the shell's to show).
fn guarded(f: impl FnOnce() -> Vec<CompletionCandidate>) -> Vec<CompletionCandidate> {
    catch_unwind(AssertUnwindSafe(f)).unwrap_or_default()
}

/// The candidates that start with `current`.
fn matching(current: &OsStr, candidates: impl IntoIterator<Item = CompletionCandidate>) -> Vec<CompletionCandidate> {
    let prefix = current.as_encoded_bytes();
    candidates.into_iter().filter(|candidate| candidate.get_value().as_encoded_bytes().starts_with(prefix)).collect()
}

/// Leaves out hidden candidates while the word is empty and all but the
/// first of those sharing an id, then puts them in display order (those
/// without one last, each in the order found).
fn finish(candidates: &mut Vec<CompletionCandidate>, current: &OsStr) {
    let mut ids: Vec<String> = Vec::new();
    candidates.retain(|candidate| {
        if candidate.is_hide_set() && current.is_empty() {
            return false;
        }
        match candidate.get_id() {
            Some(id) if ids.iter().any(|seen| seen == id) => false,
            Some(id) => {
                ids.push(id.to_owned());
                true
            }
            None => true,
        }
    });
    candidates.sort_by_key(|candidate| candidate.get_display_order().unwrap_or(usize::MAX));
}
