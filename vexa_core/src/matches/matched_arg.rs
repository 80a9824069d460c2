//! `MatchedArg`: the values of one argument in the parse results.

use std::ffi::{OsStr, OsString};

use super::ValueSource;
use crate::value_parser::{AnyValueId, AnyValues};

/// The parsed and raw values of one argument or group, by occurrence.
#[derive(Clone, Debug)]
pub(crate) struct MatchedArg {
    pub(crate) source: ValueSource,
    pub(crate) indices: Vec<usize>,
    /// The parsed values of every occurrence, one for each raw value; their
    /// type is known even when there are none.
    values: AnyValues,
    raw: Vec<OsString>,
    /// Where each occurrence ends in `values` and `raw`.
    ends: Vec<usize>,
}

impl MatchedArg {
    /// No occurrences yet; `values` (empty) gives the type of the values.
    pub(crate) fn new(source: ValueSource, values: AnyValues) -> Self {
        MatchedArg { source, indices: Vec::new(), values, raw: Vec::new(), ends: Vec::new() }
    }

    pub(crate) fn type_id(&self) -> AnyValueId {
        self.values.type_id()
    }

    /// Where the values of a new occurrence go; end it with `end_occurrence`.
    pub(crate) fn values_mut(&mut self) -> &mut AnyValues {
        &mut self.values
    }

    /// Ends an occurrence whose values were added, with their raw text.
    pub(crate) fn end_occurrence(&mut self, raw: Vec<OsString>) {
        self.raw.extend(raw);
        self.ends.push(self.raw.len());
    }

    /// The values, when they are of type `T` (else none).
    pub(crate) fn values<T: 'static>(&self) -> &[T] {
        self.values.as_slice::<T>().unwrap_or_default()
    }

    /// The values taken out, when they are of type `T` (else none).
    pub(crate) fn into_values<T: 'static>(self) -> Vec<T> {
        self.values.into_vec::<T>().unwrap_or_default()
    }

    /// Where each occurrence ends among the values.
    pub(crate) fn occurrence_ends(&self) -> &[usize] {
        &self.ends
    }

    pub(crate) fn raw_values(&self) -> impl Iterator<Item = &OsStr> {
        self.raw.iter().map(OsString::as_os_str)
    }
}
