//! `MatchesError`: a request to `ArgMatches` that cannot be answered.

use std::fmt;

use crate::model::AnyValueId;

/// Why a typed lookup in `ArgMatches` failed.
#[derive(Clone, Debug, PartialEq, Eq)]
#[non_exhaustive]
pub enum MatchesError {
    /// The values have another type than the one asked for.
    Downcast {
        /// The type the values have.
        actual: AnyValueId,
        /// The type asked for.
        expected: AnyValueId,
    },
    /// No argument or group of the command has this id.
    UnknownArgument {
        /// The id asked for.
        id: String,
    },
}

impl fmt::Display for MatchesError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            MatchesError::Downcast { actual, expected } => write!(
                f,
                "could not read the values as `{expected}`; the argument's value parser makes `{actual}`"
            ),
            MatchesError::UnknownArgument { id } => {
                write!(f, "'{id}' is not the id of an argument or group of this command")
            }
        }
    }
}

impl std::error::Error for MatchesError {}
