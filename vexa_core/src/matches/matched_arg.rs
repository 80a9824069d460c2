//! `MatchedArg`: the values of one argument in the parse results.

use std::borrow::Cow;
use std::ffi::{OsStr, OsString};

use super::ValueSource;
use crate::few::Few;
use crate::model::{Arg, Command};
use crate::model::any_value::{AnyValues, Texts};
use crate::model::value_parser::Text;
use crate::model::{AnyValueId, ValueParser};
use crate::error::Error;

/// The parsed and raw values of one argument or group, by occurrence.
#[derive(Clone, Debug)]
pub(crate) struct MatchedArg {
    pub(crate) source: ValueSource,
    pub(crate) indices: Few<usize>,
    /// The parsed values of every occurrence, one for each raw value; their
    /// type is known even when there are none.
    values: AnyValues,
    /// The raw text of the values; none while every value is its own text,
    /// which is then read back from `values`.
    raw: Option<Few<Cow<'static, OsStr>>>,
    /// Where each occurrence ends in `values`.
    ends: Few<usize>,
}

impl MatchedArg {
    /// No occurrences yet; `values` (empty) gives the type of the values.
    pub(crate) fn new(source: ValueSource, values: AnyValues) -> Self {
        MatchedArg { source, indices: Few::default(), values, raw: None, ends: Few::default() }
    }

    pub(crate) fn type_id(&self) -> AnyValueId {
        self.values.type_id()
    }

    /// Room for `count` values in all.
    pub(crate) fn reserve(&mut self, count: usize) {
        self.values.reserve(count);
        if let Some(raw) = &mut self.raw {
            raw.reserve(count);
        }
    }

    /// Parses a value of the current occurrence with `parser` and adds it.
    pub(crate) fn add(&mut self, parser: &ValueParser, cmd: &Command, arg: Option<&Arg>, text: Text<'_>) -> Result<(), Error> {
        let raw = parser.add_text(cmd, arg, text, &mut self.values)?;
        self.keep_raw(raw);
        Ok(())
    }

    /// Parses words of the current occurrence with `parser` and adds them.
    pub(crate) fn add_words(&mut self, parser: &ValueParser, cmd: &Command, arg: Option<&Arg>, words: Few<OsString>) -> Result<(), Error> {
        if self.raw.is_none() && parser.keeps_text() {
            return parser.add_kept_texts(cmd, arg, words, &mut self.values);
        }
        match words {
            Few::One(word) => self.add(parser, cmd, arg, Text::Owned(word)),
            Few::Many(words) => words.into_iter().try_for_each(|word| self.add(parser, cmd, arg, Text::Owned(word))),
        }
    }

    /// Adds a value that is its own text (a group's member id).
    pub(crate) fn push_text<V: std::any::Any + Clone + Send + Sync>(&mut self, value: V) {
        self.values.push(value);
        self.keep_raw(None);
    }

    /// Records the raw text of the value just added: `None` when the value
    /// is that text. The first value that is not makes every raw value kept.
    fn keep_raw(&mut self, raw: Option<Cow<'static, OsStr>>) {
        match (&mut self.raw, raw) {
            (None, None) => {}
            (Some(kept), None) => {
                let last = self.values.len().saturating_sub(1);
                let text = self.values.text_at(last).map(OsStr::to_owned).unwrap_or_default();
                kept.push(Cow::Owned(text));
            }
            (Some(kept), Some(raw)) => kept.push(raw),
            (None, Some(raw)) => {
                let mut kept = Few::default();
                if let Some(earlier) = self.values.texts() {
                    let count = self.values.len().saturating_sub(1);
                    kept.extend(earlier.take(count).map(|text| Cow::Owned(text.to_owned())));
                }
                kept.push(raw);
                self.raw = Some(kept);
            }
        }
    }

    /// Ends an occurrence whose values were added.
    pub(crate) fn end_occurrence(&mut self) {
        self.ends.push(self.values.len());
    }

    /// The values, when they are of type `T` (else none).
    pub(crate) fn values<T: 'static>(&self) -> &[T] {
        self.values.as_slice::<T>().unwrap_or_default()
    }

    /// The values, to be taken out.
    pub(crate) fn values_mut(&mut self) -> &mut AnyValues {
        &mut self.values
    }

    /// Where each occurrence ends among the values.
    pub(crate) fn occurrence_ends(&self) -> &[usize] {
        self.ends.as_slice()
    }

    pub(crate) fn raw_values(&self) -> RawIter<'_> {
        match &self.raw {
            Some(raw) => RawIter::Kept(raw.iter()),
            None => RawIter::Values(self.values.texts()),
        }
    }
}

/// The raw values of a `MatchedArg`, kept or read back from the values.
pub(crate) enum RawIter<'a> {
    Kept(std::slice::Iter<'a, Cow<'static, OsStr>>),
    Values(Option<Texts<'a>>),
}

impl<'a> Iterator for RawIter<'a> {
    type Item = &'a OsStr;

    fn next(&mut self) -> Option<&'a OsStr> {
        match self {
            RawIter::Kept(raw) => raw.next().map(|raw| &**raw),
            RawIter::Values(texts) => texts.as_mut()?.next(),
        }
    }
}
