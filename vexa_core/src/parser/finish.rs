//! Turning the raw occurrences into `ArgMatches`: values from the command
//! line, then the environment, then defaults, each through the argument's
//! value parser; then the groups.

use std::ffi::OsString;

use crate::builder::{sorted_by_key, Arg, ArgAction, ArgPredicate, Command, Id};
use crate::matches::{MatchedArg, ValueSource};
use crate::value_parser::{AnyValueId, AnyValues, FalseyValueParser, TypedValueParser};
use crate::{ArgMatches, Error};

use super::excused;
use super::pending::{Occurrence, Pending};

/// With `lenient` (`ignore_errors`), an argument whose values its parser
/// rejects is left out.
pub(crate) fn build(cmd: &Command, mut pending: Pending, lenient: bool) -> Result<ArgMatches, Error> {
    let mut matches = ArgMatches::for_ids(cmd.known_ids.clone());
    for at in pending.seen().to_vec() {
        let arg = &cmd.args[at];
        let parsed = from_occurrences(cmd, arg, pending.take(at), ValueSource::CommandLine);
        if let Some(matched) = excused(lenient, parsed)? {
            matches.insert(arg.id.clone(), matched);
        }
    }
    for arg in &cmd.args {
        if !matches.contains_id(arg.id.as_str()) {
            if let Some(Some(matched)) = excused(lenient, from_env(cmd, arg))? {
                matches.insert(arg.id.clone(), matched);
            }
        }
    }
    // Conditions of defaults look only at what the user gave.
    let mut defaults = Vec::new();
    for arg in &cmd.args {
        if !matches.contains_id(arg.id.as_str()) {
            if let Some(values) = default_for(arg, &matches) {
                defaults.push((arg, values));
            }
        }
    }
    for (arg, values) in defaults {
        let occurrence = Occurrence { values, ..Occurrence::default() };
        let parsed = from_occurrences(cmd, arg, vec![occurrence], ValueSource::DefaultValue);
        if let Some(matched) = excused(lenient, parsed)? {
            matches.insert(arg.id.clone(), matched);
        }
    }
    add_groups(cmd, &mut matches);
    Ok(matches)
}

/// Each of several values split at the argument's delimiter.
fn split_values(arg: &Arg, values: &[OsString]) -> Vec<OsString> {
    values.iter().flat_map(|value| arg.split_value(value)).collect()
}

/// The values of a flag occurrence: `true` for `SetTrue`, `false` for `SetFalse`.
fn flag_values(arg: &Arg) -> Vec<OsString> {
    if !arg.ext().default_missing_values.is_empty() {
        return split_values(arg, &arg.ext().default_missing_values);
    }
    let value = if *arg.get_action() == ArgAction::SetFalse { "false" } else { "true" };
    vec![value.into()]
}

fn from_occurrences(
    cmd: &Command,
    arg: &Arg,
    occurrences: Vec<Occurrence>,
    source: ValueSource,
) -> Result<MatchedArg, Error> {
    let parser = arg.get_value_parser();
    let mut matched = MatchedArg::new(source, parser.new_values());
    for occurrence in &occurrences {
        matched.indices.extend(&occurrence.indices);
    }
    let raw_occurrences: Vec<Vec<OsString>> = match arg.get_action() {
        ArgAction::Count if source != ValueSource::DefaultValue => {
            let count = occurrences.len();
            let count = if parser.type_id() == AnyValueId::of::<u8>() { count.min(u8::MAX as usize) } else { count };
            vec![vec![count.to_string().into()]]
        }
        ArgAction::SetTrue | ArgAction::SetFalse if source != ValueSource::DefaultValue => {
            occurrences.iter().map(|_| flag_values(arg)).collect()
        }
        _ => occurrences
            .into_iter()
            .map(|occurrence| {
                if occurrence.values.is_empty() && source == ValueSource::CommandLine {
                    split_values(arg, &arg.ext().default_missing_values)
                } else {
                    occurrence.values
                }
            })
            .collect(),
    };
    for raw in raw_occurrences {
        for value in &raw {
            parser.parse_into(cmd, Some(arg), value, matched.values_mut())?;
        }
        matched.end_occurrence(raw);
    }
    Ok(matched)
}

/// The argument's environment variable, when it is set (for a flag: set to
/// anything but a no-word).
fn from_env(cmd: &Command, arg: &Arg) -> Result<Option<MatchedArg>, Error> {
    let Some(value) = arg.ext().env.as_ref().and_then(std::env::var_os) else { return Ok(None) };
    let occurrence = if arg.get_action().takes_values() {
        Occurrence { values: arg.split_value(&value), ..Occurrence::default() }
    } else {
        let set = FalseyValueParser::new().parse_ref(cmd, Some(arg), &value).unwrap_or(true);
        if !set {
            return Ok(None);
        }
        Occurrence::default()
    };
    from_occurrences(cmd, arg, vec![occurrence], ValueSource::EnvVariable)
        .map(Some)
        .map_err(|err| match &arg.ext().env {
            Some(name) => err.with(crate::error::ContextKind::EnvVariable, name.to_string_lossy().into_owned()),
            None => err,
        })
}

/// The default in effect: the first conditional default whose condition
/// holds, else the plain default, else the action's own.
fn default_for(arg: &Arg, given: &ArgMatches) -> Option<Vec<OsString>> {
    for default in &arg.ext().default_ifs {
        let Some(other) = given.find(default.arg.as_str()) else { continue };
        let holds = match &default.predicate {
            ArgPredicate::IsPresent => true,
            ArgPredicate::Equals(value) => other.raw_values().any(|raw| raw == value),
        };
        if holds {
            return default.value.as_deref().map(|value| arg.split_value(value));
        }
    }
    if !arg.default_values.is_empty() {
        return Some(split_values(arg, &arg.default_values));
    }
    arg.get_action().implicit_default().map(|value| vec![value.into()])
}

/// A group is present when a member was given; its values are the ids of
/// the members given.
fn add_groups(cmd: &Command, matches: &mut ArgMatches) {
    for group in &cmd.groups {
        let mut matched = MatchedArg::new(ValueSource::CommandLine, AnyValues::new::<Id>());
        let mut given = Vec::new();
        let mut source = ValueSource::EnvVariable;
        for member in &group.args {
            if let Some(found) = matches.find(member.as_str()).filter(|found| found.source.is_explicit()) {
                given.push(member.clone());
                matched.indices.extend(&found.indices);
                source = source.max(found.source);
            }
        }
        if given.is_empty() {
            continue;
        }
        matched.source = source;
        matched.indices = sorted_by_key(&matched.indices, |&index| index);
        let raw = given.iter().map(|id| OsString::from(id.as_str())).collect();
        for id in given {
            matched.values_mut().push(id);
        }
        matched.end_occurrence(raw);
        matches.insert(group.id.clone(), matched);
    }
}
