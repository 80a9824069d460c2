//! The machinery behind `value_parser!`: picks a type's parser at compile time.
//!
//! `value_parser!(T)` calls `value_parser()` on a many-times-referenced
//! `Probe<T>`. Method lookup tries the receiver with each reference removed
//! in turn, so the trait implemented for the most references wins; each
//! rule below is implemented one reference lower than the one before it,
//! and holds only when its bounds do. Rules, first match wins:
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

pub trait ViaFactory {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: ValueParserFactory> ViaFactory for &&&&&&&Probe<T> {
    type Parser = T::Parser;
    fn value_parser(&self) -> Self::Parser {
        T::value_parser()
    }
}

pub trait ViaValueEnum {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: ValueEnum + Clone + Send + Sync + 'static> ViaValueEnum for &&&&&&Probe<T> {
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

pub trait ViaFromOsString {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: From<OsString> + Clone + Send + Sync + 'static> ViaFromOsString for &&&&&Probe<T> {
    type Parser = MapValueParser<OsStringValueParser, fn(OsString) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(OsStringValueParser::new(), from_os_string::<T> as fn(OsString) -> T)
    }
}

pub trait ViaFromOsStr {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: for<'a> From<&'a OsStr> + Clone + Send + Sync + 'static> ViaFromOsStr for &&&&Probe<T> {
    type Parser = MapValueParser<OsStringValueParser, fn(OsString) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(OsStringValueParser::new(), from_os_str::<T> as fn(OsString) -> T)
    }
}

pub trait ViaFromString {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: From<String> + Clone + Send + Sync + 'static> ViaFromString for &&&Probe<T> {
    type Parser = MapValueParser<StringValueParser, fn(String) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(StringValueParser::new(), from_string::<T> as fn(String) -> T)
    }
}

pub trait ViaFromStrRef {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T: for<'a> From<&'a str> + Clone + Send + Sync + 'static> ViaFromStrRef for &&Probe<T> {
    type Parser = MapValueParser<StringValueParser, fn(String) -> T>;
    fn value_parser(&self) -> Self::Parser {
        MapValueParser::new(StringValueParser::new(), from_str_ref::<T> as fn(String) -> T)
    }
}

pub trait ViaFromStr {
    type Parser;
    fn value_parser(&self) -> Self::Parser;
}

impl<T> ViaFromStr for &Probe<T>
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
        use $crate::__dispatch::{
            ViaFactory as _, ViaFromOsStr as _, ViaFromOsString as _, ViaFromStr as _, ViaFromStrRef as _,
            ViaFromString as _, ViaNothing as _, ViaValueEnum as _,
        };
        let probe = $crate::__dispatch::Probe::<$name>::new();
        (&&&&&&&&probe).value_parser()
    }};
}
