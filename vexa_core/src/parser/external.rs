//! External subcommands: an unknown word in subcommand position and what
//! follows it, stored under the empty id.

use std::ffi::OsString;

use crate::model::{Command, Id};
use crate::command_error::messages;
use crate::matches::{MatchedArg, SubCommand, ValueSource};
use crate::model::value_parser::Text;
use crate::model::ValueParser;
use crate::error::Error;
use crate::matches::ArgMatches;

use super::cursor::Cursor;

pub(crate) fn parse(cmd: &Command, name: OsString, cursor: &mut Cursor) -> Result<SubCommand, Error> {
    let name = name.into_string().map_err(|_| messages::invalid_utf8(cmd))?;
    let parser = cmd.ext().external_value_parser.clone().unwrap_or_else(ValueParser::string);
    let mut matched = MatchedArg::new(ValueSource::CommandLine, parser.new_values());
    for (index, word) in cursor.take_rest() {
        matched.add(&parser, cmd, None, Text::Owned(word))?;
        matched.indices.push(index);
    }
    matched.end_occurrence();
    let mut matches = ArgMatches::for_ids(vec![Id::external()].into());
    matches.insert(Id::external(), matched);
    Ok(SubCommand { name, matches })
}
