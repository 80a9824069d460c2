//! The command tree as completion scripts see it: one state per command,
//! each with the words that may follow it, and one table of value kinds.
//!
//! Every script walks the words typed so far through these states: a
//! subcommand's name (or the flag that selects it, as `-S` or `--sync`)
//! moves to its state, an option that takes values skips them, `--` ends
//! the options; then it offers what the state allows at the word being
//! completed.
//!
//! What is offered is what `--help` shows: hidden arguments, subcommands
//! and possible values are left out, and so are hidden aliases, which a
//! script still recognises when they are typed ([`Names`]). After `help`,
//! the words are the names of the subcommands at each level, as states of
//! their own that hold nothing else.

use std::path::PathBuf;

use super::custom::{ArgValueCandidates, ArgValueCompleter, SubcommandCandidates};
use crate::model::{Arg, ArgAction, Command, ValueHint};
use crate::model::AnyValueId;

/// All states of a command tree; state 0 is the program itself.
pub(crate) struct Tree {
    /// The program name the shell completes.
    pub(crate) bin: String,
    pub(crate) states: Vec<State>,
    /// What the values of options and positionals are, by [`Value::id`].
    pub(crate) values: Vec<Value>,
}

/// A command: its subcommands, options and positionals.
pub(crate) struct State {
    /// The names from the program down to this command.
    pub(crate) path: Vec<String>,
    pub(crate) subcommands: Vec<Sub>,
    pub(crate) options: Vec<Opt>,
    pub(crate) positionals: Vec<Positional>,
    /// More subcommand names, computed at run time.
    pub(crate) more_subcommands: Option<SubcommandCandidates>,
}

/// The names of a subcommand or an option: those offered, and the hidden
/// aliases, recognised when typed but never offered.
#[derive(Default)]
pub(crate) struct Names {
    pub(crate) offered: Vec<String>,
    pub(crate) hidden: Vec<String>,
}

impl Names {
    /// `names`, each with whether it is shown, split into offered and hidden.
    fn split(names: impl IntoIterator<Item = (String, bool)>) -> Names {
        let mut split = Names::default();
        for (name, shown) in names {
            if shown { &mut split.offered } else { &mut split.hidden }.push(name);
        }
        split
    }

    /// Every name a script recognises: the offered ones first.
    pub(crate) fn all(&self) -> impl Iterator<Item = &String> {
        self.offered.iter().chain(&self.hidden)
    }

    pub(crate) fn is_empty(&self) -> bool {
        self.offered.is_empty() && self.hidden.is_empty()
    }
}

/// A subcommand that completion offers (hidden ones are left out).
pub(crate) struct Sub {
    /// The name and visible aliases, then the hidden aliases: each leads
    /// to `state`.
    pub(crate) names: Names,
    /// The flags that select it (`-S`, `--sync` and their aliases), offered
    /// among the options.
    pub(crate) flags: Names,
    pub(crate) about: String,
    pub(crate) state: usize,
}

impl State {
    /// What is offered where an option may come: each option's offered
    /// names and each subcommand's offered flags, with their help.
    pub(crate) fn option_words(&self) -> impl Iterator<Item = (&String, &str)> {
        self.option_words_but(|_| false)
    }

    /// [`State::option_words`] but those of the options `left_out` picks
    /// (run-time completion leaves out those already given).
    pub(crate) fn option_words_but(&self, left_out: impl Fn(&Opt) -> bool) -> impl Iterator<Item = (&String, &str)> {
        let options = self.options.iter().filter(move |opt| !left_out(opt));
        let options = options.flat_map(|opt| opt.names.offered.iter().map(|name| (name, opt.help.as_str())));
        options.chain(self.subcommands.iter().flat_map(|sub| sub.flags.offered.iter().map(|flag| (flag, sub.about.as_str()))))
    }

    /// What is offered where a subcommand may come: the names and visible
    /// aliases, with their help.
    pub(crate) fn subcommand_words(&self) -> impl Iterator<Item = (&String, &str)> {
        self.subcommands.iter().flat_map(|sub| sub.names.offered.iter().map(|name| (name, sub.about.as_str())))
    }
}

impl Sub {
    /// Every word that leads to its state: names, aliases and flags,
    /// hidden ones too.
    pub(crate) fn accepted(&self) -> Vec<String> {
        self.names.all().chain(self.flags.all()).cloned().collect()
    }
}

/// An option or flag.
pub(crate) struct Opt {
    /// The argument's id, the same in every state a global one reaches.
    pub(crate) id: String,
    /// Each with its leading dashes: `-v`, `--verbose`, then the aliases.
    pub(crate) names: Names,
    pub(crate) help: String,
    /// Whether it may be given more than once.
    pub(crate) repeatable: bool,
    /// What it takes, or `None` for a flag.
    pub(crate) value: Option<usize>,
}

/// The short names (`-v`) among `names`, without their dash.
pub(crate) fn shorts(names: &[String]) -> impl Iterator<Item = &str> {
    names.iter().filter_map(|name| name.strip_prefix('-').filter(|short| !short.starts_with('-')))
}

/// The long names (`--verbose`) among `names`, without their dashes.
pub(crate) fn longs(names: &[String]) -> impl Iterator<Item = &str> {
    names.iter().filter_map(|name| name.strip_prefix("--"))
}

/// A positional argument.
pub(crate) struct Positional {
    pub(crate) help: String,
    pub(crate) value: usize,
}

/// What an option or positional takes, and how many.
pub(crate) struct Value {
    pub(crate) id: usize,
    /// The placeholder, as in `<NAME>`.
    pub(crate) name: String,
    pub(crate) min: usize,
    /// `None`: any number.
    pub(crate) max: Option<usize>,
    /// An option's value must be attached with `=`.
    pub(crate) require_equals: bool,
    pub(crate) kind: Kind,
    /// What the program computes at run time, before `kind`.
    pub(crate) custom: Option<Custom>,
    /// The character between values given in one word, as in `a,b`.
    pub(crate) delimiter: Option<char>,
}

/// A completer attached to an argument with `Arg::add`.
pub(crate) enum Custom {
    Candidates(ArgValueCandidates),
    Completer(ArgValueCompleter),
}

impl Custom {
    fn of(arg: &Arg) -> Option<Custom> {
        let completer = arg.get::<ArgValueCompleter>().cloned().map(Custom::Completer);
        completer.or_else(|| arg.get::<ArgValueCandidates>().cloned().map(Custom::Candidates))
    }
}

impl Value {
    /// How many of the words after an option (or a positional's words) the
    /// walk of a script counts as values: at least, and at most (-1: any
    /// number). A value that must be attached with `=` takes no word.
    pub(crate) fn word_counts(&self) -> (usize, i64) {
        if self.require_equals {
            return (0, 0);
        }
        (self.min, self.max.map_or(-1, |max| i64::try_from(max).unwrap_or(i64::MAX)))
    }
}

/// How a value is completed.
pub(crate) enum Kind {
    /// One of these, each with its help (possibly empty).
    Choices(Vec<(String, String)>),
    /// By what the hint names; `Unknown` leaves it to the shell's default.
    Hint(ValueHint),
}

impl Tree {
    /// The tree of a built command, completed as `bin`.
    pub(crate) fn new(cmd: &Command, bin: String) -> Tree {
        let mut tree = Tree { bin: bin.clone(), states: Vec::new(), values: Vec::new() };
        tree.add_state(cmd, vec![bin]);
        tree
    }

    /// Adds the state of `cmd` and, after it, those of its subcommands.
    fn add_state(&mut self, cmd: &Command, path: Vec<String>) -> usize {
        let at = self.push_state(path.clone());
        self.states[at].more_subcommands = cmd.get::<SubcommandCandidates>().cloned();
        let options = cmd.get_opts().filter(|arg| !arg.is_hide_set()).map(|arg| self.option(arg)).collect();
        let positionals = cmd
            .ordered_positionals()
            .into_iter()
            .filter(|arg| !arg.is_hide_set())
            .map(|arg| Positional { help: help_line(arg), value: self.add_value(arg) })
            .collect();
        let subcommands = self.subcommands(cmd, &path);
        let state = &mut self.states[at];
        state.options = options;
        state.positionals = positionals;
        state.subcommands = subcommands;
        at
    }

    /// The visible subcommands of `cmd`, each with its state added.
    fn subcommands(&mut self, cmd: &Command, path: &[String]) -> Vec<Sub> {
        let mut subcommands = Vec::new();
        for sub in cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
            let sub_path: Vec<String> = path.iter().cloned().chain([sub.get_name().to_owned()]).collect();
            let state = if sub.flags.is_help_subcommand {
                self.help_state(cmd, sub_path)
            } else {
                self.add_state(sub, sub_path)
            };
            let names = std::iter::once((sub.get_name().to_owned(), true));
            let aliases = sub.get_all_aliases().map(|alias| (alias.to_owned(), sub.get_visible_aliases().any(|shown| shown == alias)));
            let flags = sub.flag_forms().into_iter().filter(|(flag, _)| !names_an_argument(cmd, flag));
            let about = first_line(sub.get_about().map(|about| about.to_plain()));
            subcommands.push(Sub { names: Names::split(names.chain(aliases)), flags: Names::split(flags), about, state });
        }
        subcommands
    }

    /// The state of `help`: the words after it name a subcommand of
    /// `parent` and then one of that one's, and so on.
    fn help_state(&mut self, parent: &Command, path: Vec<String>) -> usize {
        let at = self.push_state(path.clone());
        let topics = self.topics(parent, &path);
        self.states[at].subcommands = topics;
        at
    }

    /// The visible subcommands of `cmd` but `help`, as states holding only
    /// their own subcommands: a subcommand by its name, its aliases
    /// recognised but not offered.
    fn topics(&mut self, cmd: &Command, path: &[String]) -> Vec<Sub> {
        let mut topics = Vec::new();
        for sub in cmd.get_subcommands().filter(|sub| !sub.is_hide_set() && !sub.flags.is_help_subcommand) {
            let sub_path: Vec<String> = path.iter().cloned().chain([sub.get_name().to_owned()]).collect();
            let state = self.push_state(sub_path.clone());
            let inner = self.topics(sub, &sub_path);
            self.states[state].subcommands = inner;
            let names = Names { offered: vec![sub.get_name().to_owned()], hidden: sub.get_all_aliases().map(str::to_owned).collect() };
            let about = first_line(sub.get_about().map(|about| about.to_plain()));
            topics.push(Sub { names, flags: Names::default(), about, state });
        }
        topics
    }

    /// Adds an empty state for the command at `path`; its number.
    fn push_state(&mut self, path: Vec<String>) -> usize {
        self.states.push(State { path, subcommands: Vec::new(), options: Vec::new(), positionals: Vec::new(), more_subcommands: None });
        self.states.len() - 1
    }

    fn option(&mut self, arg: &Arg) -> Opt {
        let visible_shorts = arg.get_visible_short_aliases();
        let visible_longs = arg.get_visible_aliases();
        let shorts = arg.get_short().map(|c| (c, true)).into_iter();
        let shorts = shorts.chain(arg.get_all_short_aliases().into_iter().map(|c| (c, visible_shorts.contains(&c))));
        let longs = arg.get_long().map(|name| (name, true)).into_iter();
        let longs = longs.chain(arg.get_all_aliases().into_iter().map(|name| (name, visible_longs.contains(&name))));
        let shorts = shorts.map(|(c, shown)| (format!("-{c}"), shown));
        let longs = longs.map(|(name, shown)| (format!("--{name}"), shown));
        let repeatable = matches!(arg.get_action(), ArgAction::Append | ArgAction::Count);
        let takes = arg.get_action().takes_values() && arg.value_range().max_values() > 0;
        let value = takes.then(|| self.add_value(arg));
        Opt { id: arg.get_id().as_str().to_owned(), names: Names::split(shorts.chain(longs)), help: help_line(arg), repeatable, value }
    }

    /// Adds what `arg` takes to the table of values; its id.
    fn add_value(&mut self, arg: &Arg) -> usize {
        let range = arg.value_range();
        let id = self.values.len();
        let name = crate::output::arg_display::value_names(arg).join(" ");
        let max = (!range.is_unbounded()).then(|| range.max_values());
        let require_equals = arg.is_require_equals_set() && !arg.is_positional();
        self.values.push(Value { id, name, min: range.min_values(), max, require_equals, kind: kind_of(arg), custom: Custom::of(arg), delimiter: arg.get_value_delimiter() });
        id
    }

    /// Each state that has any `items`, with one row per item: the shape of
    /// the per-command tables a script carries.
    pub(crate) fn rows_by_state<T>(&self, items: impl Fn(&State) -> &[T], mut row: impl FnMut(&T) -> String) -> Vec<(usize, Vec<String>)> {
        let rows = self.states.iter().map(|state| items(state).iter().map(&mut row).collect::<Vec<_>>());
        rows.enumerate().filter(|(_, rows)| !rows.is_empty()).collect()
    }

}

/// Whether `flag` (`-S`, `--sync`) is an argument's name in `cmd`: then it
/// is the argument's, and does not select a subcommand.
fn names_an_argument(cmd: &Command, flag: &str) -> bool {
    match flag.strip_prefix("--") {
        Some(long) => cmd.get_arguments().any(|arg| arg.matches_long(long)),
        None => flag.chars().nth(1).is_some_and(|short| cmd.get_arguments().any(|arg| arg.matches_short(short))),
    }
}

/// How an argument's values are completed: its possible values, else its
/// hint; a path type stands for a path hint.
fn kind_of(arg: &Arg) -> Kind {
    let choices: Vec<(String, String)> = arg
        .get_possible_values()
        .into_iter()
        .filter(|pv| !pv.is_hide_set())
        .map(|pv| (pv.get_name().to_owned(), first_line(pv.get_help().map(|help| help.to_plain()))))
        .collect();
    if !choices.is_empty() {
        return Kind::Choices(choices);
    }
    match arg.get_value_hint() {
        ValueHint::Unknown if arg.get_value_parser().type_id() == AnyValueId::of::<PathBuf>() => Kind::Hint(ValueHint::AnyPath),
        hint => Kind::Hint(hint),
    }
}

/// The short help of an argument, on one line.
fn help_line(arg: &Arg) -> String {
    first_line(arg.get_help().or(arg.get_long_help()).map(|help| help.to_plain()))
}

/// The first line of a text, which is all a completion menu has room for.
fn first_line(text: Option<String>) -> String {
    text.as_deref().and_then(|text| text.lines().map(str::trim).find(|line| !line.is_empty())).unwrap_or_default().to_owned()
}
