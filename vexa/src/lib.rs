//! vexa: a command-line argument parser.
//!
//! Define a [`Command`] with [`Arg`]s (or derive one with the `derive`
//! feature), parse the command line into [`ArgMatches`], and read typed
//! values from them. Usage errors come back as [`Error`] values that print
//! themselves and exit with code 2; help and version exit with 0.

#![deny(unsafe_code)]

pub mod builder;
pub mod error;
mod matches;
mod output;
mod parser;
mod suggest;
mod traits;
mod value_parser;

pub use builder::{Arg, ArgAction, ArgGroup, Command, Id, ValueHint};
pub use error::Error;
pub use matches::{ArgMatches, MatchesError, ValueSource};
pub use traits::{Args, CommandFactory, FromArgMatches, Parser, Subcommand, ValueEnum};

/// Iterators and errors of [`ArgMatches`].
pub mod parser_results {
    pub use crate::matches::{Indices, OccurrencesRef, RawValues, Values, ValuesRef};
}

#[doc(hidden)]
pub use value_parser::dispatch as __dispatch;

#[cfg(feature = "derive")]
pub use vexa_derive::{Args, Parser, Subcommand, ValueEnum};
