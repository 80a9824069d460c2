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
    note = "implement `vexa::ValueEnum`, `std::str::FromStr` (with an error that implements `Display`) or `vexa::builder::ValueParserFactory` for it, or give the argument a `value_parser`; parsed values must also be `Clone + Send + Sync + 'static`",
    note = "a field whose type derives `Subcommand` needs `#[command(subcommand)]`, and one whose type derives `Args` needs `#[command(flatten)]`"
)]
pub trait ValueParserFactory {
    /// The parser type.
    type Parser;
    /// The parser.
    fn value_parser() -> Self::Parser;
}

/// Each type's parser, made with the parser's `new()`.
macro_rules! factories {
    ($($t:ty => $parser:ty),* $(,)?) => {$(
        impl ValueParserFactory for $t {
            type Parser = $parser;
            fn value_parser() -> Self::Parser {
                <$parser>::new()
            }
        }
    )*};
}

factories!(
    String => StringValueParser,
    OsString => OsStringValueParser,
    PathBuf => PathBufValueParser,
    bool => BoolValueParser,
    i8 => RangedIntValueParser<i8>,
    i16 => RangedIntValueParser<i16>,
    i32 => RangedIntValueParser<i32>,
    i64 => RangedIntValueParser<i64>,
    i128 => RangedIntValueParser<i128>,
    isize => RangedIntValueParser<isize>,
    u8 => RangedIntValueParser<u8>,
    u16 => RangedIntValueParser<u16>,
    u32 => RangedIntValueParser<u32>,
    u64 => RangedIntValueParser<u64>,
    u128 => RangedIntValueParser<u128>,
    usize => RangedIntValueParser<usize>,
    f32 => FromStrValueParser<f32>,
    f64 => FromStrValueParser<f64>,
    char => FromStrValueParser<char>,
);
