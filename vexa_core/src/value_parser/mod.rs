//! Value parsers: turning the text of a value into a typed value.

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

use crate::model::any_value::{self, AnyValues};
use crate::model::value_parser::{AnyValueParser, Shared, Text};
use crate::model::{AnyValueId, Arg, ArgAction, Command, IntoResettable, PossibleValue, Resettable, ValueParser};
use crate::error::Error;
use crate::few::Few;

/// A boxed error, the form fallible user functions report through.
pub(crate) type BoxError = Box<dyn std::error::Error + Send + Sync + 'static>;

/// The error for a value a user function rejected, with the function's
/// error as the reason and the source.
fn rejected(cmd: &Command, value: &str, arg: Option<&Arg>, err: BoxError) -> Error {
    crate::command_error::messages::value_validation(cmd, value, arg, &err.to_string()).with_source(err)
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
        if keeps_text::<P>() && list.is_empty() {
            // The values take the words' list in place (a `String`,
            // `OsString` or `PathBuf` is the buffer of its word): no second
            // list.
            let parsed: Result<Vec<P::Value>, Error> =
                words.into_iter().map(|word| TypedValueParser::parse(self, cmd, arg, word)).collect();
            *list = Few::Many(parsed?);
            return Ok(());
        }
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

    /// The parser of counts (`u8`), made once, then shared: the one with
    /// state among the implied parsers.
    pub(crate) fn count() -> Self {
        static COUNT: std::sync::OnceLock<ValueParser> = std::sync::OnceLock::new();
        COUNT.get_or_init(|| ValueParser::new(RangedIntValueParser::<u8>::new())).clone()
    }

    /// The parser an action implies when none is given.
    pub(crate) fn implied_by(action: ArgAction) -> Self {
        match action {
            ArgAction::SetTrue | ArgAction::SetFalse => ValueParser::bool(),
            // Only the settings that make an argument count set the switch.
            ArgAction::Count => crate::on_use::count_parser().map_or_else(ValueParser::string, |count| count()),
            _ => ValueParser::string(),
        }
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

// The one builder method of `Arg` that makes a value parser (see `Arg`).
impl Arg {
    /// The values the argument accepts.
    #[deprecated(note = "use `value_parser([...])` or `value_parser(PossibleValuesParser::new([...]))`")]
    #[must_use]
    pub fn possible_values(mut self, values: impl IntoIterator<Item = impl Into<PossibleValue>>) -> Self {
        self.value_parser = Some(ValueParser::new(PossibleValuesParser::new(values)));
        self
    }
}
