//! `Arg`: the definition of one command-line argument.

use std::ffi::OsString;
use std::fmt;

use super::action::ArgAction;
use crate::few::Few;
use super::id::Id;
use super::predicate::ArgPredicate;
use super::range::ValueRange;
use super::resettable::IntoResettable;
use super::value_hint::ValueHint;
use crate::text::styled::StyledStr;
use crate::text::Str;
use crate::outlined::outlined;
use super::value_parser::ValueParser;

mod getters;
mod settings;

/// The yes/no settings of an argument.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
pub(crate) struct ArgFlags {
    pub(crate) required: bool,
    pub(crate) exclusive: bool,
    pub(crate) global: bool,
    pub(crate) last: bool,
    pub(crate) trailing_var_arg: bool,
    pub(crate) allow_hyphen_values: bool,
    pub(crate) allow_negative_numbers: bool,
    pub(crate) require_equals: bool,
    pub(crate) hide: bool,
    pub(crate) hide_short_help: bool,
    pub(crate) hide_long_help: bool,
    pub(crate) hide_default_value: bool,
    pub(crate) hide_possible_values: bool,
    pub(crate) hide_env: bool,
    pub(crate) hide_env_values: bool,
    pub(crate) next_line_help: bool,
    pub(crate) ignore_case: bool,
}

/// A conditional default: when `arg` meets `predicate`, use `value` (or no default).
#[derive(Clone, Debug, PartialEq, Eq)]
pub(crate) struct DefaultIf {
    pub(crate) arg: Id,
    pub(crate) predicate: ArgPredicate,
    pub(crate) value: Option<OsString>,
}

/// The settings of an argument that most arguments leave unset, kept out of
/// line so that an `Arg` stays small to move through the builder calls.
#[derive(Clone, Default)]
pub(crate) struct ArgExt {
    pub(crate) long_help: Option<StyledStr>,
    pub(crate) required_unless_any: Vec<Id>,
    pub(crate) required_unless_all: Vec<Id>,
    pub(crate) required_if_any: Vec<(Id, OsString)>,
    pub(crate) required_if_all: Vec<(Id, OsString)>,
    pub(crate) overrides: Vec<Id>,
    pub(crate) default_ifs: Vec<DefaultIf>,
    pub(crate) default_missing_values: Vec<OsString>,
    pub(crate) env: Option<OsString>,
    pub(crate) value_terminator: Option<Str>,
    pub(crate) value_hint: Option<ValueHint>,
}

/// What an argument without extended settings reads.
static NO_EXT: ArgExt = ArgExt {
    long_help: None,
    required_unless_any: Vec::new(),
    required_unless_all: Vec::new(),
    required_if_any: Vec::new(),
    required_if_all: Vec::new(),
    overrides: Vec::new(),
    default_ifs: Vec::new(),
    default_missing_values: Vec::new(),
    env: None,
    value_terminator: None,
    value_hint: None,
};

// The methods of `Arg` live by concern: its builder methods in
// `arg/settings.rs`, getters in `arg/getters.rs`, crate-internal views of
// its settings below; how the parser splits its values in
// `parser/os_str.rs`; the deprecated `possible_values` setter, which makes a
// value parser, in `value_parser/mod.rs`.
outlined! { boxed
/// One argument: a flag, an option taking values, or a positional.
///
/// An argument with neither `short` nor `long` is positional.
///
/// Ids, names and texts take a `&'static str`, kept without copying, or a
/// text made at run time as a `String` or [`Str`] (`text.to_owned()` for a
/// borrowed `&str` that is not `'static`); names and texts also take any type
/// of the application's with `impl From<T> for Str`.
///
/// Requirements, conflicts, exclusivity and group membership concern what
/// the user gave, on the command line or in the environment: a default
/// (a flag's implicit `false` included) satisfies no `requires`, waives no
/// `required_unless_present`, triggers no `required_if_eq` and conflicts
/// with nothing. A name given twice (as the long name and an alias, or as
/// two aliases) is one name, shown in help if either is visible.
///
/// # Settings by concern
///
/// - Names: [`short`](Arg::short), [`long`](Arg::long), [`alias`](Arg::alias)es and
///   [`short_alias`](Arg::short_alias)es (hidden or [`visible_alias`](Arg::visible_alias)),
///   [`index`](Arg::index) of a positional.
/// - Values: [`action`](Arg::action), [`num_args`](Arg::num_args) (older:
///   [`number_of_values`](Arg::number_of_values)), [`value_parser`](Arg::value_parser),
///   [`value_delimiter`](Arg::value_delimiter) (older: [`use_value_delimiter`](Arg::use_value_delimiter)),
///   [`value_terminator`](Arg::value_terminator), [`require_equals`](Arg::require_equals),
///   [`allow_hyphen_values`](Arg::allow_hyphen_values), [`allow_negative_numbers`](Arg::allow_negative_numbers),
///   [`ignore_case`](Arg::ignore_case), [`last`](Arg::last), [`raw`](Arg::raw),
///   [`trailing_var_arg`](Arg::trailing_var_arg), [`global`](Arg::global).
/// - Defaults: [`default_value`](Arg::default_value)(s), [`default_value_if`](Arg::default_value_if)(s),
///   [`default_missing_value`](Arg::default_missing_value)(s), [`env`](Arg::env).
/// - Relations: [`required`](Arg::required), [`required_unless_present`](Arg::required_unless_present)
///   (`_any`, `_all`), [`required_if_eq`](Arg::required_if_eq) (`_any`, `_all`),
///   [`requires`](Arg::requires), [`requires_all`](Arg::requires_all), [`requires_if`](Arg::requires_if)(s),
///   [`conflicts_with`](Arg::conflicts_with)(`_all`), [`overrides_with`](Arg::overrides_with)(`_all`),
///   [`exclusive`](Arg::exclusive), [`group`](Arg::group)(s). Lists of ids may be slices of
///   literals: `conflicts_with_all(&["a", "b"])`.
/// - Help: [`help`](Arg::help), [`long_help`](Arg::long_help), [`value_name`](Arg::value_name)(s),
///   [`help_heading`](Arg::help_heading), [`display_order`](Arg::display_order),
///   [`next_line_help`](Arg::next_line_help), [`hide`](Arg::hide) (and `hide_short_help`,
///   `hide_long_help`, `hide_default_value`, `hide_possible_values`, `hide_env`, `hide_env_values`),
///   [`value_hint`](Arg::value_hint) for completion.
    pub struct Arg(ArgFields);
}

/// The settings of an [`Arg`].
#[derive(Clone, Default)]
pub struct ArgFields {
    pub(crate) id: Id,
    pub(crate) short: Option<char>,
    pub(crate) long: Option<Str>,
    /// Long aliases, with whether each is shown in help.
    pub(crate) aliases: Vec<(Str, bool)>,
    /// Short aliases, with whether each is shown in help.
    pub(crate) short_aliases: Vec<(char, bool)>,
    pub(crate) help: Option<StyledStr>,
    pub(crate) value_names: Few<Str>,
    pub(crate) num_args: Option<ValueRange>,
    pub(crate) action: Option<ArgAction>,
    pub(crate) value_parser: Option<ValueParser>,
    pub(crate) conflicts: Vec<Id>,
    pub(crate) requires: Vec<(ArgPredicate, Id)>,
    pub(crate) default_values: Few<OsString>,
    pub(crate) index: Option<usize>,
    pub(crate) value_delimiter: Option<char>,
    /// `None`: take the command's current heading when added; `Some(None)`: the default section.
    pub(crate) help_heading: Option<Option<Str>>,
    pub(crate) display_order: Option<usize>,
    /// The display order was the place taken when added, not one given:
    /// among equal orders, given ones come first.
    pub(crate) display_order_implicit: bool,
    pub(crate) groups: Vec<Id>,
    pub(crate) flags: ArgFlags,
    /// The settings few arguments use, created when the first is set.
    pub(crate) ext: Option<Box<ArgExt>>,
}

impl Arg {
    /// The rarely set settings, empty when none is set.
    #[inline]
    pub(crate) fn ext(&self) -> &ArgExt {
        self.ext.as_deref().unwrap_or(&NO_EXT)
    }

    /// The rarely set settings, created on first use.
    pub(crate) fn ext_mut(&mut self) -> &mut ArgExt {
        self.ext.get_or_insert_with(Box::default)
    }
}

// Crate-internal views that resolve unset settings (not a doc comment: rustdoc
// would show the block, empty).
impl Arg {
    /// The value count range in effect.
    pub(crate) fn value_range(&self) -> ValueRange {
        self.num_args.unwrap_or_else(|| self.get_action().default_num_args())
    }

    /// Whether a name (without dashes) is this argument's long name or one of its aliases.
    pub(crate) fn matches_long(&self, name: &str) -> bool {
        self.long.as_deref() == Some(name) || self.aliases.iter().any(|(alias, _)| alias == name)
    }

    /// Whether the argument names other arguments or groups (in conflicts,
    /// requirements, overrides or conditional defaults).
    pub(crate) fn refers_to_others(&self) -> bool {
        let ext = self.ext();
        !(self.conflicts.is_empty()
            && self.requires.is_empty()
            && ext.overrides.is_empty()
            && ext.default_ifs.is_empty()
            && ext.required_if_any.is_empty()
            && ext.required_if_all.is_empty()
            && ext.required_unless_any.is_empty()
            && ext.required_unless_all.is_empty())
    }

    /// Drops what refers to ids that `known` rejects. A requirement that
    /// depends on such an id cannot be decided here and is dropped whole.
    pub(crate) fn keep_references(&mut self, known: impl Fn(&Id) -> bool) {
        self.conflicts.retain(&known);
        self.requires.retain(|(_, id)| known(id));
        let Some(ext) = self.ext.as_deref_mut() else { return };
        ext.overrides.retain(&known);
        ext.default_ifs.retain(|default| known(&default.arg));
        ext.required_if_any.retain(|(id, _)| known(id));
        if !ext.required_if_all.iter().all(|(id, _)| known(id)) {
            ext.required_if_all.clear();
        }
        if !ext.required_unless_any.iter().chain(&ext.required_unless_all).all(&known) {
            ext.required_unless_any.clear();
            ext.required_unless_all.clear();
            self.flags.required = false;
        }
    }

    /// Whether a character is this argument's short name or one of its short aliases.
    pub(crate) fn matches_short(&self, name: char) -> bool {
        self.short == Some(name) || self.short_aliases.iter().any(|(alias, _)| *alias == name)
    }
}

/// Adds an alias (of an argument or a command), or clears them all when
/// given `None`.
pub(super) fn push_alias(aliases: &mut Vec<(Str, bool)>, name: impl IntoResettable<Str>, visible: bool) {
    match name.into_resettable().into_option() {
        Some(name) => aliases.push((name, visible)),
        None => aliases.clear(),
    }
}

impl fmt::Debug for Arg {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Arg")
            .field("id", &self.id)
            .field("short", &self.short)
            .field("long", &self.long)
            .field("action", &self.action)
            .field("num_args", &self.num_args)
            .field("value_parser", &self.value_parser)
            .finish_non_exhaustive()
    }
}

impl<'a> From<&'a Arg> for Arg {
    fn from(arg: &'a Arg) -> Self {
        arg.clone()
    }
}
