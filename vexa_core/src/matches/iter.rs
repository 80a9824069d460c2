//! Iterators over the values in `ArgMatches`.

use std::ffi::OsStr;

/// Borrowed values of one type. The type was checked when the iterator was made.
pub struct ValuesRef<'a, T> {
    pub(crate) inner: std::slice::Iter<'a, T>,
}

impl<'a, T: 'static> Iterator for ValuesRef<'a, T> {
    type Item = &'a T;

    fn next(&mut self) -> Option<&'a T> {
        self.inner.next()
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        self.inner.size_hint()
    }
}

impl<T: 'static> ExactSizeIterator for ValuesRef<'_, T> {}

/// Owned values of one type. The type was checked when the iterator was made.
pub struct Values<T> {
    pub(crate) inner: std::vec::IntoIter<T>,
}

impl<T: Clone + Send + Sync + 'static> Iterator for Values<T> {
    type Item = T;

    fn next(&mut self) -> Option<T> {
        self.inner.next()
    }

    fn size_hint(&self) -> (usize, Option<usize>) {
        self.inner.size_hint()
    }

    /// Collected from the list itself, so that a `Vec` takes its buffer
    /// instead of copying the values into a new one.
    fn collect<B: FromIterator<T>>(self) -> B {
        self.inner.collect()
    }
}

impl<T: Clone + Send + Sync + 'static> ExactSizeIterator for Values<T> {}

/// Borrowed values grouped by occurrence.
pub struct OccurrencesRef<'a, T> {
    pub(crate) values: &'a [T],
    /// Where each remaining occurrence ends in `values`.
    pub(crate) ends: std::slice::Iter<'a, usize>,
    pub(crate) start: usize,
}

impl<'a, T: 'static> Iterator for OccurrencesRef<'a, T> {
    type Item = Vec<&'a T>;

    fn next(&mut self) -> Option<Vec<&'a T>> {
        let end = *self.ends.next()?;
        let occurrence = self.values.get(self.start..end).unwrap_or_default();
        self.start = end;
        Some(occurrence.iter().collect())
    }
}

/// The raw text of values, as given.
pub struct RawValues<'a> {
    pub(crate) inner: super::matched_arg::RawIter<'a>,
}

impl<'a> Iterator for RawValues<'a> {
    type Item = &'a OsStr;

    fn next(&mut self) -> Option<&'a OsStr> {
        self.inner.next()
    }
}

/// Positions of values on the command line.
pub struct Indices<'a> {
    pub(crate) inner: std::slice::Iter<'a, usize>,
}

impl Iterator for Indices<'_> {
    type Item = usize;

    fn next(&mut self) -> Option<usize> {
        self.inner.next().copied()
    }
}
