//! Value parsers: turning the text of a value into a typed value.

mod any_value;
mod builtin;
#[doc(hidden)]
pub mod dispatch;
mod enums;
mod factory;
mod from_str;
mod int;
mod map;
mod unknown;

use std::any::TypeId;
use std::borrow::Cow;
use std::ffi::{OsStr, OsString};
use std::ops::{Range, RangeFrom, RangeInclusive, RangeTo, RangeToInclusive};
use std::sync::Arc;

pub use any_value::AnyValueId;
pub(crate) use any_value::{AnyValues, Texts};
pub use builtin::{
    BoolValueParser, BoolishValueParser, FalseyValueParser, NonEmptyStringValueParser, OsStringValueParser,
    PathBufValueParser, StringValueParser,
};
pub use enums::{EnumValueParser, PossibleValuesParser};
pub use factory::ValueParserFactory;
pub use from_str::FromStrValueParser;
pub use int::RangedIntValueParser;
pub use map::{MapValueParser, TryMapValueParser};
pub use unknown::UnknownArgumentValueParser;

use crate::builder::{Arg, Command, IntoResettable, PossibleValue, Resettable};
use crate::few::Few;
use crate::error::Error;

/// A boxed error, the form fallible user functions report through.
pub(crate) type BoxError = Box<dyn std::error::Error + Send + Sync + 'static>;

/// The error for a value a user function rejected, with the function's
/// error as the reason and the source.
fn rejected(cmd: &Command, value: &str, arg: Option<&Arg>, err: BoxError) -> Error {
    crate::error::messages::value_validation(cmd, value, arg, &err.to_string()).with_source(err)
}

/// Parses one value of an argument into `Self::Value`.
pub trait TypedValueParser: Clone + Send + Sync + 'static {
    /// The parsed type.
    type Value: Send + Sync + Clone + 'static;

    /// Parses a borrowed value.
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<Self::Value, Error>;

    /// Parses an owned value. By default it is borrowed for
    /// [`TypedValueParser::parse_ref`]; a parser whose value is the text
    /// itself takes its buffer instead.
    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<Self::Value, Error> {
        self.parse_ref(cmd, arg, &value)
    }

    /// The values this parser accepts, when it knows them, for help and errors.
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        None
    }

    /// A parser that passes each value through `func`.
    fn map<T, F>(self, func: F) -> MapValueParser<Self, F>
    where
        F: Fn(Self::Value) -> T + Clone + Send + Sync + 'static,
        T: Send + Sync + Clone + 'static,
    {
        MapValueParser::new(self, func)
    }

    /// A parser that passes each value through the fallible `func`.
    fn try_map<T, E, F>(self, func: F) -> TryMapValueParser<Self, F>
    where
        F: Fn(Self::Value) -> Result<T, E> + Clone + Send + Sync + 'static,
        T: Send + Sync + Clone + 'static,
        E: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
    {
        TryMapValueParser::new(self, func)
    }
}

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
    fn as_os_str(&self) -> &OsStr {
        match self {
            Text::Owned(text) => text,
            Text::Borrowed(text) => text,
            Text::Static(text) => text,
        }
    }

    fn into_owned(self) -> OsString {
        match self {
            Text::Owned(text) => text,
            Text::Borrowed(text) => text.to_owned(),
            Text::Static(text) => text.to_owned(),
        }
    }

    /// The text to keep as a raw value.
    fn into_raw(self) -> Cow<'static, OsStr> {
        match self {
            Text::Static(text) => Cow::Borrowed(text),
            text => Cow::Owned(text.into_owned()),
        }
    }
}

/// Whether `P` is a built-in parser whose value is exactly the text it was
/// given, so the raw value can be read back from the value.
fn keeps_text<P: 'static>() -> bool {
    let id = TypeId::of::<P>();
    [
        TypeId::of::<StringValueParser>(),
        TypeId::of::<OsStringValueParser>(),
        TypeId::of::<PathBufValueParser>(),
        TypeId::of::<NonEmptyStringValueParser>(),
    ]
    .contains(&id)
}

/// The type-erased face of a [`TypedValueParser`].
trait AnyValueParser: Send + Sync + 'static {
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

impl<P: TypedValueParser> AnyValueParser for P {
    fn add_text(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        text: Text<'_>,
        values: &mut AnyValues,
    ) -> Result<Option<Cow<'static, OsStr>>, Error> {
        if keeps_text::<P>() {
            values.push(TypedValueParser::parse(self, cmd, arg, text.into_owned())?);
            return Ok(None);
        }
        let value = TypedValueParser::parse_ref(self, cmd, arg, text.as_os_str())?;
        let same = any_value::text_of(&value).is_some_and(|value| value == text.as_os_str());
        values.push(value);
        Ok((!same).then(|| text.into_raw()))
    }

    fn keeps_text(&self) -> bool {
        keeps_text::<P>()
    }

    fn add_kept_texts(&self, cmd: &Command, arg: Option<&Arg>, words: Few<OsString>, values: &mut AnyValues) -> Result<(), Error> {
        let list = values.list_mut::<P::Value>();
        let words = match words {
            Few::One(word) => {
                list.push(TypedValueParser::parse(self, cmd, arg, word)?);
                return Ok(());
            }
            Few::Many(words) => words,
        };
        list.reserve(words.len());
        for word in words {
            list.push(TypedValueParser::parse(self, cmd, arg, word)?);
        }
        Ok(())
    }

    fn new_values(&self) -> AnyValues {
        AnyValues::new::<P::Value>()
    }

    fn type_id(&self) -> AnyValueId {
        AnyValueId::of::<P::Value>()
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        TypedValueParser::possible_values(self)
    }
}

/// Any value parser, as an argument holds it.
#[derive(Clone)]
pub struct ValueParser(Shared);

/// A parser without state (most are) is shared without an allocation.
#[derive(Clone)]
enum Shared {
    Stateless(&'static dyn AnyValueParser),
    Counted(Arc<dyn AnyValueParser>),
}

impl ValueParser {
    /// Wraps a typed parser.
    pub fn new<P: TypedValueParser>(parser: P) -> Self {
        // The parsers of text and `bool` are made by this crate, so that the
        // code behind them is in a program once, not again in each crate
        // that names them (the comparisons are decided when compiling).
        let of = TypeId::of::<P>();
        if of == TypeId::of::<StringValueParser>() {
            return ValueParser::string();
        }
        if of == TypeId::of::<BoolValueParser>() {
            return ValueParser::bool();
        }
        if of == TypeId::of::<OsStringValueParser>() {
            return ValueParser::os_string();
        }
        if of == TypeId::of::<PathBufValueParser>() {
            return ValueParser::path_buf();
        }
        ValueParser::shared(parser)
    }

    /// Wraps a typed parser: shares it, or borrows it for good when it has no state.
    fn shared<P: TypedValueParser>(parser: P) -> Self {
        if std::mem::size_of::<P>() == 0 {
            // A box of a zero-sized value takes no memory: leaking it
            // yields a `'static` parser for free (a stateless parser has
            // nothing to release when dropped).
            return ValueParser(Shared::Stateless(Box::leak(Box::new(parser))));
        }
        ValueParser(Shared::Counted(Arc::new(parser)))
    }

    #[inline]
    fn parser(&self) -> &dyn AnyValueParser {
        match &self.0 {
            Shared::Stateless(parser) => *parser,
            Shared::Counted(parser) => &**parser,
        }
    }

    /// `bool` from `true` or `false`.
    #[inline(never)]
    pub fn bool() -> Self {
        ValueParser::shared(BoolValueParser::new())
    }

    /// A UTF-8 `String`.
    #[inline(never)]
    pub fn string() -> Self {
        ValueParser::shared(StringValueParser::new())
    }

    /// Any `OsString`.
    #[inline(never)]
    pub fn os_string() -> Self {
        ValueParser::shared(OsStringValueParser::new())
    }

    /// A non-empty `PathBuf`.
    #[inline(never)]
    pub fn path_buf() -> Self {
        ValueParser::shared(PathBufValueParser::new())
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

impl<P: Into<ValueParser>> IntoResettable<ValueParser> for P {
    fn into_resettable(self) -> Resettable<ValueParser> {
        Resettable::Value(self.into())
    }
}

impl<P: TypedValueParser> From<P> for ValueParser {
    fn from(parser: P) -> Self {
        ValueParser::new(parser)
    }
}

/// A list of names or `PossibleValue`s is the possible values of the argument.
impl<P: Into<PossibleValue>, const N: usize> From<[P; N]> for ValueParser {
    fn from(values: [P; N]) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

impl<P: Into<PossibleValue>> From<Vec<P>> for ValueParser {
    fn from(values: Vec<P>) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

macro_rules! i64_range_into_parser {
    ($($range:ty),*) => {$(
        impl From<$range> for ValueParser {
            fn from(range: $range) -> Self {
                ValueParser::new(RangedIntValueParser::<i64>::new().range(range))
            }
        }
    )*};
}

i64_range_into_parser!(Range<i64>, RangeInclusive<i64>, RangeFrom<i64>, RangeTo<i64>, RangeToInclusive<i64>);
