//! `ValueRange`: how many values one occurrence of an argument takes.

use std::fmt;
use std::ops::{Range, RangeFrom, RangeFull, RangeInclusive, RangeTo, RangeToInclusive};

/// An inclusive range of value counts, given to `Arg::num_args`.
#[derive(Clone, Copy, PartialEq, Eq, Hash)]
pub struct ValueRange {
    min: usize,
    max: usize,
}

impl ValueRange {
    /// No values (a flag).
    pub const EMPTY: ValueRange = ValueRange { min: 0, max: 0 };
    /// Exactly one value.
    pub const SINGLE: ValueRange = ValueRange { min: 1, max: 1 };

    /// A range from any of the range forms or a single count.
    pub fn new(range: impl Into<ValueRange>) -> Self {
        range.into()
    }

    /// Fewest values an occurrence needs.
    pub fn min_values(&self) -> usize {
        self.min
    }

    /// Most values an occurrence takes (`usize::MAX` when unbounded).
    pub fn max_values(&self) -> usize {
        self.max
    }

    /// Whether any value can be taken.
    pub fn takes_values(&self) -> bool {
        self.max > 0
    }

    /// Whether more than one value can be taken.
    pub fn is_multiple(&self) -> bool {
        self.max > 1
    }

    /// Whether there is no upper bound.
    pub fn is_unbounded(&self) -> bool {
        self.max == usize::MAX
    }

    /// The counts from `min` to `max`; an empty range such as `3..1` is a
    /// programmer error, caught in debug builds and taken as `min` otherwise.
    fn from_bounds(min: usize, max: usize) -> Self {
        debug_assert!(min <= max, "num_args: the range {min}..={max} holds no count; give a count or a range such as {min}..");
        ValueRange { min, max: max.max(min) }
    }
}

impl Default for ValueRange {
    fn default() -> Self {
        ValueRange::SINGLE
    }
}

impl From<usize> for ValueRange {
    fn from(count: usize) -> Self {
        ValueRange::from_bounds(count, count)
    }
}

impl From<Range<usize>> for ValueRange {
    fn from(range: Range<usize>) -> Self {
        debug_assert!(range.start < range.end, "num_args: the range {range:?} holds no count; give a count or a range such as {}..", range.start);
        ValueRange::from_bounds(range.start, range.end.saturating_sub(1).max(range.start))
    }
}

impl From<RangeInclusive<usize>> for ValueRange {
    fn from(range: RangeInclusive<usize>) -> Self {
        ValueRange::from_bounds(*range.start(), *range.end())
    }
}

impl From<RangeFrom<usize>> for ValueRange {
    fn from(range: RangeFrom<usize>) -> Self {
        ValueRange::from_bounds(range.start, usize::MAX)
    }
}

impl From<RangeTo<usize>> for ValueRange {
    fn from(range: RangeTo<usize>) -> Self {
        debug_assert!(range.end > 0, "num_args: the range ..0 holds no count; use num_args(0) for no values");
        ValueRange::from_bounds(0, range.end.saturating_sub(1))
    }
}

impl From<RangeToInclusive<usize>> for ValueRange {
    fn from(range: RangeToInclusive<usize>) -> Self {
        ValueRange::from_bounds(0, range.end)
    }
}

impl From<RangeFull> for ValueRange {
    fn from(_: RangeFull) -> Self {
        ValueRange::from_bounds(0, usize::MAX)
    }
}

impl fmt::Display for ValueRange {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if self.min == self.max {
            write!(f, "{}", self.min)
        } else if self.is_unbounded() {
            write!(f, "{}..", self.min)
        } else {
            write!(f, "{}..={}", self.min, self.max)
        }
    }
}

impl fmt::Debug for ValueRange {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Display::fmt(self, f)
    }
}
