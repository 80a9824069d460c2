//! Parsing a command line against a command.

pub(crate) mod positionals;

use std::ffi::OsString;

use crate::builder::Command;
use crate::error::ErrorKind;
use crate::{ArgMatches, Error};

pub(crate) fn parse(cmd: &mut Command, _args: Vec<OsString>) -> Result<ArgMatches, Error> {
    cmd.build_self();
    Err(Error::raw(ErrorKind::Format, "argument parsing is not implemented yet").with_cmd(cmd))
}
