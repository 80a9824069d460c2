//! `ValueSource`: where an argument's values came from.

/// Where the values of an argument came from; later variants take precedence.
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
#[non_exhaustive]
pub enum ValueSource {
    /// The argument's default.
    DefaultValue,
    /// The argument's environment variable.
    EnvVariable,
    /// The command line.
    CommandLine,
}

impl ValueSource {
    /// Whether the user gave the value (on the command line or in the environment).
    pub fn is_explicit(self) -> bool {
        self != ValueSource::DefaultValue
    }
}
