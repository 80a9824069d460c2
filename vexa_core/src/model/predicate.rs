//! `ArgPredicate`: a condition on another argument, for conditional defaults and requirements.

use std::ffi::{OsStr, OsString};

use super::arg::Arg;
use super::possible_value::eq_ignore_case;

/// What must hold for an argument for a conditional setting to apply.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum ArgPredicate {
    /// The argument is present.
    IsPresent,
    /// The argument has this value.
    Equals(OsString),
}

impl<'a> From<&'a str> for ArgPredicate {
    fn from(value: &'a str) -> Self {
        ArgPredicate::Equals(value.into())
    }
}

impl<'a> From<&'a OsStr> for ArgPredicate {
    fn from(value: &'a OsStr) -> Self {
        ArgPredicate::Equals(value.to_owned())
    }
}

impl From<String> for ArgPredicate {
    fn from(value: String) -> Self {
        ArgPredicate::Equals(value.into())
    }
}

impl From<OsString> for ArgPredicate {
    fn from(value: OsString) -> Self {
        ArgPredicate::Equals(value)
    }
}

impl<'a> From<Option<&'a str>> for ArgPredicate {
    fn from(value: Option<&'a str>) -> Self {
        match value {
            Some(value) => ArgPredicate::from(value),
            None => ArgPredicate::IsPresent,
        }
    }
}

/// Whether the value `given` to `arg` is `expected` as the argument accepted
/// it: the same text, the same text in another case with `ignore_case`, or
/// the same possible value (by its name or an alias).
pub(crate) fn is_same_value(arg: Option<&Arg>, given: &OsStr, expected: &OsStr) -> bool {
    if given == expected {
        return true;
    }
    let (Some(arg), Some(given), Some(expected)) = (arg, given.to_str(), expected.to_str()) else { return false };
    let ignore_case = arg.is_ignore_case_set();
    if ignore_case && eq_ignore_case(given, expected) {
        return true;
    }
    let Some(mut values) = arg.each_possible_value() else { return false };
    values.any(|pv| pv.matches_as_set(given, ignore_case) && pv.matches_as_set(expected, ignore_case))
}
