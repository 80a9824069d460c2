//! Parsing a command line against a command.
//!
//! Words are read level by level (`level`): options and their values,
//! positionals, then a subcommand that takes the rest. Each level's raw
//! occurrences (`pending`) are then shared out among positionals
//! (`positionals`), turned into typed matches with environment and
//! defaults (`resolve`), and checked (`validate`).
//!
//! Values are parsed only once a level's words are read; a problem found
//! while reading them gives way to a value read before it that its parser
//! rejects, so that the first problem on the line is the one reported.

pub(crate) mod cursor;
pub(crate) mod external;
pub(crate) mod globals;
mod level;
pub(crate) mod os_str;
pub(crate) mod pending;
mod positionals;
pub(crate) mod resolve;
pub(crate) mod subcommands;
mod validate;

use std::ffi::{OsStr, OsString};
use std::path::Path;

use crate::model::Command;
use crate::error::Error;
use crate::matches::ArgMatches;

use cursor::Cursor;

/// Parses `args` (starting with the program name unless the command says
/// otherwise) against `cmd`.
pub(crate) fn parse(cmd: &mut Command, args: &mut dyn Iterator<Item = OsString>) -> Result<ArgMatches, Error> {
    let mut cursor = Cursor::new(args);
    let program = if cmd.is_no_binary_name_set() { None } else { cursor.next_word() };
    if let Some((_, program)) = program {
        if cmd.is_multicall_set() {
            // The name the program is called by is the subcommand to run.
            let name = program_name(&program).map(OsString::from);
            cursor.put_back(name.unwrap_or(program));
        } else if cmd.bin_name.is_none() {
            // A command parsed again is mostly called by the same name.
            let name = program_name(&program);
            if cmd.usage_name.as_deref() != name {
                // A program word without a directory is its name, kept without a copy.
                let whole = name.is_some_and(|name| name.len() == program.len());
                cmd.usage_name = if whole { program.into_string().ok() } else { name.map(str::to_owned) };
            }
        }
    }
    level::parse_level(cmd, &mut cursor, Vec::new(), false).map_err(|err| err.with_color_of(cmd))
}

/// With `ignore_errors` (`lenient`), a usage error is passed over as `None`;
/// help and version requests still end the parse.
pub(super) fn excused<T>(lenient: bool, result: Result<T, crate::error::Error>) -> Result<Option<T>, crate::error::Error> {
    match result {
        Err(err) if lenient && !err.kind().is_display() => Ok(None),
        other => other.map(Some),
    }
}

/// The file name of the program path, as usage shows it.
fn program_name(program: &OsStr) -> Option<&str> {
    let name = Path::new(program).file_name()?.to_str()?;
    (!name.is_empty()).then_some(name)
}

/// Parsing.
impl Command {
    /// Parses `std::env::args_os()`, exiting on an error or after help or version.
    ///
    /// What a program's `main` calls: a usage error is printed to standard
    /// error and exits with code 2, help and the version are printed to
    /// standard output and exit with 0; otherwise the results are returned.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// // This example runs without arguments, so the default is taken.
    /// let matches = Command::new("greet").arg(Arg::new("name").default_value("world")).get_matches();
    /// assert_eq!(matches.get_one::<String>("name").unwrap(), "world");
    /// ```
    pub fn get_matches(self) -> ArgMatches {
        self.get_matches_from(std::env::args_os())
    }

    /// As [`Command::get_matches`], keeping the command.
    pub fn get_matches_mut(&mut self) -> ArgMatches {
        self.try_get_matches_from_mut(std::env::args_os()).unwrap_or_else(|err| err.exit())
    }

    /// Parses `args` (the first is the program name), exiting on an error or
    /// after help or version.
    pub fn get_matches_from<I, T>(mut self, args: I) -> ArgMatches
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        self.try_get_matches_from_mut(args).unwrap_or_else(|err| err.exit())
    }

    /// Parses `std::env::args_os()`.
    pub fn try_get_matches(self) -> Result<ArgMatches, Error> {
        self.try_get_matches_from(std::env::args_os())
    }

    /// Parses `args` (the first is the program name).
    ///
    /// Errors are returned, not printed: a usage error, and also help and the
    /// version, which are errors of the kinds
    /// [`DisplayHelp`](crate::error::ErrorKind::DisplayHelp) and
    /// [`DisplayVersion`](crate::error::ErrorKind::DisplayVersion) with exit
    /// code 0. [`Error::exit`] prints one and exits as
    /// [`Command::get_matches`] would.
    ///
    /// ```
    /// use vexa::error::ErrorKind;
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("app").arg(Arg::new("count").long("count"));
    /// let matches = cmd.clone().try_get_matches_from(["app", "--count", "3"]).unwrap();
    /// assert_eq!(matches.get_one::<String>("count").unwrap(), "3");
    ///
    /// let err = cmd.clone().try_get_matches_from(["app", "--cuont", "3"]).unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::UnknownArgument);
    /// assert_eq!(err.exit_code(), 2);
    ///
    /// let help = cmd.try_get_matches_from(["app", "--help"]).unwrap_err();
    /// assert_eq!(help.kind(), ErrorKind::DisplayHelp);
    /// assert_eq!(help.exit_code(), 0);
    /// ```
    pub fn try_get_matches_from<I, T>(mut self, args: I) -> Result<ArgMatches, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        self.try_get_matches_from_mut(args)
    }

    /// Parses `args`, keeping the command (built as far as parsing needed).
    pub fn try_get_matches_from_mut<I, T>(&mut self, args: I) -> Result<ArgMatches, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        parse(self, &mut args.into_iter().map(Into::into))
    }
}
