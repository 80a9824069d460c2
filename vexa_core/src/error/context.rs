//! `ContextKind` and `ContextValue`: the facts an error carries, from which
//! its message is written.

use std::fmt;

use crate::text::styled::StyledStr;

/// What a piece of an error's context describes.
///
/// The library's own errors carry these, and an application that gives an
/// [`Error`](crate::Error) the same context gets the same message: see
/// [`Error::insert`](crate::Error::insert).
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ContextKind {
    /// The subcommand that is not known, or that has no subcommand given
    /// (`String`).
    InvalidSubcommand,
    /// The argument at fault, as usage writes it, e.g. `--mode <MODE>`
    /// (`String`; `Strings` for the missing required arguments).
    InvalidArg,
    /// The argument given earlier that the invalid one conflicts with
    /// (`String`, or `Strings` for several).
    PriorArg,
    /// The subcommands that could have been given (`Strings`).
    ValidSubcommand,
    /// The arguments that could have been given (`Strings`).
    ValidArg,
    /// The values that would have been accepted (`Strings`).
    ValidValue,
    /// The value at fault (`String`; empty when the value is missing).
    InvalidValue,
    /// How many values were given (`Number`).
    ActualNumValues,
    /// How many values the argument takes (`Number`).
    ExpectedNumValues,
    /// The fewest values the argument takes (`Number`).
    MinValues,
    /// A command the user may have meant (`String`).
    SuggestedCommand,
    /// A subcommand the user may have meant (`String`, or `Strings`).
    SuggestedSubcommand,
    /// An argument the user may have meant (`String`, or `Strings`).
    SuggestedArg,
    /// A value the user may have meant (`String`, or `Strings`).
    SuggestedValue,
    /// Whether the invalid argument could be passed as a value after `--` (`Bool`).
    TrailingArg,
    /// The environment variable the invalid value came from (`String`).
    EnvVariable,
    /// How to give an option a value that looks like an option itself, e.g.
    /// `--message=-x` (`String`).
    AttachedValue,
    /// The subcommand the invalid argument belongs to, given after it (`String`).
    OwningSubcommand,
    /// The subcommand the invalid argument names, which `--` made a plain
    /// argument (`String`).
    EscapedSubcommand,
    /// Further tips, each shown on a `tip:` line (`StyledStrs`).
    Suggested,
    /// The usage of the command the error belongs to (`StyledStr`).
    Usage,
    /// Why a value was rejected, e.g. by a value parser (`String`).
    Custom,
}

impl ContextKind {
    /// A short name of the kind, e.g. `Invalid Argument`.
    pub fn as_str(self) -> Option<&'static str> {
        Some(match self {
            ContextKind::InvalidSubcommand => "Invalid Subcommand",
            ContextKind::InvalidArg => "Invalid Argument",
            ContextKind::PriorArg => "Prior Argument",
            ContextKind::ValidSubcommand => "Valid Subcommand",
            ContextKind::ValidArg => "Valid Argument",
            ContextKind::ValidValue => "Valid Value",
            ContextKind::InvalidValue => "Invalid Value",
            ContextKind::ActualNumValues => "Actual Number of Values",
            ContextKind::ExpectedNumValues => "Expected Number of Values",
            ContextKind::MinValues => "Minimum Number of Values",
            ContextKind::SuggestedCommand => "Suggested Command",
            ContextKind::SuggestedSubcommand => "Suggested Subcommand",
            ContextKind::SuggestedArg => "Suggested Argument",
            ContextKind::SuggestedValue => "Suggested Value",
            ContextKind::TrailingArg => "Trailing Argument",
            ContextKind::EnvVariable => "Environment Variable",
            ContextKind::AttachedValue => "Attached Value",
            ContextKind::OwningSubcommand => "Owning Subcommand",
            ContextKind::EscapedSubcommand => "Escaped Subcommand",
            ContextKind::Suggested => "Suggested",
            ContextKind::Usage => "Usage",
            ContextKind::Custom => return None,
        })
    }
}

impl fmt::Display for ContextKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.as_str().unwrap_or("Custom"))
    }
}

/// The value of a piece of an error's context.
#[derive(Clone, Debug, PartialEq, Eq)]
#[non_exhaustive]
pub enum ContextValue {
    /// Nothing.
    None,
    /// A yes or no.
    Bool(bool),
    /// One text.
    String(String),
    /// Several texts.
    Strings(Vec<String>),
    /// One text with styles.
    StyledStr(StyledStr),
    /// Several texts with styles.
    StyledStrs(Vec<StyledStr>),
    /// A count.
    Number(isize),
}

impl ContextValue {
    /// The texts of a `String` (one) or `Strings` value; none for the others.
    #[cfg_attr(not(feature = "error-context"), allow(dead_code))]
    pub(crate) fn texts(&self) -> Vec<&str> {
        match self {
            ContextValue::String(text) => vec![text.as_str()],
            ContextValue::Strings(texts) => texts.iter().map(String::as_str).collect(),
            _ => Vec::new(),
        }
    }
}

impl fmt::Display for ContextValue {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            ContextValue::None => Ok(()),
            ContextValue::Bool(yes) => yes.fmt(f),
            ContextValue::String(text) => f.write_str(text),
            ContextValue::Strings(texts) => f.write_str(&texts.join(", ")),
            ContextValue::StyledStr(text) => text.fmt(f),
            ContextValue::StyledStrs(texts) => {
                let plain: Vec<String> = texts.iter().map(StyledStr::to_plain).collect();
                f.write_str(&plain.join(", "))
            }
            ContextValue::Number(count) => count.fmt(f),
        }
    }
}

impl From<bool> for ContextValue {
    fn from(yes: bool) -> Self {
        ContextValue::Bool(yes)
    }
}

impl From<&str> for ContextValue {
    fn from(text: &str) -> Self {
        ContextValue::String(text.to_owned())
    }
}

impl From<String> for ContextValue {
    fn from(text: String) -> Self {
        ContextValue::String(text)
    }
}

impl From<Vec<String>> for ContextValue {
    fn from(texts: Vec<String>) -> Self {
        ContextValue::Strings(texts)
    }
}

impl From<StyledStr> for ContextValue {
    fn from(text: StyledStr) -> Self {
        ContextValue::StyledStr(text)
    }
}

impl From<Vec<StyledStr>> for ContextValue {
    fn from(texts: Vec<StyledStr>) -> Self {
        ContextValue::StyledStrs(texts)
    }
}

impl From<isize> for ContextValue {
    fn from(count: isize) -> Self {
        ContextValue::Number(count)
    }
}
