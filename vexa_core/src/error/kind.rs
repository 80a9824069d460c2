//! `ErrorKind`: what went wrong, or which display request stopped parsing.

use std::fmt;

/// The kind of an [`Error`](crate::Error).
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ErrorKind {
    /// A value is not one of the possible values, or is missing.
    InvalidValue,
    /// An argument that no definition matches.
    UnknownArgument,
    /// A word in subcommand position that names no subcommand.
    InvalidSubcommand,
    /// An option that needs `=` was given its value without one.
    NoEquals,
    /// The value parser rejected a value.
    ValueValidation,
    /// More values than the argument takes.
    TooManyValues,
    /// Fewer values than the argument needs.
    TooFewValues,
    /// Not the exact number of values the argument takes.
    WrongNumberOfValues,
    /// Two arguments that cannot be used together, or one used twice.
    ArgumentConflict,
    /// A required argument is missing.
    MissingRequiredArgument,
    /// A subcommand is required but none was given.
    MissingSubcommand,
    /// A value that must be UTF-8 is not.
    InvalidUtf8,
    /// Help was asked for; the message is the help text.
    DisplayHelp,
    /// Nothing was given to a command that shows its help then.
    DisplayHelpOnMissingArgumentOrSubcommand,
    /// The version was asked for; the message is the version text.
    DisplayVersion,
    /// Writing output failed.
    Io,
    /// Formatting output failed.
    Format,
}

impl ErrorKind {
    /// A short description of the kind.
    pub fn as_str(self) -> Option<&'static str> {
        Some(match self {
            ErrorKind::InvalidValue => "one of the values isn't valid for an argument",
            ErrorKind::UnknownArgument => "unexpected argument found",
            ErrorKind::InvalidSubcommand => "unrecognized subcommand",
            ErrorKind::NoEquals => "equal is needed when assigning values to one of the arguments",
            ErrorKind::ValueValidation => "invalid value for one of the arguments",
            ErrorKind::TooManyValues => "unexpected value for an argument found",
            ErrorKind::TooFewValues => "more values required for an argument",
            ErrorKind::WrongNumberOfValues => "too many or too few values for an argument",
            ErrorKind::ArgumentConflict => "an argument cannot be used with one or more of the other specified arguments",
            ErrorKind::MissingRequiredArgument => "one or more required arguments were not provided",
            ErrorKind::MissingSubcommand => "a subcommand is required but one was not provided",
            ErrorKind::InvalidUtf8 => "invalid UTF-8 was detected in one or more arguments",
            ErrorKind::Io => "an I/O error occurred",
            ErrorKind::Format => "a formatting error occurred",
            ErrorKind::DisplayHelp
            | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
            | ErrorKind::DisplayVersion => return None,
        })
    }

    /// Whether the "error" is a request to show help or the version.
    pub(crate) fn is_display(self) -> bool {
        matches!(self, ErrorKind::DisplayHelp | ErrorKind::DisplayVersion)
    }
}

impl fmt::Display for ErrorKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.as_str().unwrap_or("help or version requested"))
    }
}
