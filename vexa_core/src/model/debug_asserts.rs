//! Checks of a command's definitions for programmer mistakes, run when the
//! command is first built in debug builds, and in any build by
//! `Command::debug_assert`. Each failure names the command, the argument and
//! what to change.

use std::collections::HashSet;
use std::ffi::OsStr;

use super::action::ArgAction;
use super::arg::Arg;
use super::command::Command;
use super::id::Id;
use crate::text::Str;

/// Checks `cmd` and every subcommand below it, all built.
pub(crate) fn assert_tree(cmd: &Command) {
    assert_command(cmd);
    for sub in &cmd.subcommands {
        assert_tree(sub);
    }
}

/// Checks that the deferred settings of `cmd` and of every subcommand below
/// it, not built yet, keep how each is called.
pub(crate) fn assert_deferred_tree(cmd: &Command) {
    if !cmd.ext().deferred.is_empty() {
        let mut applied = cmd.clone();
        applied.run_deferred();
        Calling::of(cmd).assert_kept(&applied);
    }
    for sub in &cmd.subcommands {
        assert_deferred_tree(sub);
    }
}

/// The names a parent finds a subcommand by, before building it.
#[derive(PartialEq)]
pub(crate) struct Calling {
    name: Str,
    aliases: Vec<(Str, bool)>,
    short_flag: Option<char>,
    long_flag: Option<Str>,
    short_flag_aliases: Vec<(char, bool)>,
    long_flag_aliases: Vec<(Str, bool)>,
}

impl Calling {
    pub(crate) fn of(cmd: &Command) -> Self {
        Calling {
            name: cmd.name.clone(),
            aliases: cmd.aliases.clone(),
            short_flag: cmd.short_flag,
            long_flag: cmd.long_flag.clone(),
            short_flag_aliases: cmd.ext().short_flag_aliases.clone(),
            long_flag_aliases: cmd.ext().long_flag_aliases.clone(),
        }
    }

    pub(crate) fn assert_kept(&self, cmd: &Command) {
        assert!(
            *self == Calling::of(cmd),
            "Command {}: a deferred setting changes its name, an alias or a flag form, which its parent \
             matches before building it; set them outside `defer`",
            self.name,
        );
    }
}

pub(crate) fn assert_command(cmd: &Command) {
    assert_unique_ids(cmd);
    assert_unique_names(cmd);
    for arg in &cmd.args {
        assert_arg(cmd, arg);
        assert_help_given(cmd, arg);
        assert_references(cmd, arg);
    }
    for group in &cmd.groups {
        for member in &group.args {
            assert!(
                cmd.find_arg(member).is_some() || cmd.find_group(member).is_some(),
                "Command {}: group '{}' names '{member}', which is not an argument or group of this command",
                cmd.name,
                group.id,
            );
        }
        assert!(
            !group.required || !group.args.is_empty(),
            "Command {}: group '{}' is required but has no arguments, so no command line can satisfy it",
            cmd.name,
            group.id,
        );
        for other in group.requires.iter().chain(&group.conflicts) {
            assert_known(cmd, &format!("group '{}'", group.id), other);
        }
    }
    assert_positionals(cmd);
    assert_unique_subcommands(cmd);
}

fn assert_unique_ids(cmd: &Command) {
    let mut seen = HashSet::new();
    for id in cmd.args.iter().map(|arg| &arg.id).chain(cmd.groups.iter().map(|group| &group.id)) {
        assert!(
            seen.insert(id),
            "Command {}: argument and group ids must be unique, but '{id}' is used more than once",
            cmd.name
        );
    }
}

fn assert_unique_names(cmd: &Command) {
    let mut longs: HashSet<&str> = HashSet::new();
    let mut shorts: HashSet<char> = HashSet::new();
    for arg in &cmd.args {
        if let Some(long) = &arg.long {
            assert!(
                !long.starts_with('-'),
                "Command {}: argument '{}': give the long name '{long}' without leading dashes",
                cmd.name,
                arg.id
            );
        }
        // An alias may begin with `-`: `---old-name` kept for compatibility.
        let arg_longs = arg.long.iter().map(|long| long.as_str()).chain(arg.aliases.iter().map(|(name, _)| name.as_str()));
        for long in arg_longs {
            assert!(!long.is_empty(), "Command {}: argument '{}' has an empty long name", cmd.name, arg.id);
            assert!(
                longs.insert(long),
                "Command {}: the long name '--{long}' of argument '{}' is already in use",
                cmd.name,
                arg.id
            );
        }
        let arg_shorts = arg.short.iter().copied().chain(arg.short_aliases.iter().map(|(name, _)| *name));
        for short in arg_shorts {
            assert!(
                short != '-' && !short.is_whitespace(),
                "Command {}: argument '{}' cannot use '{short}' as a short name",
                cmd.name,
                arg.id
            );
            assert!(
                shorts.insert(short),
                "Command {}: the short name '-{short}' of argument '{}' is already in use",
                cmd.name,
                arg.id
            );
        }
    }
}

fn assert_arg(cmd: &Command, arg: &Arg) {
    let action = *arg.get_action();
    if let Some(range) = arg.num_args {
        assert!(
            action.takes_values() || !range.takes_values(),
            "Command {}: argument '{}' takes values (num_args({range})) but its action {action:?} takes none; \
             use ArgAction::Set or ArgAction::Append",
            cmd.name,
            arg.id
        );
    }
    if arg.is_positional() {
        assert!(
            action.takes_values(),
            "Command {}: positional argument '{}' must take values; its action is {action:?}",
            cmd.name,
            arg.id
        );
    }
    if action.takes_values() || action.implicit_default().is_some() {
        assert_defaults_parse(cmd, arg);
    }
    assert_action_fits(cmd, arg);
}

/// A flag stores texts of its action's own (`true`, a count), read by its
/// value parser: one the parser rejects would fail every run that gives the
/// flag, or leaves it out.
fn assert_action_fits(cmd: &Command, arg: &Arg) {
    let action = *arg.get_action();
    let given = match action {
        ArgAction::Count => "1",
        ArgAction::SetTrue => "true",
        ArgAction::SetFalse => "false",
        _ => return,
    };
    let given = Some(given).filter(|_| action == ArgAction::Count || arg.ext().default_missing_values.is_empty());
    let absent = action.implicit_default().filter(|_| arg.default_values.is_empty());
    let parser = arg.get_value_parser();
    for value in given.into_iter().chain(absent) {
        let refused = parser.check(cmd, Some(arg), OsStr::new(value)).err();
        // A parser refusing the flag as an unknown argument stands in for a removed one.
        if let Some(err) = refused.filter(|err| err.kind() != crate::error::ErrorKind::UnknownArgument) {
            panic!(
                "Command {}: argument '{}' has the action ArgAction::{action:?}, which stores {value:?}, but its value \
                 parser cannot hold it: {}; give it a value parser of the type the action stores",
                cmd.name,
                arg.id,
                err.render().to_plain().lines().next().unwrap_or_default()
            );
        }
    }
}

/// With `help_expected`, every argument the user sees has a help text.
fn assert_help_given(cmd: &Command, arg: &Arg) {
    let automatic = arg.id == Id::help() || arg.id == Id::version();
    assert!(
        !cmd.flags.help_expected || automatic || arg.is_hide_set() || arg.help.is_some() || arg.ext().long_help.is_some(),
        "Command {}: argument '{}' has no help text, which help_expected(true) asks for",
        cmd.name,
        arg.id
    );
}

/// A default that the argument's own parser rejects would fail every run.
/// Each part between delimiters is one value, as at run time.
fn assert_defaults_parse(cmd: &Command, arg: &Arg) {
    let parser = arg.get_value_parser();
    let defaults = arg.default_values.iter().chain(&arg.ext().default_missing_values);
    let defaults = defaults.chain(arg.ext().default_ifs.iter().filter_map(|d| d.value.as_ref()));
    for value in defaults.flat_map(|value| arg.split_value(value)) {
        if let Err(err) = parser.check(cmd, Some(arg), &value) {
            panic!(
                "Command {}: argument '{}' has the default value {value:?}, which its value parser rejects: {}",
                cmd.name,
                arg.id,
                err.render().to_plain().trim_end()
            );
        }
    }
}

fn assert_known(cmd: &Command, owner: &str, id: &Id) {
    assert!(
        cmd.find_arg(id).is_some() || cmd.find_group(id).is_some(),
        "Command {}: {owner} refers to '{id}', which is not an argument or group of this command",
        cmd.name,
    );
}

fn assert_references(cmd: &Command, arg: &Arg) {
    let owner = format!("argument '{}'", arg.id);
    let ids = arg
        .conflicts
        .iter()
        .chain(arg.requires.iter().map(|(_, id)| id))
        .chain(&arg.ext().overrides)
        .chain(&arg.ext().required_unless_any)
        .chain(&arg.ext().required_unless_all)
        .chain(arg.ext().required_if_any.iter().map(|(id, _)| id))
        .chain(arg.ext().required_if_all.iter().map(|(id, _)| id))
        .chain(arg.ext().default_ifs.iter().map(|d| &d.arg));
    for id in ids {
        assert_known(cmd, &owner, id);
    }
}

fn assert_positionals(cmd: &Command) {
    let mut indices = HashSet::new();
    for arg in cmd.get_positionals() {
        if let Some(index) = arg.index {
            assert!(index > 0, "Command {}: positional '{}' has index 0; indices count from 1", cmd.name, arg.id);
            assert!(
                indices.insert(index),
                "Command {}: positional '{}' has index {index}, which another positional already has",
                cmd.name,
                arg.id
            );
        }
    }
    let ordered = cmd.ordered_positionals();
    let (last, regular): (Vec<&Arg>, Vec<&Arg>) = ordered.iter().partition(|arg| arg.is_last_set());
    if let Some(first_last) = last.first() {
        let after_last = ordered.iter().skip_while(|arg| arg.id != first_last.id).find(|arg| !arg.is_last_set());
        assert!(
            after_last.is_none(),
            "Command {}: positional '{}' is last(true) but positional '{}' comes after it",
            cmd.name,
            first_last.id,
            after_last.map_or("", |arg| arg.id.as_str()),
        );
    }
    let mut optional: Option<&Arg> = None;
    for (at, arg) in regular.iter().enumerate() {
        if let (Some(before), false) = (optional, cmd.flags.allow_missing_positional) {
            assert!(
                !arg.is_required_set(),
                "Command {}: required positional '{}' comes after the optional positional '{}'; \
                 make '{}' required or move it after '{}'",
                cmd.name,
                arg.id,
                before.id,
                before.id,
                arg.id,
            );
        }
        if !arg.is_required_set() {
            optional = Some(arg);
        }
        assert!(
            !arg.is_trailing_var_arg_set() || at + 1 == regular.len(),
            "Command {}: positional '{}' has trailing_var_arg(true) but is not the last positional",
            cmd.name,
            arg.id
        );
    }
    // A terminator ends a positional's values, so it does not take all the rest.
    let takes_the_rest = |arg: &&&Arg| arg.value_range().is_unbounded() && arg.get_value_terminator().is_none();
    if let Some(rest) = regular.iter().find(takes_the_rest) {
        // Sharing out leaves later positionals only what they require.
        let after = regular.iter().skip_while(|arg| arg.id != rest.id).skip(1);
        if let Some(unreachable) = after.clone().find(|arg| !arg.is_required_set()) {
            panic!(
                "Command {}: positional '{}' can never get a value, since '{}' before it takes all the rest \
                 (num_args({})); make '{}' required or last(true), or give '{}' a value_terminator",
                cmd.name,
                unreachable.id,
                rest.id,
                rest.value_range(),
                unreachable.id,
                rest.id,
            );
        }
    }
    let unbounded = regular.iter().filter(takes_the_rest).count();
    assert!(
        unbounded <= 1,
        "Command {}: only one positional may take an unbounded number of values (num_args(1..)), but {unbounded} do",
        cmd.name
    );
}

fn assert_unique_subcommands(cmd: &Command) {
    let mut names: HashSet<&str> = HashSet::new();
    let mut shorts: HashSet<char> = HashSet::new();
    let mut longs: HashSet<&str> = HashSet::new();
    for sub in &cmd.subcommands {
        for short in sub.short_flag.iter().chain(sub.ext().short_flag_aliases.iter().map(|(name, _)| name)) {
            assert!(shorts.insert(*short), "Command {}: the subcommand short flag '-{short}' is used more than once", cmd.name);
        }
        let sub_longs = sub.long_flag.iter().chain(sub.ext().long_flag_aliases.iter().map(|(name, _)| name));
        for long in sub_longs {
            assert!(longs.insert(long), "Command {}: the subcommand long flag '--{long}' is used more than once", cmd.name);
        }
        for name in std::iter::once(sub.name.as_str()).chain(sub.get_all_aliases()) {
            assert!(
                names.insert(name),
                "Command {}: the subcommand name or alias '{name}' is used more than once",
                cmd.name
            );
        }
    }
}
