//! Turning the raw occurrences into `ArgMatches`: values from the command
//! line, then the environment, then defaults, each through the argument's
//! value parser; then the groups.

use std::ffi::{OsStr, OsString};

use crate::sort::sorted_by_key;
use crate::model::{Arg, ArgAction, ArgPredicate, Command, Id};
use crate::few::Few;
use crate::matches::{MatchedArg, ValueSource};
use crate::model::any_value::AnyValues;
use crate::model::value_parser::Text;
use crate::model::{AnyValueId, ValueParser};
use crate::value_parser::{FalseyValueParser, TypedValueParser};
use crate::error::Error;
use crate::matches::ArgMatches;

use super::excused;
use super::pending::{split_word, Occurrence, Pending};

/// With `lenient` (`ignore_errors`), an argument whose values its parser
/// rejects is left out.
pub(crate) fn into_matches(cmd: &Command, pending: &mut Pending, lenient: bool) -> Result<ArgMatches, Error> {
    let mut matches = ArgMatches::for_ids(cmd.known_ids().clone());
    // Which arguments have an entry is kept by position: ids are unique, so
    // the results need not be searched for them.
    let mut next = pending.first_seen();
    while let Some(at) = next {
        next = pending.next_seen(at);
        let arg = &cmd.args[at];
        match from_occurrences(cmd, arg, pending.take(at), ValueSource::CommandLine) {
            Ok(matched) => {
                matches.insert_new(arg.id.clone(), matched);
                pending.mark_recorded(at);
            }
            Err(err) => {
                excused(lenient, Err::<(), _>(err))?;
            }
        }
    }
    // Only an argument that names a variable has a value from the
    // environment, and naming one sets the switch.
    add_env_values(cmd, pending, &mut matches, lenient)?;
    for (at, arg) in cmd.args.iter().enumerate() {
        if pending.is_recorded(at) {
            continue;
        }
        let Some(default) = default_for(cmd, arg, &matches) else { continue };
        let implicit = matches!(default, DefaultValue::Implicit(_));
        match from_default(cmd, arg, default) {
            // The action's own `false` or `0`, which a parser standing in
            // for a removed flag refuses: the flag has no value.
            Err(err) if implicit && err.kind() == crate::error::ErrorKind::UnknownArgument => {}
            parsed => {
                if let Some(matched) = excused(lenient, parsed)? {
                    matches.insert_new(arg.id.clone(), matched);
                }
            }
        }
    }
    add_groups(cmd, &mut matches);
    Ok(matches)
}

/// The first command-line value its parser rejects, in the order the
/// arguments were first given: a problem found later on the command line
/// is reported after it. The occurrences are taken out: the error ends
/// the parse.
pub(crate) fn first_rejected(cmd: &Command, pending: &mut Pending) -> Option<Error> {
    let mut next = pending.first_seen();
    while let Some(at) = next {
        next = pending.next_seen(at);
        let parsed = from_occurrences(cmd, &cmd.args[at], pending.take(at), ValueSource::CommandLine);
        if let Err(err) = parsed {
            return Some(err);
        }
    }
    None
}

/// The raw text of small counts, kept without an allocation.
const DIGITS: [&str; 10] = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"];

fn count_text(count: usize) -> Text<'static> {
    match DIGITS.get(count) {
        Some(digit) => Text::Static(OsStr::new(*digit)),
        None => Text::Owned(count.to_string().into()),
    }
}

/// Adds a text of the argument's own (a default or a missing value) as
/// values: split at the argument's delimiter, else borrowed as it is.
fn add_split(matched: &mut MatchedArg, parser: &ValueParser, cmd: &Command, arg: &Arg, text: &OsStr) -> Result<(), Error> {
    if arg.get_value_delimiter().is_none() {
        return matched.add(parser, cmd, Some(arg), Text::Borrowed(text));
    }
    for part in arg.split_value(text) {
        matched.add(parser, cmd, Some(arg), Text::Owned(part))?;
    }
    Ok(())
}

fn add_all_split(
    matched: &mut MatchedArg,
    parser: &ValueParser,
    cmd: &Command,
    arg: &Arg,
    texts: &[OsString],
) -> Result<(), Error> {
    matched.reserve(texts.len());
    texts.iter().try_for_each(|text| add_split(matched, parser, cmd, arg, text))
}

/// The values of a flag occurrence: `true` for `SetTrue`, `false` for `SetFalse`.
fn add_flag_values(matched: &mut MatchedArg, parser: &ValueParser, cmd: &Command, arg: &Arg) -> Result<(), Error> {
    if !arg.ext().default_missing_values.is_empty() {
        return add_all_split(matched, parser, cmd, arg, &arg.ext().default_missing_values);
    }
    let value = if *arg.get_action() == ArgAction::SetFalse { "false" } else { "true" };
    matched.add(parser, cmd, Some(arg), Text::Static(OsStr::new(value)))
}

fn from_occurrences(
    cmd: &Command,
    arg: &Arg,
    occurrences: Few<Occurrence>,
    source: ValueSource,
) -> Result<MatchedArg, Error> {
    let parser = arg.get_value_parser();
    let mut matched = MatchedArg::new(source, parser.new_values());
    match arg.get_action() {
        ArgAction::Count => {
            let count = occurrences.len();
            let count = if parser.type_id() == AnyValueId::of::<u8>() { count.min(u8::MAX as usize) } else { count };
            for occurrence in occurrences {
                matched.indices.append(occurrence.indices);
            }
            matched.add(&parser, cmd, Some(arg), count_text(count))?;
            matched.end_occurrence();
        }
        ArgAction::SetTrue | ArgAction::SetFalse => {
            for occurrence in occurrences {
                matched.indices.append(occurrence.indices);
                add_flag_values(&mut matched, &parser, cmd, arg)?;
                matched.end_occurrence();
            }
        }
        _ => {
            if occurrences.len() > 1 {
                // One occurrence's words become the values' list itself.
                matched.reserve(occurrences.iter().map(|occurrence| occurrence.values.len()).sum());
            }
            for occurrence in occurrences {
                matched.indices.append(occurrence.indices);
                if occurrence.values.is_empty() && source == ValueSource::CommandLine {
                    add_all_split(&mut matched, &parser, cmd, arg, &arg.ext().default_missing_values)?;
                }
                matched.add_words(&parser, cmd, Some(arg), occurrence.values)?;
                matched.end_occurrence();
            }
        }
    }
    Ok(matched)
}

/// The default values in effect for an argument.
enum DefaultValue<'a> {
    /// The argument's defaults, or a conditional one: split at the delimiter.
    Texts(&'a [OsString]),
    Text(&'a OsStr),
    /// The action's own, as it is.
    Implicit(&'static str),
}

fn from_default(cmd: &Command, arg: &Arg, default: DefaultValue<'_>) -> Result<MatchedArg, Error> {
    let parser = arg.get_value_parser();
    let mut matched = MatchedArg::new(ValueSource::DefaultValue, parser.new_values());
    match default {
        DefaultValue::Texts(texts) => add_all_split(&mut matched, &parser, cmd, arg, texts)?,
        DefaultValue::Text(text) => add_split(&mut matched, &parser, cmd, arg, text)?,
        DefaultValue::Implicit(text) => matched.add(&parser, cmd, Some(arg), Text::Static(OsStr::new(text)))?,
    }
    matched.end_occurrence();
    Ok(matched)
}

/// The value of the argument's environment variable, when it gives one (see
/// `read_env_value`). Only `Arg::env` names a variable, and it sets the switch.
pub(crate) fn env_value(cmd: &Command, arg: &Arg) -> Option<OsString> {
    (crate::on_use::env_work()?.value)(cmd, arg)
}

/// The value of the argument's environment variable, when it gives one: the
/// variable is set and not empty (a shell's `VAR=` is mostly meant as unset),
/// and for a flag not a no-word.
#[cfg_attr(not(feature = "env"), allow(dead_code))]
pub(crate) fn read_env_value(cmd: &Command, arg: &Arg) -> Option<OsString> {
    let value = std::env::var_os(arg.get_env()?).filter(|value| !value.is_empty())?;
    let set = arg.get_action().takes_values()
        || FalseyValueParser::new().parse_ref(cmd, Some(arg), &value).unwrap_or(true);
    set.then_some(value)
}

/// The argument's value from its environment variable, as a result.
#[cfg_attr(not(feature = "env"), allow(dead_code))]
pub(crate) fn matched_from_env(cmd: &Command, arg: &Arg) -> Result<Option<MatchedArg>, Error> {
    let Some(value) = read_env_value(cmd, arg) else { return Ok(None) };
    let occurrence = if arg.get_action().takes_values() {
        Occurrence { values: split_word(arg, value), ..Occurrence::default() }
    } else {
        Occurrence::default()
    };
    from_occurrences(cmd, arg, Few::One(occurrence), ValueSource::EnvVariable)
        .map(Some)
        .map_err(|err| match &arg.ext().env {
            Some(name) => err.with(crate::error::ContextKind::EnvVariable, name.to_string_lossy().into_owned()),
            None => err,
        })
}

/// The values from the environment of the arguments not given, made by
/// `matched` (the switch's work).
fn add_env_values(cmd: &Command, pending: &mut Pending, matches: &mut ArgMatches, lenient: bool) -> Result<(), Error> {
    let Some(work) = crate::on_use::env_work() else { return Ok(()) };
    for (at, arg) in cmd.args.iter().enumerate() {
        if pending.is_recorded(at) {
            continue;
        }
        if let Some(Some(matched)) = excused(lenient, (work.matched)(cmd, arg))? {
            matches.insert_new(arg.id.clone(), matched);
            pending.mark_recorded(at);
        }
    }
    Ok(())
}

/// The default in effect: the first conditional default whose condition
/// holds, else the plain default, else the action's own. Conditions look
/// only at what the user gave, not at the defaults added before.
fn default_for<'a>(cmd: &Command, arg: &'a Arg, given: &ArgMatches) -> Option<DefaultValue<'a>> {
    for default in &arg.ext().default_ifs {
        let Some(other) = given.find(default.arg.as_str()).filter(|other| other.source.is_explicit()) else { continue };
        let holds = match &default.predicate {
            ArgPredicate::IsPresent => true,
            ArgPredicate::Equals(value) => {
                // Only `default_value_if` makes this condition, and it sets the switch.
                let other_arg = cmd.find_arg(&default.arg);
                crate::on_use::same_value().is_some_and(|same| other.raw_values().any(|raw| same(other_arg, raw, value)))
            }
        };
        if holds {
            return default.value.as_deref().map(DefaultValue::Text);
        }
    }
    if !arg.default_values.is_empty() {
        return Some(DefaultValue::Texts(&arg.default_values));
    }
    arg.get_action().implicit_default().map(DefaultValue::Implicit)
}

/// A group's given members whose entries are remembered while its lists
/// are sized; the members of a larger group are looked up again.
const REMEMBERED_MEMBERS: usize = 8;

/// A group is present when a member was given; its values are the ids of
/// the members given.
fn add_groups(cmd: &Command, matches: &mut ArgMatches) {
    for group in &cmd.groups {
        let given = |member: &Id| {
            let at = matches.recorded_position(member.as_str())?;
            matches.recorded_at(at).1.source.is_explicit().then_some(at)
        };
        // The lists are made at their size: members given, and their positions.
        let mut remembered = [0; REMEMBERED_MEMBERS];
        let (mut members, mut positions) = (0, 0);
        for at in group.args.iter().filter_map(given) {
            if let Some(slot) = remembered.get_mut(members) {
                *slot = at;
            }
            members += 1;
            positions += matches.recorded_at(at).1.indices.len();
        }
        if members == 0 {
            continue;
        }
        let mut values = AnyValues::new::<Id>();
        values.reserve(members);
        let mut matched = MatchedArg::new(ValueSource::CommandLine, values);
        matched.indices = Few::with_capacity(positions);
        let mut source = ValueSource::DefaultValue;
        let mut add = |at: usize| {
            let (member, found) = matches.recorded_at(at);
            matched.push_text(member.clone());
            matched.indices.extend_from_slice(&found.indices);
            source = source.max(found.source);
        };
        if members <= REMEMBERED_MEMBERS {
            remembered[..members].iter().for_each(|&at| add(at));
        } else {
            group.args.iter().filter_map(given).for_each(add);
        }
        matched.source = source;
        if !matched.indices.as_slice().is_sorted() {
            let indices = sorted_by_key(matched.indices.as_slice(), |&index| index);
            matched.indices = indices.into();
        }
        matched.end_occurrence();
        matches.insert_new(group.id.clone(), matched);
    }
}
