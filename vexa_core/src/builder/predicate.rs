//! `ArgPredicate`: a condition on another argument, for conditional defaults and requirements.

use std::ffi::{OsStr, OsString};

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
