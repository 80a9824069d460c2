//! `ValueParser`: the value parser an argument holds, the type-erased face of
//! a typed parser (the parsers themselves are in `value_parser/`), and `Text`,
//! the text of a value as a parser is handed it.

use std::borrow::Cow;
use std::ffi::{OsStr, OsString};
use std::sync::Arc;

use super::any_value::{AnyValueId, AnyValues};
use super::arg::Arg;
use super::command::Command;
use super::possible_value::PossibleValue;
use crate::error::Error;
use crate::few::Few;

/// The text of a value to parse, as the parser is handed it.
pub(crate) enum Text<'a> {
    /// A word of the command line or the environment, which may be kept.
    Owned(OsString),
    /// A default of the argument, copied if it must be kept.
    Borrowed(&'a OsStr),
    /// A text of the library's own, kept without a copy.
    Static(&'static OsStr),
}

impl Text<'_> {
    pub(crate) fn as_os_str(&self) -> &OsStr {
        match self {
            Text::Owned(text) => text,
            Text::Borrowed(text) => text,
            Text::Static(text) => text,
        }
    }

    pub(crate) fn into_owned(self) -> OsString {
        match self {
            Text::Owned(text) => text,
            Text::Borrowed(text) => text.to_owned(),
            Text::Static(text) => text.to_owned(),
        }
    }

    /// The text to keep as a raw value.
    pub(crate) fn into_raw(self) -> Cow<'static, OsStr> {
        match self {
            Text::Static(text) => Cow::Borrowed(text),
            text => Cow::Owned(text.into_owned()),
        }
    }
}

/// The type-erased face of a [`TypedValueParser`](crate::builder::TypedValueParser).
pub(crate) trait AnyValueParser: Send + Sync + 'static {
    /// As `parse_into`, from text it may keep; gives back the raw text
    /// unless the value is that text.
    fn add_text(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        text: Text<'_>,
        values: &mut AnyValues,
    ) -> Result<Option<Cow<'static, OsStr>>, Error>;
    /// Whether each value is the text it was parsed from.
    fn keeps_text(&self) -> bool;
    /// Parses words of the command line and adds them to `values`, for a
    /// parser that keeps the text: no raw text is left over.
    fn add_kept_texts(&self, cmd: &Command, arg: Option<&Arg>, words: Few<OsString>, values: &mut AnyValues) -> Result<(), Error>;
    fn new_values(&self) -> AnyValues;
    fn type_id(&self) -> AnyValueId;
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>>;
}

/// Any value parser, as an argument holds it.
// `impl ValueParser` blocks: here (what an argument and the parser ask of the
// parser it holds), and in `value_parser/mod.rs` (the constructors, which name
// the parsers, and the parser an action implies).
#[derive(Clone)]
pub struct ValueParser(pub(crate) Shared);

/// A parser without state (most are) is shared without an allocation.
#[derive(Clone)]
pub(crate) enum Shared {
    Stateless(&'static dyn AnyValueParser),
    Counted(Arc<dyn AnyValueParser>),
}

impl ValueParser {
    #[inline]
    fn parser(&self) -> &dyn AnyValueParser {
        match &self.0 {
            Shared::Stateless(parser) => *parser,
            Shared::Counted(parser) => &**parser,
        }
    }

    /// The type of the values this parser stores.
    pub fn type_id(&self) -> AnyValueId {
        self.parser().type_id()
    }

    /// The values this parser accepts, when it knows them.
    pub fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.parser().possible_values()
    }

    /// Parses a value and adds it to `values`; gives back the raw text
    /// unless the value is that text.
    pub(crate) fn add_text(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        text: Text<'_>,
        values: &mut AnyValues,
    ) -> Result<Option<Cow<'static, OsStr>>, Error> {
        self.parser().add_text(cmd, arg, text, values)
    }

    /// Whether each value is the text it was parsed from, so that its raw
    /// value can be read back from it.
    pub(crate) fn keeps_text(&self) -> bool {
        self.parser().keeps_text()
    }

    /// Parses words and adds them to `values`, when the parser keeps the text.
    pub(crate) fn add_kept_texts(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        words: Few<OsString>,
        values: &mut AnyValues,
    ) -> Result<(), Error> {
        self.parser().add_kept_texts(cmd, arg, words, values)
    }

    /// Whether the parser accepts `value`: for the definition checks, and
    /// for `ignore_errors`, which leaves out a refused value alone.
    pub(crate) fn check(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<(), Error> {
        self.add_text(cmd, arg, Text::Borrowed(value), &mut self.new_values()).map(drop)
    }

    /// No values yet, of the type this parser makes.
    pub(crate) fn new_values(&self) -> AnyValues {
        self.parser().new_values()
    }
}

impl std::fmt::Debug for ValueParser {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(f, "ValueParser<{}>", self.type_id())
    }
}
