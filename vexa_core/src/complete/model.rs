//! The command tree as completion scripts see it: one state per command,
//! each with the words that may follow it, and one table of value kinds.
//!
//! Every script walks the words typed so far through these states: a
//! subcommand's name moves to its state, an option that takes values skips
//! them, `--` ends the options; then it offers what the state allows at the
//! word being completed.

use std::path::PathBuf;

use crate::builder::{Arg, ArgAction, Command, ValueHint};
use crate::builder::AnyValueId;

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
}

/// A subcommand that completion offers (hidden ones are left out).
pub(crate) struct Sub {
    /// The name, then its aliases: each is offered and each leads to `state`.
    pub(crate) names: Vec<String>,
    pub(crate) about: String,
    pub(crate) state: usize,
}

/// An option or flag.
pub(crate) struct Opt {
    /// Each with its leading dashes: `-v`, `--verbose`, then the aliases.
    pub(crate) names: Vec<String>,
    pub(crate) help: String,
    /// Whether it may be given more than once.
    pub(crate) repeatable: bool,
    /// What it takes, or `None` for a flag.
    pub(crate) value: Option<usize>,
}

impl Opt {
    pub(crate) fn shorts(&self) -> impl Iterator<Item = &str> {
        self.names.iter().map(String::as_str).filter(|name| !name.starts_with("--"))
    }

    pub(crate) fn longs(&self) -> impl Iterator<Item = &str> {
        self.names.iter().map(String::as_str).filter(|name| name.starts_with("--"))
    }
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
        let at = self.states.len();
        self.states.push(State { path: path.clone(), subcommands: Vec::new(), options: Vec::new(), positionals: Vec::new() });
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
        let mut help_state = None;
        for sub in cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
            let sub_path = path.iter().cloned().chain([sub.get_name().to_owned()]).collect();
            let state = self.add_state(sub, sub_path);
            if sub.flags.is_help_subcommand {
                help_state = Some(state);
            }
            let names = std::iter::once(sub.get_name()).chain(sub.get_all_aliases()).map(str::to_owned).collect();
            subcommands.push(Sub { names, about: first_line(sub.get_about().map(|about| about.to_plain())), state });
        }
        if let Some(help) = help_state {
            self.name_help_topics(help, &subcommands);
        }
        subcommands
    }

    fn option(&mut self, arg: &Arg) -> Opt {
        let shorts = arg.get_short().into_iter().chain(arg.get_all_short_aliases()).map(|c| format!("-{c}"));
        let longs = arg.get_long().into_iter().chain(arg.get_all_aliases()).map(|name| format!("--{name}"));
        let repeatable = matches!(arg.get_action(), ArgAction::Append | ArgAction::Count);
        let takes = arg.get_action().takes_values() && arg.value_range().max_values() > 0;
        let value = takes.then(|| self.add_value(arg));
        Opt { names: shorts.chain(longs).collect(), help: help_line(arg), repeatable, value }
    }

    /// Adds what `arg` takes to the table of values; its id.
    fn add_value(&mut self, arg: &Arg) -> usize {
        let range = arg.value_range();
        let id = self.values.len();
        let name = crate::output::arg_display::value_names(arg).join(" ");
        let max = (!range.is_unbounded()).then(|| range.max_values());
        let require_equals = arg.is_require_equals_set() && !arg.is_positional();
        self.values.push(Value { id, name, min: range.min_values(), max, require_equals, kind: kind_of(arg) });
        id
    }

    /// Each state that has any `items`, with one row per item: the shape of
    /// the per-command tables a script carries.
    pub(crate) fn rows_by_state<T>(&self, items: impl Fn(&State) -> &[T], mut row: impl FnMut(&T) -> String) -> Vec<(usize, Vec<String>)> {
        let rows = self.states.iter().map(|state| items(state).iter().map(&mut row).collect::<Vec<_>>());
        rows.enumerate().filter(|(_, rows)| !rows.is_empty()).collect()
    }

    /// The words of the `help` subcommand are the names of its siblings.
    fn name_help_topics(&mut self, help: usize, siblings: &[Sub]) {
        let topics = siblings.iter().filter(|sub| sub.state != help).map(|sub| (sub.names[0].clone(), sub.about.clone()));
        let topics = Kind::Choices(topics.collect());
        if let Some(positional) = self.states[help].positionals.first() {
            self.values[positional.value].kind = topics;
        }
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
