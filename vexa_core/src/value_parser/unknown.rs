//! `UnknownArgumentValueParser`: stands in for an argument that no longer exists.

use std::ffi::OsStr;

use super::TypedValueParser;
use crate::command_error::messages;
use crate::error::{ContextKind, ContextValue, Error};
use crate::model::{Arg, Command};
use crate::text::{Str, StyledStr};

/// Refuses every value with the error of an unknown argument, and tips: for
/// an option an application has removed or renamed, kept (hidden) so that
/// its users learn what to write instead.
///
/// Given to a flag, it refuses the flag when given; left out, the flag has
/// no value, and other checks pass over this parser. Its values would be
/// `String`s: a derived field for it is an `Option<String>` (with
/// `action = ArgAction::SetTrue` for a flag), which stays `None`.
///
/// ```
/// use vexa::builder::UnknownArgumentValueParser;
/// use vexa::{Arg, ArgAction, Command};
///
/// let cmd = Command::new("fmt")
///     .arg(Arg::new("quiet").long("quiet").action(ArgAction::SetTrue))
///     .arg(
///         Arg::new("silent")
///             .long("silent")
///             .action(ArgAction::SetTrue)
///             .hide(true)
///             .value_parser(UnknownArgumentValueParser::suggest_arg("--quiet").and_suggest("'--silent' was renamed in 2.0")),
///     );
/// let err = cmd.clone().try_get_matches_from(["fmt", "--silent"]).unwrap_err();
/// assert_eq!(err.kind(), vexa::error::ErrorKind::UnknownArgument);
/// assert!(err.to_string().starts_with(
///     "error: unexpected argument '--silent' found\n\n  tip: a similar argument exists: '--quiet'\n  tip: '--silent' was renamed in 2.0\n"
/// ));
/// assert!(!cmd.try_get_matches_from(["fmt"]).unwrap().get_flag("quiet"));
/// ```
#[derive(Clone, Debug)]
pub struct UnknownArgumentValueParser {
    arg: Option<Str>,
    suggestions: Vec<StyledStr>,
}

impl UnknownArgumentValueParser {
    /// Suggests the argument to use instead, as written (`--quiet`).
    pub fn suggest_arg(arg: impl Into<Str>) -> Self {
        UnknownArgumentValueParser { arg: Some(arg.into()), suggestions: Vec::new() }
    }

    /// Gives a tip of the application's own.
    pub fn suggest(text: impl Into<StyledStr>) -> Self {
        UnknownArgumentValueParser { arg: None, suggestions: vec![text.into()] }
    }

    /// Adds a tip of the application's own.
    #[must_use]
    pub fn and_suggest(mut self, text: impl Into<StyledStr>) -> Self {
        self.suggestions.push(text.into());
        self
    }
}

impl TypedValueParser for UnknownArgumentValueParser {
    type Value = String;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, _value: &OsStr) -> Result<String, Error> {
        let typed = match arg {
            Some(arg) => match (arg.get_long(), arg.get_short()) {
                (Some(long), _) => format!("--{long}"),
                (None, Some(short)) => format!("-{short}"),
                (None, None) => messages::label_of(Some(arg)),
            },
            None => messages::label_of(None),
        };
        let tips: Vec<messages::Tip> = self.arg.iter().map(|arg| messages::Tip::SimilarArg(arg.to_string())).collect();
        let mut err = messages::unknown_argument(cmd, &typed, &tips);
        if !self.suggestions.is_empty() {
            err.insert(ContextKind::Suggested, ContextValue::StyledStrs(self.suggestions.clone()));
        }
        Err(err)
    }
}
