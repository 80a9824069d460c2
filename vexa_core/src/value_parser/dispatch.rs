//! The machinery behind `value_parser!`: picks a type's parser at compile time.
//!
//! `value_parser!(T)` calls `value_parser()` on a many-times-referenced
//! `Probe<T>`. Method lookup tries the receiver with each reference removed
//! in turn, so the impl for the most references whose bounds hold wins; each
//! rule below is implemented one reference lower than the one before it.
//! Rules, first match wins:
//!
//! 1. `T: ValueParserFactory` (text, paths, booleans, numbers, `char`)
//! 2. `T: ValueEnum`
//! 3. `T: From<OsString>`
//! 4. `T: From<&OsStr>`
//! 5. `T: From<String>`
//! 6. `T: From<&str>`
//! 7. `T: FromStr` with a displayable error
//! 8. otherwise a compile error saying the type has no parser.

use std::ffi::{OsStr, OsString};
use std::fmt;
use std::marker::PhantomData;
use std::str::FromStr;

use super::{
    EnumValueParser, FromStrValueParser, MapValueParser, OsStringValueParser, StringValueParser, ValueParserFactory,
};
use crate::ValueEnum;

/// Stands for the type whose parser is looked up.
pub struct Probe<T>(PhantomData<fn() -> T>);

impl<T> Probe<T> {
    #[allow(clippy::new_without_default)]
    pub fn new() -> Self {
        Probe(PhantomData)
    }
}

/// One rule of the selection; each impl below sits one reference lower than the one
/// before it and applies only when its bounds hold. One trait for all of them keeps
/// the macro's expansion to a single import.
pub trait Via {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: ValueParserFactory> Via for &&&&&&&Probe<T> {
    type Parser = T::Parser;
    fn value_parser(&self) -> Self::Parser {
        T::value_parser()
    }
}

impl<T: ValueEnum + Clone + Send + Sync + 'static> Via for &&&&&&Probe<T> {
    type Parser = EnumValueParser<T>;
    fn value_parser(&self) -> Self::Parser {
        EnumValueParser::new()
    }
}

fn from_os_string<T: From<OsString>>(value: OsString) -> T {
    T::from(value)
}

fn from_os_str<T: for<'a> From<&'a OsStr>>(value: OsString) -> T {
    T::from(&value)
}

fn from_string<T: From<String>>(value: String) -> T {
    T::from(value)
}

fn from_str_ref<T: for<'a> From<&'a str>>(value: String) -> T {
    T::from(&value)
}

impl<T: From<OsString> + Clone + Send + Sync + 'static> Via for &&&&&Probe<T> {
    type Parser = MapValueParser<OsStringValueParser, fn(OsString) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(OsStringValueParser::new(), from_os_string::<T> as fn(OsString) -> T)
    }
}

impl<T: for<'a> From<&'a OsStr> + Clone + Send + Sync + 'static> Via for &&&&Probe<T> {
    type Parser = MapValueParser<OsStringValueParser, fn(OsString) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(OsStringValueParser::new(), from_os_str::<T> as fn(OsString) -> T)
    }
}

impl<T: From<String> + Clone + Send + Sync + 'static> Via for &&&Probe<T> {
    type Parser = MapValueParser<StringValueParser, fn(String) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(StringValueParser::new(), from_string::<T> as fn(String) -> T)
    }
}

impl<T: for<'a> From<&'a str> + Clone + Send + Sync + 'static> Via for &&Probe<T> {
    type Parser = MapValueParser<StringValueParser, fn(String) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(StringValueParser::new(), from_str_ref::<T> as fn(String) -> T)
    }
}

impl<T> Via for &Probe<T>
where
    T: FromStr + Clone + Send + Sync + 'static,
    T::Err: fmt::Display,
{
    type Parser = FromStrValueParser<T>;
    fn value_parser(&self) -> Self::Parser {
        FromStrValueParser::new()
    }
}

/// The last rule: demands a `ValueParserFactory`, whose missing-impl message
/// explains what the type needs.
pub trait ViaNothing<T> {
    fn value_parser(&self) -> T::Parser
    where
        T: ValueParserFactory;
}

impl<T> ViaNothing<T> for Probe<T> {
    fn value_parser(&self) -> T::Parser
    where
        T: ValueParserFactory,
    {
        T::value_parser()
    }
}

/// The value parser for a type, chosen at compile time.
///
/// ```
/// let port = vexa::value_parser!(u16).range(1..);
/// let name = vexa::value_parser!(String);
/// # let _ = (port, name);
/// ```
///
/// A type with no way to be parsed is a compile error that says what it needs:
///
/// ```compile_fail
/// #[derive(Clone)]
/// struct Opaque;
/// let _ = vexa::value_parser!(Opaque);
/// ```
#[macro_export]
macro_rules! value_parser {
    ($name:ty) => {{
        #[allow(unused_imports)]
        use $crate::__dispatch::{Via as _, ViaNothing as _};
        let probe = $crate::__dispatch::Probe::<$name>::new();
        (&&&&&&&&probe).value_parser()
    }};
}
