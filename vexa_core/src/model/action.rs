//! `ArgAction`: what an occurrence of an argument does to its stored values.

use super::range::ValueRange;

/// The behaviour of an argument when it is found on the command line.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ArgAction {
    /// Store the values of the occurrence; a second occurrence is an error
    /// unless the argument overrides itself.
    Set,
    /// Add the values of each occurrence to the ones already stored.
    Append,
    /// Store `true` when present; `false` by default.
    SetTrue,
    /// Store `false` when present; `true` by default.
    SetFalse,
    /// Count the occurrences (stored as `u8`, saturating).
    Count,
    /// Show help (short help for `-h`, long help for `--help`) and stop.
    Help,
    /// Show the short help and stop.
    HelpShort,
    /// Show the long help and stop.
    HelpLong,
    /// Show the version and stop.
    Version,
}

impl ArgAction {
    /// Whether an occurrence of the argument takes values.
    pub fn takes_values(&self) -> bool {
        matches!(self, ArgAction::Set | ArgAction::Append)
    }

    /// How many values one occurrence takes when `num_args` is not given.
    pub(crate) fn default_num_args(&self) -> ValueRange {
        if self.takes_values() {
            ValueRange::SINGLE
        } else {
            ValueRange::EMPTY
        }
    }

    /// Whether a second occurrence adds to the first instead of replacing it.
    pub(crate) fn accumulates(&self) -> bool {
        matches!(self, ArgAction::Append | ArgAction::Count)
    }

    /// The value stored when the argument is absent, if the action has one.
    pub(crate) fn implicit_default(&self) -> Option<&'static str> {
        match self {
            ArgAction::SetTrue => Some("false"),
            ArgAction::SetFalse => Some("true"),
            ArgAction::Count => Some("0"),
            _ => None,
        }
    }
}
