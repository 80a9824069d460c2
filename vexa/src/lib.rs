//! vexa: a command-line argument parser.
//!
//! Define a [`Command`] with [`Arg`]s (or derive one with the `derive`
//! feature), parse the command line into [`ArgMatches`], and read typed
//! values from them. Usage errors come back as [`Error`] values that print
//! themselves and exit with code 2; help and version exit with 0.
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

// The runtime lives in its own crate so that it compiles while the derive
// engine is still being built; this crate joins the two.
#![deny(unsafe_code)]

pub use vexa_core::*;

#[cfg(feature = "derive")]
pub use vexa_derive::{Args, Parser, Subcommand, ValueEnum};
