//! The runtime of vexa: commands, arguments, parsing, validation, help and usage
//! errors. Use it through the `vexa` crate, which re-exports everything here
//! together with the derives.
//!
//! Features, on by default (`vexa` forwards them and documents each): `color`
//! (styles in help, usage and errors), `suggestions` (similar names in tips),
//! `wrap_help` (help to the terminal's width), `error-context` (messages written
//! from the error's context), `env` (`Arg::env`), `unicode` (the width of wide
//! and combining characters). Off by default: `complete`, `man`, `markdown`.

#![deny(unsafe_code)]
#![warn(missing_docs)]

#[macro_use]
mod text;
pub mod builder;
#[cfg(feature = "complete")]
pub mod complete;
pub mod error;
#[cfg(feature = "man")]
pub mod man;
#[cfg(feature = "markdown")]
pub mod markdown;
mod few;
mod macros;
mod matches;
mod outlined;
mod output;
mod parser;
#[cfg(any(feature = "man", feature = "markdown"))]
mod reference;
mod sort;
#[cfg(feature = "suggestions")]
mod suggest;
#[cfg(not(feature = "suggestions"))]
mod suggest {
    //! Without the `suggestions` feature no similar name is suggested.

    /// No candidate, ever.
    pub(crate) fn closest<'a>(_typed: &str, _candidates: impl IntoIterator<Item = &'a str>) -> Option<String> {
        None
    }
}
mod traits;
mod value_parser;

pub use builder::{Arg, ArgAction, ArgGroup, ColorChoice, Command, Id, ValueHint};
pub use error::Error;
pub use matches::{ArgMatches, MatchesError, ValueSource};
pub use builder::value_enum::ValueEnum;
pub use traits::{Args, CommandFactory, FromArgMatches, Parser, Subcommand};

/// Iterators and errors of [`ArgMatches`].
pub mod parser_results {
    pub use crate::matches::{Indices, OccurrencesRef, RawValues, Values, ValuesRef};
}

#[doc(hidden)]
pub use builder::ArgSpec as __ArgSpec;
#[doc(hidden)]
pub use macros::{__join_authors, __non_empty};
#[doc(hidden)]
pub use value_parser::dispatch as __dispatch;
