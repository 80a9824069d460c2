//! The traits the derives implement for a user's types, with their provided methods.

use std::ffi::OsString;

use crate::model::{Command, Id};
use crate::error::Error;
use crate::matches::ArgMatches;

/// A type that is the whole command line of a program.
///
/// Implemented by `#[derive(Parser)]`; the provided methods build the
/// command, parse the arguments and fill the type.
pub trait Parser: FromArgMatches + CommandFactory + Sized {
    /// Parses `std::env::args_os()`, exiting on an error or after help or version.
    fn parse() -> Self {
        Self::try_parse().unwrap_or_else(|err| err.exit())
    }

    /// Parses `std::env::args_os()`.
    fn try_parse() -> Result<Self, Error> {
        Self::try_parse_from(std::env::args_os())
    }

    /// Parses `args` (the first is the program name), exiting on an error or
    /// after help or version.
    fn parse_from<I, T>(args: I) -> Self
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        Self::try_parse_from(args).unwrap_or_else(|err| err.exit())
    }

    /// Parses `args` (the first is the program name).
    fn try_parse_from<I, T>(args: I) -> Result<Self, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        // The command keeps the program name of `args`, which errors raised
        // while filling the type show in their usage.
        let mut cmd = Self::command();
        let mut matches = cmd.try_get_matches_from_mut(args)?;
        Self::from_arg_matches_mut(&mut matches).map_err(|err| err.format(&mut cmd))
    }

    /// Parses `args` and changes only the fields they give, exiting on an
    /// error or after help or version.
    fn update_from<I, T>(&mut self, args: I)
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        self.try_update_from(args).unwrap_or_else(|err| err.exit())
    }

    /// Parses `args` and changes only the fields they give.
    fn try_update_from<I, T>(&mut self, args: I) -> Result<(), Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        let mut cmd = Self::command_for_update();
        let mut matches = cmd.try_get_matches_from_mut(args)?;
        // The derived update changes only what was given explicitly; defaults stay in
        // the matches for the nested values it builds.
        self.update_from_arg_matches_mut(&mut matches).map_err(|err| err.format(&mut cmd))
    }
}

/// A type that builds its own [`Command`].
pub trait CommandFactory: Sized {
    /// The command for parsing a new value.
    fn command() -> Command;
    /// The command for updating an existing value: nothing required.
    fn command_for_update() -> Command;
}

/// A type that can be filled from parse results.
pub trait FromArgMatches: Sized {
    /// A value from `matches`.
    fn from_arg_matches(matches: &ArgMatches) -> Result<Self, Error>;

    /// A value from `matches`, taking the values out of them.
    fn from_arg_matches_mut(matches: &mut ArgMatches) -> Result<Self, Error> {
        Self::from_arg_matches(matches)
    }

    /// Changes the fields `matches` has values for.
    fn update_from_arg_matches(&mut self, matches: &ArgMatches) -> Result<(), Error>;

    /// Changes the fields `matches` has values for, taking the values out.
    fn update_from_arg_matches_mut(&mut self, matches: &mut ArgMatches) -> Result<(), Error> {
        self.update_from_arg_matches(matches)
    }
}

/// A type that adds arguments to a command (a struct of arguments).
pub trait Args: FromArgMatches + Sized {
    /// The id of the group holding this type's arguments, if it has one.
    fn group_id() -> Option<Id> {
        None
    }
    /// Adds the arguments to `cmd`.
    fn augment_args(cmd: Command) -> Command;
    /// Adds the arguments to `cmd` for updating: nothing required.
    fn augment_args_for_update(cmd: Command) -> Command;
}

/// A type that adds subcommands to a command (an enum of subcommands).
pub trait Subcommand: FromArgMatches + Sized {
    /// Adds the subcommands to `cmd`.
    fn augment_subcommands(cmd: Command) -> Command;
    /// Adds the subcommands to `cmd` for updating: nothing required.
    fn augment_subcommands_for_update(cmd: Command) -> Command;
    /// Whether `name` is one of this type's subcommands.
    fn has_subcommand(name: &str) -> bool;
}

impl<T: Parser> Parser for Box<T> {}

impl<T: CommandFactory> CommandFactory for Box<T> {
    fn command() -> Command {
        T::command()
    }
    fn command_for_update() -> Command {
        T::command_for_update()
    }
}

impl<T: FromArgMatches> FromArgMatches for Box<T> {
    fn from_arg_matches(matches: &ArgMatches) -> Result<Self, Error> {
        T::from_arg_matches(matches).map(Box::new)
    }
    fn from_arg_matches_mut(matches: &mut ArgMatches) -> Result<Self, Error> {
        T::from_arg_matches_mut(matches).map(Box::new)
    }
    fn update_from_arg_matches(&mut self, matches: &ArgMatches) -> Result<(), Error> {
        self.as_mut().update_from_arg_matches(matches)
    }
    fn update_from_arg_matches_mut(&mut self, matches: &mut ArgMatches) -> Result<(), Error> {
        self.as_mut().update_from_arg_matches_mut(matches)
    }
}

impl<T: Args> Args for Box<T> {
    fn group_id() -> Option<Id> {
        T::group_id()
    }
    fn augment_args(cmd: Command) -> Command {
        T::augment_args(cmd)
    }
    fn augment_args_for_update(cmd: Command) -> Command {
        T::augment_args_for_update(cmd)
    }
}

impl<T: Subcommand> Subcommand for Box<T> {
    fn augment_subcommands(cmd: Command) -> Command {
        T::augment_subcommands(cmd)
    }
    fn augment_subcommands_for_update(cmd: Command) -> Command {
        T::augment_subcommands_for_update(cmd)
    }
    fn has_subcommand(name: &str) -> bool {
        T::has_subcommand(name)
    }
}
