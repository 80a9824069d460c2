//! Reading the words that belong to one command level.

use std::ffi::{OsStr, OsString};

use crate::model::{is_usage_name_under, usage_name_under, Arg, ArgAction, Command};
use crate::command_error::messages::{self, Tip};
use crate::error::ErrorKind;
use crate::few::Few;
use crate::matches::{SubCommand};
use crate::error::Error;
use crate::matches::ArgMatches;
use crate::on_use;
use crate::suggest;
use crate::utf8;

use super::cursor::Cursor;
use super::os_str::{is_number, looks_like_option, split_at_equals, split_first_char, strip_prefix};
use super::pending::{split_word, Occurrence, Pending};
use super::positionals::Slots;
use super::{excused, globals, resolve, subcommands, validate};

/// How an option was written.
#[derive(Clone, Copy, PartialEq, Eq)]
enum Form {
    Short,
    Long,
}

/// What to do after a word.
enum Step {
    Continue,
    /// The subcommand at this position, with the word that named it.
    Subcommand(usize, Option<OsString>),
    External(OsString),
}

/// The state of reading one command's words.
struct Level<'a> {
    cmd: &'a mut Command,
    pending: &'a mut Pending,
    slots: Slots,
    /// After `--`: every word is a value.
    escaped: bool,
    /// The trailing positional has started: every word is its value.
    trailing: bool,
    /// A subcommand, not the program itself.
    nested: bool,
}

/// Parses the words for `cmd` (and, recursively, its subcommand) into
/// matches; `nested` for a subcommand.
pub(crate) fn parse_level(
    cmd: &mut Command,
    cursor: &mut Cursor,
    from_parent: Vec<globals::ParentOccurrences>,
    nested: bool,
) -> Result<ArgMatches, Error> {
    cmd.build_self();
    // A value from the environment is given as much as one on the command line.
    let from_env = |cmd: &Command| cmd.args.iter().any(|arg| resolve::env_value(cmd, arg).is_some());
    if cmd.is_arg_required_else_help_set() && cursor.is_done() && !from_env(cmd) {
        cmd.build_for_help();
        return Err(Error::help(ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, cmd, false));
    }
    let mut pending = Pending::new(cmd);
    if let Some(work) = on_use::global_work() {
        (work.seed)(cmd, &mut pending, from_parent);
    }
    let slots = Slots::new(cmd);
    let mut level = Level { cmd, pending: &mut pending, slots, escaped: false, trailing: false, nested };
    let lenient = level.cmd.is_ignore_errors_set();
    let mut subcommand = None;
    while let Some((index, word)) = cursor.next_word() {
        let step = level.word(index, word, cursor).map_err(|err| level.first_problem(err));
        let Some(step) = excused(lenient, step)? else { continue };
        let sub = match step {
            Step::Continue => continue,
            Step::Subcommand(at, word) => level.descend(at, word, cursor),
            Step::External(name) => match on_use::external_parse() {
                Some(parse) => parse(level.cmd, name, cursor),
                // Only a command that allows external subcommands makes this
                // step, and allowing them sets the switch.
                None => Err(messages::unknown_argument(level.cmd, &name.to_string_lossy(), &[])),
            },
        };
        subcommand = excused(lenient, sub.map_err(|err| level.first_problem(err)))?;
        break;
    }
    let settled = level.slots.settle(level.cmd, level.pending).map_err(|err| level.first_problem(err));
    excused(lenient, settled)?;
    let Level { cmd, pending, .. } = level;
    let not_given_here = on_use::global_work().map_or_else(Vec::new, |work| (work.not_given_here)(cmd, &*pending));
    let mut matches = resolve::into_matches(cmd, pending, lenient)?;
    if let Some(sub) = subcommand {
        if let Some(work) = on_use::global_work() {
            (work.lift)(cmd, &mut matches, &sub.matches);
        }
        matches.subcommand = Some(Box::new(sub));
    }
    excused(lenient, validate::validate(cmd, &matches, &not_given_here))?;
    Ok(matches)
}

impl Level<'_> {
    /// The problem to report for `err`, found after the words read so far:
    /// a value among them that its parser rejects comes first. The error
    /// ends the parse, so the occurrences are parsed where they are, not
    /// copied; when errors are ignored, it is passed over and they are kept.
    fn first_problem(&mut self, err: Error) -> Error {
        if err.kind().is_display() || self.cmd.is_ignore_errors_set() {
            return err;
        }
        resolve::first_rejected(self.cmd, self.pending).unwrap_or(err)
    }

    fn word(&mut self, index: usize, word: OsString, cursor: &mut Cursor) -> Result<Step, Error> {
        if self.escaped || self.trailing {
            return self.positional(index, word, cursor);
        }
        if word == "--" {
            self.escaped = true;
            return Ok(Step::Continue);
        }
        if looks_like_option(&word) {
            // Only the settings that give a subcommand a flag set the switch.
            if let Some((at, rest)) = on_use::subcommand_flag().and_then(|find| find(self.cmd, &word)) {
                if let Some(rest) = rest {
                    cursor.put_back(rest);
                }
                return Ok(Step::Subcommand(at, None));
            }
        }
        if looks_like_option(&word) && !self.is_value_for_positional(&word) {
            if let Some(long) = strip_prefix(&word, "--") {
                self.long(index, long, cursor)?;
                return Ok(Step::Continue);
            }
            let cluster = strip_prefix(&word, "-").unwrap_or(&word);
            return self.shorts(index, cluster, cursor);
        }
        if let Some(at) = subcommands::find(self.cmd, &word) {
            return Ok(Step::Subcommand(at, Some(word)));
        }
        self.positional(index, word, cursor)
    }

    /// Whether a word starting with `-` is a value of the next positional:
    /// the positional accepts such values and no option has that name.
    fn is_value_for_positional(&self, word: &OsStr) -> bool {
        let Some(at) = self.slots.next(self.cmd, self.pending, self.escaped) else { return false };
        let arg = &self.cmd.args[at];
        let accepts = arg.is_allow_hyphen_values_set() || (arg.is_allow_negative_numbers_set() && is_number(word));
        accepts && !self.is_known_option(word)
    }

    fn is_known_option(&self, word: &OsStr) -> bool {
        if let Some(long) = strip_prefix(word, "--") {
            let (name, _) = split_at_equals(long);
            return utf8::to_str(name).is_some_and(|name| self.cmd.position_of_long(name).is_some());
        }
        let cluster = strip_prefix(word, "-").unwrap_or(word);
        split_first_char(cluster).is_some_and(|(c, _)| self.cmd.position_of_short(c).is_some())
    }

    fn positional(&mut self, index: usize, word: OsString, cursor: &mut Cursor) -> Result<Step, Error> {
        let Some(at) = self.slots.next(self.cmd, self.pending, self.escaped) else {
            return self.no_positional_left(word);
        };
        let arg = &self.cmd.args[at];
        if arg.get_value_terminator().is_some_and(|terminator| word == terminator) && !self.trailing {
            self.slots.close(at);
            return Ok(Step::Continue);
        }
        let verbatim = (self.escaped || self.trailing) && self.cmd.is_dont_delimit_trailing_values_set();
        self.trailing = arg.is_trailing_var_arg_set();
        let mut values = if verbatim { Few::One(word) } else { split_word(arg, word) };
        if self.cmd.is_ignore_errors_set() {
            // A value the parser refuses is left out (only `ignore_errors`
            // sets the switch, and only it makes this asked).
            if let Some(lenient) = on_use::lenient() {
                (lenient.keep_valid_words)(&mut values, self.cmd, arg);
            }
        }
        for value in values {
            self.pending.add_positional_value(at, value, index);
        }
        if !verbatim && arg.get_value_delimiter().is_none() && !self.cmd.is_ignore_errors_set() {
            self.plain_positionals(at, index, cursor);
        }
        Ok(Step::Continue)
    }

    /// Takes the words that follow a positional's value while each is
    /// another plain value of it, without the checks of a word in general:
    /// nothing that looks like an option or names a subcommand (before `--`
    /// and a trailing positional), and the positional has room left. Its
    /// terminator, a delimiter and `ignore_errors` leave this to `word`.
    fn plain_positionals(&mut self, at: usize, index: usize, cursor: &mut Cursor) {
        let arg = &self.cmd.args[at];
        if arg.get_value_terminator().is_some() {
            return;
        }
        let max = arg.value_range().max_values();
        let any_word = self.escaped || self.trailing;
        let cmd = &*self.cmd;
        let plain = |word: &OsStr| any_word || (!looks_like_option(word) && subcommands::find(cmd, word).is_none());
        if cursor.peek().is_some_and(plain) {
            self.pending.extend_positional(at, max, index, |values, room| cursor.take_while(room, values, plain));
        }
    }

    /// A word for which no positional is left: an external subcommand, a
    /// mistyped subcommand, or one word too many.
    fn no_positional_left(&mut self, word: OsString) -> Result<Step, Error> {
        if !self.escaped && self.cmd.is_allow_external_subcommands_set() {
            return Ok(Step::External(word));
        }
        let text = word.to_string_lossy();
        if self.escaped && subcommands::find(self.cmd, &word).is_some() {
            let tip = Tip::EscapedSubcommand(text.clone().into_owned());
            return Err(messages::unknown_argument(self.cmd, &text, &[tip]));
        }
        if !self.escaped && subcommands::has_user_subcommands(self.cmd) {
            // A deferred `hide` keeps a subcommand from being suggested.
            self.cmd.apply_deferred_of_subcommands();
            let cmd = &*self.cmd;
            let tips: Vec<Tip> = suggest::closest(&text, subcommands::visible_names(cmd))
                .map(Tip::SimilarSubcommand)
                .into_iter()
                .collect();
            return Err(messages::unrecognized_subcommand(cmd, &text, &tips));
        }
        Err(messages::unknown_argument(self.cmd, &text, &[]))
    }

    fn long(&mut self, index: usize, long: &OsStr, cursor: &mut Cursor) -> Result<(), Error> {
        let (name, attached) = split_at_equals(long);
        let found = utf8::to_str(name).and_then(|name| find_long(self.cmd, name));
        match found {
            Some(at) => self.option(at, Form::Long, attached, index, cursor),
            None if name.is_empty() => Err(self.unknown_option(&format!("--{}", long.to_string_lossy()), None)),
            None => {
                let typed = format!("--{}", name.to_string_lossy());
                let owner =
                    name.to_str().and_then(|name| subcommands::owner_of(self.cmd, |arg| arg.matches_long(name)));
                match owner {
                    Some(owner) => Err(self.unknown_option(&typed, Some(Tip::OptionOfSubcommand(owner)))),
                    None => {
                        let similar = long_candidates(self.cmd, &name.to_string_lossy()).map(Tip::SimilarArg);
                        Err(self.unknown_option(&typed, similar))
                    }
                }
            }
        }
    }

    /// A cluster of short flags, perhaps ending in an option with its value;
    /// a subcommand's short flag in it (`-vS`) starts that subcommand with the
    /// rest of the cluster.
    fn shorts(&mut self, index: usize, cluster: &OsStr, cursor: &mut Cursor) -> Result<Step, Error> {
        let mut rest = cluster;
        while !rest.is_empty() {
            let Some((c, after)) = split_first_char(rest) else {
                return Err(self.unknown_option(&format!("-{}", rest.to_string_lossy()), None));
            };
            let Some(at) = self.cmd.position_of_short(c) else {
                if let Some(sub) = self.cmd.subcommands.iter().position(|sub| sub.is_short_flag(c)) {
                    if !after.is_empty() {
                        let mut left = OsString::from("-");
                        left.push(after);
                        cursor.put_back(left);
                    }
                    return Ok(Step::Subcommand(sub, None));
                }
                if self.cmd.is_ignore_errors_set() {
                    // The cluster's other flags still count.
                    rest = after;
                    continue;
                }
                let owner = subcommands::owner_of(self.cmd, |arg| arg.matches_short(c));
                return Err(self.unknown_option(&format!("-{c}"), owner.map(Tip::OptionOfSubcommand)));
            };
            if !self.cmd.args[at].value_range().takes_values() {
                // `-q=x` gives a flag a value, which is reported as such.
                let attached = strip_prefix(after, "=");
                self.option(at, Form::Short, attached, index, cursor)?;
                rest = after;
                continue;
            }
            let attached = match strip_prefix(after, "=") {
                Some(value) => Some(value),
                None if after.is_empty() => None,
                None if self.cmd.args[at].is_require_equals_set() => {
                    return Err(messages::no_equals(self.cmd, &self.cmd.args[at]));
                }
                None => Some(after),
            };
            self.option(at, Form::Short, attached, index, cursor)?;
            return Ok(Step::Continue);
        }
        Ok(Step::Continue)
    }

    /// An unknown option, with `tip` or else how to pass it as a value.
    fn unknown_option(&self, typed: &str, tip: Option<Tip>) -> Error {
        let escape = || self.slots.next(self.cmd, self.pending, self.escaped).map(|_| Tip::Escape(typed.to_owned()));
        let tip = tip.or_else(escape);
        messages::unknown_argument(self.cmd, typed, &tip.into_iter().collect::<Vec<_>>())
    }

    /// An occurrence of the option `cmd.args[at]`, with an attached value if
    /// one was written with it.
    fn option(
        &mut self,
        at: usize,
        form: Form,
        attached: Option<&OsStr>,
        index: usize,
        cursor: &mut Cursor,
    ) -> Result<(), Error> {
        let action = *self.cmd.args[at].get_action();
        let displays =
            matches!(action, ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong | ArgAction::Version);
        if let (true, Some(value)) = (displays, attached) {
            return Err(messages::unexpected_value(self.cmd, &value.to_string_lossy(), &self.cmd.args[at]));
        }
        match action {
            ArgAction::Help => return Err(help_request(self.cmd, form == Form::Long)),
            ArgAction::HelpShort => return Err(help_request(self.cmd, false)),
            ArgAction::HelpLong => return Err(help_request(self.cmd, true)),
            ArgAction::Version => {
                let text = self.cmd.version_line(form == Form::Long, self.nested);
                return Err(Error::formatted(ErrorKind::DisplayVersion, text.into()));
            }
            _ => {}
        }
        let cmd = &*self.cmd;
        let arg = &cmd.args[at];
        let range = arg.value_range();
        if !range.takes_values() {
            if let Some(value) = attached {
                return Err(messages::unexpected_value(cmd, &value.to_string_lossy(), arg));
            }
            return self.pending.add(cmd, at, Occurrence { indices: Few::One(index), ..Occurrence::default() });
        }
        // `num_args` counts words; a delimiter may split a word into several values.
        let mut occurrence = Occurrence::default();
        let mut words = 0;
        if let Some(value) = attached {
            add_word(arg, &mut occurrence, value.to_owned(), index);
            words = 1;
        } else if arg.is_require_equals_set() {
            if range.min_values() > 0 {
                return Err(messages::no_equals(cmd, arg));
            }
        } else {
            while words < range.max_values() {
                let Some(next) = cursor.peek() else { break };
                if arg.get_value_terminator().is_some_and(|terminator| next == terminator) {
                    cursor.next_word();
                    break;
                }
                let hyphen_ok = arg.is_allow_hyphen_values_set() || (arg.is_allow_negative_numbers_set() && is_number(next));
                // A value that may start with a hyphen is whatever word comes
                // while one is still needed, `--` too (as in `grep -e --`).
                let escape = next == "--" && !(arg.is_allow_hyphen_values_set() && words < range.min_values());
                if escape || (looks_like_option(next) && !hyphen_ok) {
                    break;
                }
                if words > 0 && cmd.is_subcommand_precedence_over_arg_set() && subcommands::find(cmd, next).is_some() {
                    break;
                }
                let Some((value_index, value)) = cursor.next_word() else { break };
                words += 1;
                add_word(arg, &mut occurrence, value, value_index);
            }
        }
        if words == 0 && range.min_values() > 0 {
            // A value that looks like an option was left for the options: say how to give it.
            let next = cursor.peek().filter(|next| *next != "--" && looks_like_option(next)).map(|next| next.to_string_lossy());
            return Err(messages::missing_value(cmd, arg, next.as_deref()));
        }
        if words < range.min_values() {
            return Err(messages::wrong_value_count(cmd, arg, range, words));
        }
        if cmd.is_ignore_errors_set() && !occurrence.values.is_empty() {
            // A value the parser refuses is left out, not the occurrence.
            if let Some(lenient) = on_use::lenient() {
                (lenient.keep_valid_values)(&mut occurrence, cmd, arg);
            }
            if occurrence.values.is_empty() {
                return Ok(());
            }
        }
        if occurrence.indices.is_empty() {
            occurrence.indices.push(index);
        }
        self.pending.add(cmd, at, occurrence)
    }

    fn descend(&mut self, at: usize, word: Option<OsString>, cursor: &mut Cursor) -> Result<SubCommand, Error> {
        let cmd = &mut *self.cmd;
        // The word that is the name itself (not an alias or a prefix) becomes it.
        let name = cmd.subcommands[at].name.as_str();
        let sub_name = match word.map(OsString::into_string) {
            Some(Ok(word)) if word == name => word,
            _ => name.to_owned(),
        };
        let first_local = self.pending.first_local(cmd);
        if let (true, Some(first)) = (cmd.is_args_conflicts_with_subcommands_set(), first_local) {
            return Err(messages::subcommand_conflict(cmd, &sub_name, &crate::output::arg_display::label(&cmd.args[first])));
        }
        if cmd.subcommands[at].flags.is_help_subcommand {
            return Err(subcommands::help_for(cmd, cursor));
        }
        let from_parent = on_use::global_work().map_or_else(Vec::new, |work| (work.collect)(cmd, &*self.pending));
        // A multicall program is known by its subcommand's name alone.
        let parent = if cmd.is_multicall_set() { "" } else { cmd.get_usage_name() };
        let sub = &cmd.subcommands[at];
        if !is_usage_name_under(sub.usage_name.as_deref(), parent, &sub.name) {
            let usage_name = usage_name_under(parent, &sub.name);
            cmd.subcommands[at].usage_name = Some(usage_name);
        }
        let matches = parse_level(&mut cmd.subcommands[at], cursor, from_parent, true)?;
        Ok(SubCommand { name: sub_name, matches })
    }
}

/// Adds a word's values to an occurrence: the word itself, or its parts
/// split at the argument's delimiter, all at the word's position.
fn add_word(arg: &Arg, occurrence: &mut Occurrence, word: OsString, index: usize) {
    match split_word(arg, word) {
        Few::One(word) => {
            occurrence.values.push(word);
            occurrence.indices.push(index);
        }
        parts => {
            occurrence.indices.extend(std::iter::repeat_n(index, parts.len()));
            occurrence.values.append(parts);
        }
    }
}

fn help_request(cmd: &mut Command, long: bool) -> Error {
    cmd.build_for_help();
    Error::help(ErrorKind::DisplayHelp, cmd, long)
}

/// The argument a long name (without dashes) selects: by name or alias, or
/// by a unique prefix of them when the command infers long names.
fn find_long(cmd: &Command, name: &str) -> Option<usize> {
    if let Some(at) = cmd.position_of_long(name) {
        return Some(at);
    }
    if !cmd.is_infer_long_args_set() || name.is_empty() {
        return None;
    }
    let mut candidates = cmd.args.iter().enumerate().filter(|(_, arg)| {
        arg.long.iter().chain(arg.aliases.iter().map(|(alias, _)| alias)).any(|long| long.starts_with(name))
    });
    match (candidates.next(), candidates.next()) {
        (Some((at, _)), None) => Some(at),
        _ => None,
    }
}

/// The long name closest to a mistyped one, with its dashes.
fn long_candidates(cmd: &Command, typed: &str) -> Option<String> {
    let names = cmd.args.iter().filter(|arg| !arg.is_hide_set()).flat_map(|arg| {
        arg.long.iter().map(|long| long.as_str()).chain(arg.aliases.iter().filter(|(_, visible)| *visible).map(|(n, _)| n.as_str()))
    });
    suggest::closest(typed, names).map(|name| format!("--{name}"))
}
