//! `ValueParserFactory`: the default parser of a type, as `value_parser!` picks it first.

use std::ffi::OsString;
use std::path::PathBuf;

use super::{
    BoolValueParser, FromStrValueParser, OsStringValueParser, PathBufValueParser, RangedIntValueParser,
    StringValueParser,
};

/// A type's own value parser.
///
/// `value_parser!(T)` uses this before looking at `ValueEnum`, `From` and
/// `FromStr`; implement it to give a type of yours a parser of its choice.
#[diagnostic::on_unimplemented(
    message = "`{Self}` cannot be parsed from a command-line value",
    label = "no value parser for this type",
    note = "implement `vexa::ValueEnum`, `std::str::FromStr` (with an error that implements `Display`) or `vexa::builder::ValueParserFactory` for it, or give the argument a `value_parser`"
)]
pub trait ValueParserFactory {
    /// The parser type.
    type Parser;
    /// The parser.
    fn value_parser() -> Self::Parser;
}

impl ValueParserFactory for String {
    type Parser = StringValueParser;
    fn value_parser() -> Self::Parser {
        StringValueParser::new()
    }
}

impl ValueParserFactory for OsString {
    type Parser = OsStringValueParser;
    fn value_parser() -> Self::Parser {
        OsStringValueParser::new()
    }
}

impl ValueParserFactory for PathBuf {
    type Parser = PathBufValueParser;
    fn value_parser() -> Self::Parser {
        PathBufValueParser::new()
    }
}

impl ValueParserFactory for bool {
    type Parser = BoolValueParser;
    fn value_parser() -> Self::Parser {
        BoolValueParser::new()
    }
}

macro_rules! int_factory {
    ($($t:ty),*) => {$(
        impl ValueParserFactory for $t {
            type Parser = RangedIntValueParser<$t>;
            fn value_parser() -> Self::Parser {
                RangedIntValueParser::new()
            }
        }
    )*};
}

int_factory!(i8, i16, i32, i64, i128, isize, u8, u16, u32, u64, u128, usize);

macro_rules! from_str_factory {
    ($($t:ty),*) => {$(
        impl ValueParserFactory for $t {
            type Parser = FromStrValueParser<$t>;
            fn value_parser() -> Self::Parser {
                FromStrValueParser::new()
            }
        }
    )*};
}

from_str_factory!(f32, f64, char);
