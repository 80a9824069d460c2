//! vexa: a command-line argument parser.
//!
//! Describe the command line as Rust types and derive the parser from them (with the
//! `derive` feature); the [derive reference] lists every attribute.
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
//! # Cargo features
//!
//! <!-- features: one entry per feature of `vexa` -->
//! Off by default, so that a program compiles only what it asks for:
//!
//! - `derive`: `#[derive(Parser, Args, Subcommand, ValueEnum)]` and their attributes,
//!   described in the [derive reference]. Building it needs a C++20
//!   compiler (the derives' engine is C++); the runtime alone needs none.
//! - `complete`: [`complete`], completion scripts for bash, zsh, fish, PowerShell and
//!   elvish, written from a [`Command`].
//! - `man`: [`man`], man pages in roff, one for the whole program or one per command.
//! - `markdown`: [`markdown`], a Markdown reference of every command.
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
//!
//! Each item that needs a feature says so on its page when the documentation is built
//! as docs.rs builds it.
//! <!-- end of features -->
#![cfg_attr(feature = "derive", doc = "\n[derive reference]: crate::_derive")]
#![cfg_attr(not(feature = "derive"), doc = "\n[derive reference]: #cargo-features")]
#![cfg_attr(feature = "complete", doc = "\n[`complete`]: crate::complete")]
#![cfg_attr(not(feature = "complete"), doc = "\n[`complete`]: #cargo-features")]
#![cfg_attr(feature = "man", doc = "\n[`man`]: crate::man")]
#![cfg_attr(not(feature = "man"), doc = "\n[`man`]: #cargo-features")]
#![cfg_attr(feature = "markdown", doc = "\n[`markdown`]: crate::markdown")]
#![cfg_attr(not(feature = "markdown"), doc = "\n[`markdown`]: #cargo-features")]

// The runtime lives in its own crate so that it compiles while the derive
// engine is still being built; this crate joins the two.
#![deny(unsafe_code)]
// docs.rs (`--cfg docsrs`, nightly) marks each item with the feature it needs.
#![cfg_attr(docsrs, feature(doc_cfg))]

pub use vexa_core::*;

// The modules behind features, re-exported by name so that the crate's page marks
// them with their feature (older rustdoc drops the mark of a glob re-export).
#[cfg(feature = "complete")]
#[cfg_attr(docsrs, doc(cfg(feature = "complete")))]
#[doc(inline)]
pub use vexa_core::complete;
#[cfg(feature = "man")]
#[cfg_attr(docsrs, doc(cfg(feature = "man")))]
#[doc(inline)]
pub use vexa_core::man;
#[cfg(feature = "markdown")]
#[cfg_attr(docsrs, doc(cfg(feature = "markdown")))]
#[doc(inline)]
pub use vexa_core::markdown;

/// Parse results under the path applications write them with:
/// `vexa::parser::{ArgMatches, ValueSource, ValuesRef, …}`.
pub mod parser {
    pub use vexa_core::parser_results::*;
    pub use vexa_core::{ArgMatches, MatchesError, ValueSource};
}

// Each derive's documentation links to its part of the derive reference; the
// links are resolved here, where the reference is.
#[cfg(feature = "derive")]
#[cfg_attr(docsrs, doc(cfg(feature = "derive")))]
/// [derive reference]: crate::_derive#the-derives
pub use vexa_derive::Parser;
#[cfg(feature = "derive")]
#[cfg_attr(docsrs, doc(cfg(feature = "derive")))]
/// [derive reference]: crate::_derive#arg-attributes
pub use vexa_derive::Args;
#[cfg(feature = "derive")]
#[cfg_attr(docsrs, doc(cfg(feature = "derive")))]
/// [derive reference]: crate::_derive#subcommand
pub use vexa_derive::Subcommand;
#[cfg(feature = "derive")]
#[cfg_attr(docsrs, doc(cfg(feature = "derive")))]
/// [derive reference]: crate::_derive#value-attributes
pub use vexa_derive::ValueEnum;

#[cfg(feature = "derive")]
#[cfg_attr(docsrs, doc(cfg(feature = "derive")))]
#[doc = include_str!("derive_reference.md")]
pub mod _derive {}

// The README's examples are compiled as documentation tests.
#[cfg(all(doctest, feature = "derive"))]
#[doc = include_str!("../../README.md")]
struct ReadmeExamples;
