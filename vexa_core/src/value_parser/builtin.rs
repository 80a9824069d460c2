//! The parsers for text, paths and booleans.

use std::ffi::{OsStr, OsString};
use std::path::PathBuf;

use super::TypedValueParser;
use crate::model::{Arg, Command, PossibleValue};
use crate::command_error::messages;
use crate::error::Error;
use crate::utf8;

/// The value as UTF-8, or the invalid-UTF-8 error.
pub(crate) fn require_utf8<'v>(cmd: &Command, value: &'v OsStr) -> Result<&'v str, Error> {
    utf8::to_str(value).ok_or_else(|| messages::invalid_utf8(cmd))
}

macro_rules! unit_parser {
    ($(#[$doc:meta])* $name:ident) => {
        $(#[$doc])*
        #[derive(Clone, Copy, Debug, Default)]
        #[non_exhaustive]
        pub struct $name;

        impl $name {
            /// The parser.
            pub fn new() -> Self {
                $name
            }
        }
    };
}

unit_parser!(
    /// Accepts UTF-8 text as a `String`.
    StringValueParser
);
unit_parser!(
    /// Accepts any text as an `OsString`.
    OsStringValueParser
);
unit_parser!(
    /// Accepts a non-empty path as a `PathBuf`.
    PathBufValueParser
);
unit_parser!(
    /// Accepts `true` or `false`.
    BoolValueParser
);
unit_parser!(
    /// Accepts the usual yes/no words (`y`, `yes`, `t`, `true`, `on`, `1`
    /// and `n`, `no`, `f`, `false`, `off`, `0`, any case) as a `bool`.
    BoolishValueParser
);
unit_parser!(
    /// `false` for a no-word (`n`, `no`, `f`, `false`, `off`, `0`) or empty
    /// text, `true` for anything else.
    FalseyValueParser
);
unit_parser!(
    /// Accepts non-empty UTF-8 text as a `String`.
    NonEmptyStringValueParser
);

impl TypedValueParser for StringValueParser {
    type Value = String;

    fn parse_ref(&self, cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        require_utf8(cmd, value).map(str::to_owned)
    }

    #[inline]
    fn parse(&self, cmd: &Command, _arg: Option<&Arg>, value: OsString) -> Result<String, Error> {
        utf8::into_string(value).map_err(|_| messages::invalid_utf8(cmd))
    }
}

impl TypedValueParser for OsStringValueParser {
    type Value = OsString;

    fn parse_ref(&self, _cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<OsString, Error> {
        Ok(value.to_owned())
    }

    fn parse(&self, _cmd: &Command, _arg: Option<&Arg>, value: OsString) -> Result<OsString, Error> {
        Ok(value)
    }
}

impl TypedValueParser for PathBufValueParser {
    type Value = PathBuf;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<PathBuf, Error> {
        if value.is_empty() {
            return Err(empty_value(cmd, arg));
        }
        Ok(PathBuf::from(value))
    }

    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<PathBuf, Error> {
        if value.is_empty() {
            return Err(empty_value(cmd, arg));
        }
        Ok(PathBuf::from(value))
    }
}

fn empty_value(cmd: &Command, arg: Option<&Arg>) -> Error {
    match arg {
        Some(arg) => messages::missing_value(cmd, arg, None),
        None => messages::value_validation(cmd, "", None, "a value is required"),
    }
}

const TRUE_WORDS: [&str; 6] = ["y", "yes", "t", "true", "on", "1"];
const FALSE_WORDS: [&str; 6] = ["n", "no", "f", "false", "off", "0"];

/// The yes/no words, accepted but not listed in help.
fn hidden_yes_no_words() -> Box<dyn Iterator<Item = PossibleValue>> {
    let words = TRUE_WORDS.iter().chain(FALSE_WORDS.iter());
    Box::new(words.map(|word| PossibleValue::new(*word).hide(true)))
}

fn is_word_of(words: &[&str], value: &str) -> bool {
    words.iter().any(|word| word.eq_ignore_ascii_case(value))
}

impl TypedValueParser for BoolValueParser {
    type Value = bool;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        match value.to_str() {
            Some("true") => Ok(true),
            Some("false") => Ok(false),
            _ => Err(messages::invalid_value(cmd, &value.to_string_lossy(), arg, &["true", "false"], &[])),
        }
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(["true", "false"].into_iter().map(PossibleValue::new)))
    }
}

impl TypedValueParser for BoolishValueParser {
    type Value = bool;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        let text = require_utf8(cmd, value)?;
        if is_word_of(&TRUE_WORDS, text) {
            Ok(true)
        } else if is_word_of(&FALSE_WORDS, text) {
            Ok(false)
        } else {
            Err(messages::value_validation(cmd, text, arg, "value was not a boolean"))
        }
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(hidden_yes_no_words())
    }
}

impl TypedValueParser for FalseyValueParser {
    type Value = bool;

    fn parse_ref(&self, cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        let text = require_utf8(cmd, value)?;
        Ok(!(text.is_empty() || is_word_of(&FALSE_WORDS, text)))
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(hidden_yes_no_words())
    }
}

impl TypedValueParser for NonEmptyStringValueParser {
    type Value = String;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        if value.is_empty() {
            return Err(empty_value(cmd, arg));
        }
        require_utf8(cmd, value).map(str::to_owned)
    }

    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<String, Error> {
        if value.is_empty() {
            return Err(empty_value(cmd, arg));
        }
        utf8::into_string(value).map_err(|_| messages::invalid_utf8(cmd))
    }
}
