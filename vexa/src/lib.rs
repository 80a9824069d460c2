//! vexa: a command-line argument parser.
//!
//! Describe the command line as Rust types and derive the parser from them (with the
//! `derive` feature); the [derive reference](crate::_derive) lists every attribute.
//!
#![cfg_attr(feature = "derive", doc = "```")]
#![cfg_attr(not(feature = "derive"), doc = "```ignore")]
//! use vexa::{Parser, Subcommand, ValueEnum};
//!
//! /// Keeps notes
//! #[derive(Parser, Debug)]
//! #[command(name = "notes", version = "1.0")]
//! struct Cli {
//!     /// Where the notes are kept
//!     #[arg(short = 'C', long, default_value = "~/notes")]
//!     dir: String,
//!
//!     /// Print more (repeat for more)
//!     #[arg(short, long, action = vexa::ArgAction::Count, global = true)]
//!     verbose: u8,
//!
//!     #[command(subcommand)]
//!     command: Command,
//! }
//!
//! #[derive(Subcommand, Debug, PartialEq)]
//! enum Command {
//!     /// Add a note
//!     Add {
//!         /// The note's text
//!         text: Vec<String>,
//!         #[arg(long, value_enum, default_value_t = Priority::Normal)]
//!         priority: Priority,
//!     },
//!     /// List the notes
//!     List,
//! }
//!
//! #[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
//! enum Priority { Low, Normal, High }
//!
//! let cli = Cli::try_parse_from(["notes", "-v", "add", "--priority", "high", "buy", "milk"]).unwrap();
//! assert_eq!(cli.verbose, 1);
//! assert_eq!(cli.command, Command::Add { text: vec!["buy".into(), "milk".into()], priority: Priority::High });
//!
//! let err = Cli::try_parse_from(["notes", "add", "--priority", "urgent"]).unwrap_err();
//! assert_eq!(err.kind(), vexa::error::ErrorKind::InvalidValue);
//! ```
//!
//! A program calls `Cli::parse()`: it returns the value, or prints help, the version or
//! a usage error and exits (code 0 for help and version, 2 for usage errors).
//!
//! The same commands can be built by hand: define a [`Command`] with [`Arg`]s, parse the
//! command line into [`ArgMatches`], and read typed values from them.
//!
//! ```
//! use vexa::{value_parser, Arg, ArgAction, Command};
//!
//! let cmd = Command::new("serve")
//!     .version("1.0")
//!     .arg(Arg::new("port").short('p').long("port").value_parser(value_parser!(u16).range(1..)).default_value("8080"))
//!     .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
//!     .arg(Arg::new("root").required(true).help("Directory to serve"));
//!
//! let matches = cmd.clone().try_get_matches_from(["serve", "-vv", "--port", "3000", "site"]).unwrap();
//! assert_eq!(matches.get_one::<u16>("port"), Some(&3000));
//! assert_eq!(matches.get_count("verbose"), 2);
//! assert_eq!(matches.get_one::<String>("root").map(String::as_str), Some("site"));
//!
//! let err = cmd.try_get_matches_from(["serve", "--port", "0", "site"]).unwrap_err();
//! assert_eq!(err.kind(), vexa::error::ErrorKind::ValueValidation);
//! assert_eq!(err.exit_code(), 2);
//! ```
//!
//! Names, ids and texts given to the builder (command and argument names, ids, aliases,
//! value names, help texts, headings, versions) are kept as they are when they are
//! `&'static str`: literals, `env!`, `concat!` and constants; building a command from them
//! copies nothing. A text made at run time is given as a `String` (or a [`builder::Str`]);
//! a borrowed `&str` that is not `'static` is refused by the borrow checker ("argument
//! requires that ... must outlive `'static`"): pass `text.to_owned()` instead.
//!
//! # Features
//!
//! - `derive` (off by default): `#[derive(Parser, Args, Subcommand, ValueEnum)]`.
//! - `complete`, `man`, `markdown` (off by default): shell completion scripts, man
//!   pages and a Markdown reference of a command tree.
//!
//! On by default, each a subsystem a small tool can do without; with
//! `default-features = false, features = ["derive"]` a program still gets a complete
//! parser, with help, usage errors and version:
//!
//! - `color`: styles in help, usage and errors ([`Command::styles`]), shown as
//!   [`Command::color`] and the terminal decide. Without it no escape is ever written.
//! - `suggestions`: a `tip: a similar argument exists: '--verbose'` for a mistyped
//!   option, subcommand or possible value.
//! - `wrap_help`: help laid out to the width of the terminal it is shown on, else
//!   `COLUMNS`. Without it help is laid out to [`Command::term_width`], else to 100
//!   columns.
//! - `error-context`: messages written from the error's context, naming the argument,
//!   the value and what was expected (`error: invalid value 'x' for '--count
//!   <COUNT>'`), with their tips. Without it a message is the kind's description
//!   (`error: invalid value for one of the arguments`) with the usage and the help
//!   hint; the context is still kept ([`Error::get`]).
//! - `env`: values from environment variables ([`Arg::env`], `#[arg(env)]`) and their
//!   `[env: …]` note in help. Without it `Arg::env` is a compile error that says so.
//! - `unicode`: the display width of wide and combining characters, so that help
//!   with such text lines up. Without it every character but a control takes one
//!   column.

// The runtime lives in its own crate so that it compiles while the derive
// engine is still being built; this crate joins the two.
#![deny(unsafe_code)]

pub use vexa_core::*;

/// Parse results under the path applications write them with:
/// `vexa::parser::{ArgMatches, ValueSource, ValuesRef, …}`.
pub mod parser {
    pub use vexa_core::parser_results::*;
    pub use vexa_core::{ArgMatches, MatchesError, ValueSource};
}

#[cfg(feature = "derive")]
pub use vexa_derive::{Args, Parser, Subcommand, ValueEnum};

#[cfg(feature = "derive")]
#[doc = include_str!("derive_reference.md")]
pub mod _derive {}

// The README's examples are compiled as documentation tests.
#[cfg(all(doctest, feature = "derive"))]
#[doc = include_str!("../../README.md")]
struct ReadmeExamples;
