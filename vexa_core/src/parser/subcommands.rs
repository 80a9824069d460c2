//! Finding subcommands by name, alias or prefix, and the `help` subcommand.

use std::ffi::{OsStr, OsString};

use crate::model::{Arg, Command};
use crate::command_error::messages::{self, Tip};
use crate::error::ErrorKind;
use crate::error::Error;
use crate::suggest;
use crate::utf8;

use super::cursor::Cursor;

/// The subcommand `word` names: by name or alias, or by a unique prefix
/// when the command infers subcommands.
#[inline(always)]
pub(crate) fn find(cmd: &Command, word: &OsStr) -> Option<usize> {
    if cmd.subcommands.is_empty() {
        return None;
    }
    find_named(cmd, word)
}

#[inline(never)]
fn find_named(cmd: &Command, word: &OsStr) -> Option<usize> {
    let word = utf8::to_str(word)?;
    if let Some(at) = cmd.subcommands.iter().position(|sub| sub.is_called(word)) {
        return Some(at);
    }
    if !cmd.is_infer_subcommands_set() || word.is_empty() {
        return None;
    }
    let mut candidates = cmd.subcommands.iter().enumerate().filter(|(_, sub)| {
        std::iter::once(sub.get_name()).chain(sub.get_all_aliases()).any(|name| name.starts_with(word))
    });
    match (candidates.next(), candidates.next()) {
        (Some((at, _)), None) => Some(at),
        _ => None,
    }
}

/// The subcommand whose flag form `word` starts with, unless an argument
/// has that name: `--sync` or `-S` (then with the rest of a cluster such as
/// `-Syu`, returned as `-yu`).
#[inline(always)]
pub(crate) fn find_flag(cmd: &Command, word: &OsStr) -> Option<(usize, Option<OsString>)> {
    if !cmd.subcommands.iter().any(Command::has_flag) {
        return None;
    }
    find_flag_of(cmd, word)
}

#[inline(never)]
fn find_flag_of(cmd: &Command, word: &OsStr) -> Option<(usize, Option<OsString>)> {
    let word = utf8::to_str(word)?;
    if let Some(long) = word.strip_prefix("--") {
        let at = cmd.subcommands.iter().position(|sub| sub.is_long_flag(long))?;
        let taken = cmd.args.iter().any(|arg| arg.matches_long(long));
        return (!taken).then_some((at, None));
    }
    let mut cluster = word.strip_prefix('-')?.chars();
    let short = cluster.next()?;
    let at = cmd.subcommands.iter().position(|sub| sub.is_short_flag(short))?;
    if cmd.args.iter().any(|arg| arg.matches_short(short)) {
        return None;
    }
    let rest = cluster.as_str();
    Some((at, (!rest.is_empty()).then(|| OsString::from(format!("-{rest}")))))
}

/// The first shown subcommand with a shown argument that `is_it` accepts:
/// where an option given before its subcommand belongs.
pub(crate) fn owner_of(cmd: &Command, is_it: impl Fn(&Arg) -> bool) -> Option<String> {
    let shown = cmd.subcommands.iter().filter(|sub| !sub.is_hide_set());
    let mut owners = shown.filter(|sub| sub.args.iter().any(|arg| !arg.is_hide_set() && is_it(arg)));
    owners.next().map(|sub| sub.get_name().to_owned())
}

/// Whether the command has subcommands besides the automatic `help`.
pub(crate) fn has_user_subcommands(cmd: &Command) -> bool {
    cmd.subcommands.iter().any(|sub| !sub.flags.is_help_subcommand)
}

/// Names and visible aliases of the subcommands shown in help.
pub(crate) fn visible_names(cmd: &Command) -> impl Iterator<Item = &str> {
    cmd.subcommands
        .iter()
        .filter(|sub| !sub.is_hide_set())
        .flat_map(|sub| std::iter::once(sub.get_name()).chain(sub.get_visible_aliases()))
}

/// `help [COMMAND]...`: the long help of the command the words lead to.
pub(crate) fn help_for(cmd: &mut Command, cursor: &mut Cursor) -> Error {
    // A loop, not a collect of the words' pairs then of their words.
    let mut names = Vec::new();
    while let Some((_, word)) = cursor.next_word() {
        names.push(word);
    }
    help_along(cmd, &names)
}

fn help_along(cmd: &mut Command, names: &[std::ffi::OsString]) -> Error {
    cmd.build_for_help();
    let Some((first, rest)) = names.split_first() else {
        return Error::help(ErrorKind::DisplayHelp, cmd, true);
    };
    match find(cmd, first) {
        Some(at) => {
            let parent = cmd.get_usage_name().to_owned();
            let sub = &mut cmd.subcommands[at];
            sub.set_usage_parent(&parent);
            help_along(sub, rest)
        }
        None => {
            let text = first.to_string_lossy();
            let tips: Vec<Tip> =
                suggest::closest(&text, visible_names(cmd)).map(Tip::SimilarSubcommand).into_iter().collect();
            messages::unrecognized_subcommand(cmd, &text, &tips)
        }
    }
}
