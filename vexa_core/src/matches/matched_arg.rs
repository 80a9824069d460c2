//! `MatchedArg`: the values of one argument in the parse results.

use std::ffi::{OsStr, OsString};

use super::ValueSource;
use crate::value_parser::{AnyValue, AnyValueId};

/// The parsed and raw values of one argument or group, by occurrence.
#[derive(Clone, Debug)]
pub(crate) struct MatchedArg {
    pub(crate) source: ValueSource,
    pub(crate) indices: Vec<usize>,
    pub(crate) occurrences: Vec<Vec<AnyValue>>,
    pub(crate) raw_occurrences: Vec<Vec<OsString>>,
    /// The type values of this argument have, known even when there are none.
    pub(crate) type_id: AnyValueId,
}

impl MatchedArg {
    pub(crate) fn new(source: ValueSource, type_id: AnyValueId) -> Self {
        MatchedArg { source, indices: Vec::new(), occurrences: Vec::new(), raw_occurrences: Vec::new(), type_id }
    }

    /// Adds one occurrence with its values.
    pub(crate) fn push_occurrence(&mut self, values: Vec<AnyValue>, raw: Vec<OsString>) {
        self.occurrences.push(values);
        self.raw_occurrences.push(raw);
    }

    pub(crate) fn values(&self) -> impl Iterator<Item = &AnyValue> {
        self.occurrences.iter().flatten()
    }

    pub(crate) fn into_values(self) -> impl Iterator<Item = AnyValue> {
        self.occurrences.into_iter().flatten()
    }

    pub(crate) fn raw_values(&self) -> impl Iterator<Item = &OsStr> {
        self.raw_occurrences.iter().flatten().map(OsString::as_os_str)
    }

    pub(crate) fn first(&self) -> Option<&AnyValue> {
        self.values().next()
    }
}
