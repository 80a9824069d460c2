//! `ValueHint`: what kind of value an argument takes, for shell completion.

/// A hint about an argument's value, kept for completion generators.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ValueHint {
    /// Nothing known.
    #[default]
    Unknown,
    /// No completion.
    Other,
    /// Any path.
    AnyPath,
    /// A file.
    FilePath,
    /// A directory.
    DirPath,
    /// An executable file.
    ExecutablePath,
    /// A command name.
    CommandName,
    /// A command with arguments, usually with a trailing var arg.
    CommandWithArguments,
    /// A command line as one string.
    CommandString,
    /// A user name.
    Username,
    /// A host name.
    Hostname,
    /// A URL.
    Url,
    /// An e-mail address.
    EmailAddress,
}
