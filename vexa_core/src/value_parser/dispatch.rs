//! The machinery behind `value_parser!`: picks a type's parser at compile time.
//!
//! `value_parser!(T)` calls `value_parser()` on a `Probe<T>`. Each rule below is an
//! inherent method of one step of a chain of wrappers, `Probe<T>` dereferencing to
//! the next rule's step and so on; a method applies only when its impl's bounds
//! hold, and method lookup takes the first step that has one. Inherent methods need
//! no trait in scope, so the macro expands to a single call. Rules, first match wins:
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
use std::ops::Deref;
use std::str::FromStr;

use super::{
    EnumValueParser, FromStrValueParser, MapValueParser, OsStringValueParser, StringValueParser, ValueParserFactory,
};
use crate::model::value_enum::ValueEnum;

/// Declares the steps of the chain: each holds the next and dereferences to it.
macro_rules! steps {
    ($($step:ident => $next:ident;)*) => {$(
        #[doc(hidden)]
        pub struct $step<T>($next<T>);

        impl<T> Deref for $step<T> {
            type Target = $next<T>;
            fn deref(&self) -> &$next<T> {
                &self.0
            }
        }
    )*};
}

steps! {
    Probe => ByValueEnum;
    ByValueEnum => ByFromOsString;
    ByFromOsString => ByFromOsStr;
    ByFromOsStr => ByFromString;
    ByFromString => ByFromStrRef;
    ByFromStrRef => ByFromStr;
    ByFromStr => ByNothing;
}

/// The last step.
#[doc(hidden)]
pub struct ByNothing<T>(PhantomData<fn() -> T>);

impl<T> Probe<T> {
    /// Stands for the type whose parser is looked up.
    #[allow(clippy::new_without_default)]
    pub fn new() -> Self {
        Probe(ByValueEnum(ByFromOsString(ByFromOsStr(ByFromString(ByFromStrRef(ByFromStr(ByNothing(PhantomData))))))))
    }
}

impl<T: ValueParserFactory> Probe<T> {
    pub fn value_parser(&self) -> T::Parser {
        T::value_parser()
    }
}

impl<T: ValueEnum + Clone + Send + Sync + 'static> ByValueEnum<T> {
    pub fn value_parser(&self) -> EnumValueParser<T> {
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

impl<T: From<OsString> + Clone + Send + Sync + 'static> ByFromOsString<T> {
    pub fn value_parser(&self) -> MapValueParser<OsStringValueParser, fn(OsString) -> T> {
        MapValueParser::new(OsStringValueParser::new(), from_os_string::<T> as fn(OsString) -> T)
    }
}

impl<T: for<'a> From<&'a OsStr> + Clone + Send + Sync + 'static> ByFromOsStr<T> {
    pub fn value_parser(&self) -> MapValueParser<OsStringValueParser, fn(OsString) -> T> {
        MapValueParser::new(OsStringValueParser::new(), from_os_str::<T> as fn(OsString) -> T)
    }
}

impl<T: From<String> + Clone + Send + Sync + 'static> ByFromString<T> {
    pub fn value_parser(&self) -> MapValueParser<StringValueParser, fn(String) -> T> {
        MapValueParser::new(StringValueParser::new(), from_string::<T> as fn(String) -> T)
    }
}

impl<T: for<'a> From<&'a str> + Clone + Send + Sync + 'static> ByFromStrRef<T> {
    pub fn value_parser(&self) -> MapValueParser<StringValueParser, fn(String) -> T> {
        MapValueParser::new(StringValueParser::new(), from_str_ref::<T> as fn(String) -> T)
    }
}

impl<T> ByFromStr<T>
where
    T: FromStr + Clone + Send + Sync + 'static,
    T::Err: fmt::Display,
{
    pub fn value_parser(&self) -> FromStrValueParser<T> {
        FromStrValueParser::new()
    }
}

/// `T` is `Self`: how the last rule names its type without a bound on it.
#[doc(hidden)]
pub trait SameAs<T> {}

impl<T> SameAs<T> for T {}

impl<T> ByNothing<T> {
    /// The last rule: demands a `ValueParserFactory`, whose missing-impl message
    /// explains what the type needs. The bound is on `U`, which is `T` once the call
    /// is chosen: a bound on `T` itself would rule this method out while it is looked
    /// up, and the error would list every rule's bounds instead.
    pub fn value_parser<U>(&self) -> U::Parser
    where
        T: SameAs<U>,
        U: ValueParserFactory,
    {
        U::value_parser()
    }
}

/// The value parser for a type, chosen at compile time.
///
/// It serves every type that has a way to be made from a command-line word,
/// the first of these ways that applies being the one taken:
///
/// | type | parser | accepts |
/// |---|---|---|
/// | `String` | [`StringValueParser`](crate::builder::StringValueParser) | UTF-8 text |
/// | `OsString` | [`OsStringValueParser`](crate::builder::OsStringValueParser) | any text |
/// | `PathBuf` | [`PathBufValueParser`](crate::builder::PathBufValueParser) | a non-empty path |
/// | `bool` | [`BoolValueParser`](crate::builder::BoolValueParser) | `true` or `false` |
/// | `i8` … `i128`, `isize`, `u8` … `u128`, `usize` | [`RangedIntValueParser`](crate::builder::RangedIntValueParser) | an integer of the type, limited further with `.range(…)` |
/// | `f32`, `f64`, `char` | [`FromStrValueParser`](crate::builder::FromStrValueParser) | what their `FromStr` accepts |
/// | a type with its own [`ValueParserFactory`](crate::builder::ValueParserFactory) | its parser | what that parser accepts |
/// | a [`ValueEnum`](crate::ValueEnum) (`#[derive(ValueEnum)]`) | [`EnumValueParser`](crate::builder::EnumValueParser) | the names of its values, listed in help |
/// | `From<OsString>`, else `From<&OsStr>` | the conversion, from an `OsString` | any text |
/// | `From<String>`, else `From<&str>` | the conversion, from a `String` | UTF-8 text |
/// | `FromStr` with an error that is `Display` | [`FromStrValueParser`](crate::builder::FromStrValueParser) | what `from_str` accepts; its error is the message |
///
/// Values must also be `Clone + Send + Sync + 'static` to be stored in
/// [`ArgMatches`](crate::ArgMatches).
///
/// ```
/// use std::net::IpAddr;
/// use vexa::{value_parser, Arg, Command};
///
/// let cmd = Command::new("serve")
///     .arg(Arg::new("port").long("port").value_parser(value_parser!(u16).range(1..)))
///     .arg(Arg::new("bind").long("bind").value_parser(value_parser!(IpAddr)));
/// let matches = cmd.try_get_matches_from(["serve", "--port", "8080", "--bind", "::1"]).unwrap();
/// assert_eq!(matches.get_one::<u16>("port"), Some(&8080));
/// assert!(matches.get_one::<IpAddr>("bind").unwrap().is_loopback());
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
    ($name:ty) => {
        $crate::__dispatch::Probe::<$name>::new().value_parser()
    };
}
