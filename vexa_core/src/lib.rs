//! The runtime of vexa: commands, arguments, parsing, validation, help and usage
//! errors. Use it through the `vexa` crate, which re-exports everything here
//! together with the derives.
//!
//! # Cargo features
//!
//! <!-- features: one entry per feature of `vexa_core` -->
//! `vexa` has a feature of the same name for each (and documents them). On by
//! default:
//!
//! - `color`: styles in help, usage and errors.
//! - `suggestions`: similar names in tips.
//! - `wrap_help`: help laid out to the terminal's width.
//! - `error-context`: messages written from the error's context.
//! - `env`: values from environment variables (`Arg::env`).
//! - `unicode`: the display width of wide and combining characters.
//!
//! Off by default:
//!
//! - `complete`: the module `complete`, completion scripts for bash, zsh, fish,
//!   PowerShell and elvish.
//! - `man`: the module `man`, man pages in roff.
//! - `markdown`: the module `markdown`, a Markdown reference of every command.
//! <!-- end of features -->

#![deny(unsafe_code)]
#![warn(missing_docs)]
// docs.rs (`--cfg docsrs`, nightly) marks each item with the feature it needs.
#![cfg_attr(docsrs, feature(doc_cfg))]

#[macro_use]
mod text;
#[cfg(feature = "complete")]
#[cfg_attr(docsrs, doc(cfg(feature = "complete")))]
pub mod complete;
pub mod error;
#[cfg(feature = "man")]
#[cfg_attr(docsrs, doc(cfg(feature = "man")))]
pub mod man;
#[cfg(feature = "markdown")]
#[cfg_attr(docsrs, doc(cfg(feature = "markdown")))]
pub mod markdown;
mod command_error;
mod few;
mod on_use;
mod macros;
mod matches;
mod model;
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
mod utf8;
mod value_parser;

pub use builder::{Arg, ArgAction, ArgGroup, ColorChoice, Command, Id, ValueHint};
pub use error::Error;
pub use matches::{ArgMatches, MatchesError, ValueSource};
pub use model::value_enum::ValueEnum;
pub use traits::{Args, CommandFactory, FromArgMatches, Parser, Subcommand};

/// Defining commands: commands, arguments, groups, possible values and styles.
pub mod builder {
    #[doc(hidden)]
    pub use crate::model::{ArgSpec, ShortName};
    #[cfg(not(feature = "env"))]
    #[doc(hidden)]
    pub use crate::model::EnvNeedsItsFeature;
    pub use crate::model::{
        AnyValueId, Arg, ArgAction, ArgGroup, ArgPredicate, Command, Id, IntoResettable, PossibleValue, Resettable,
        ValueHint, ValueParser, ValueRange,
    };
    pub use crate::text::styling;
    pub use crate::text::{ColorChoice, Str, StyledStr, Styles};
    pub use crate::value_parser::{
        BoolValueParser, BoolishValueParser, EnumValueParser, FalseyValueParser, FromStrValueParser, MapValueParser,
        NonEmptyStringValueParser, OsStringValueParser, PathBufValueParser, PossibleValuesParser, RangedIntValueParser,
        StringValueParser, TryMapValueParser, TypedValueParser, UnknownArgumentValueParser,
        ValueParserFactory,
    };
}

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
