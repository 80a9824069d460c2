//! `Arg`: the definition of one command-line argument.

use std::ffi::{OsStr, OsString};
use std::fmt;

use super::action::ArgAction;
use crate::few::Few;
use super::id::Id;
use super::possible_value::PossibleValue;
use super::predicate::ArgPredicate;
use super::range::ValueRange;
use super::resettable::IntoResettable;
use super::value_hint::ValueHint;
use super::styled::StyledStr;
use super::text::Str;
use crate::outlined::outlined;
use crate::value_parser::ValueParser;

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

impl Arg {
    /// An argument with the given id. The id is also its default value name.
    pub fn new(id: impl Into<Id>) -> Self {
        ArgFields { id: id.into(), ..ArgFields::default() }.into()
    }

    /// Changes the id.
    #[must_use]
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    option_setters! {
        /// The short name, as in `-n`.
        short => short: char;
        /// The long name, as in `--name`.
        long => long: Str;
    }

    /// A hidden long alias.
    #[must_use]
    pub fn alias(self, name: impl IntoResettable<Str>) -> Self {
        self.push_alias(name, false)
    }

    /// Hidden long aliases.
    #[must_use]
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), false)));
        self
    }

    /// A long alias shown in help.
    #[must_use]
    pub fn visible_alias(self, name: impl IntoResettable<Str>) -> Self {
        self.push_alias(name, true)
    }

    /// Long aliases shown in help.
    #[must_use]
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), true)));
        self
    }

    fn push_alias(mut self, name: impl IntoResettable<Str>, visible: bool) -> Self {
        match name.into_resettable().into_option() {
            Some(name) => self.aliases.push((name, visible)),
            None => self.aliases.clear(),
        }
        self
    }

    alias_setters! {
        /// A hidden short alias.
        short_alias, short_aliases => short_aliases: char, false;
        /// A short alias shown in help.
        visible_short_alias, visible_short_aliases => short_aliases: char, true;
    }

    option_setters! {
        /// The help text of `-h` (and of `--help` when there is no long help).
        help => help: StyledStr;
        /// The help text of `--help`.
        long_help => @ext_mut long_help: StyledStr;
    }

    /// The placeholder of the value in help, as in `<NAME>`.
    #[must_use]
    pub fn value_name(mut self, name: impl IntoResettable<Str>) -> Self {
        self.value_names = name.into_resettable().into_option().into_iter().collect();
        self
    }

    /// One placeholder for each value of an occurrence.
    #[must_use]
    pub fn value_names(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.value_names = names.into_iter().map(Into::into).collect();
        self
    }

    option_setters! {
        /// How many values one occurrence takes: a count or a range.
        num_args => num_args: ValueRange;
        /// What an occurrence does.
        action => action: ArgAction;
        /// How values are parsed.
        value_parser => value_parser: ValueParser;
    }

    /// Exactly `count` values per occurrence: the older form of
    /// [`Arg::num_args`] with a single count.
    #[must_use]
    pub fn number_of_values(mut self, count: usize) -> Self {
        self.num_args = Some(count.into());
        self
    }

    /// At least `count` values per occurrence (keeping a maximum set before).
    #[deprecated(note = "use `num_args(count..)`")]
    #[must_use]
    pub fn min_values(mut self, count: usize) -> Self {
        let max = self.num_args.map_or(usize::MAX, |range| range.max_values());
        self.num_args = Some((count..=max.max(count)).into());
        self.action = self.action.or(Some(ArgAction::Set));
        self
    }

    /// At most `count` values per occurrence (keeping a minimum set before,
    /// else at least one).
    #[deprecated(note = "use `num_args(1..=count)`")]
    #[must_use]
    pub fn max_values(mut self, count: usize) -> Self {
        let min = self.num_args.map_or(1, |range| range.min_values()).min(count);
        self.num_args = Some((min..=count).into());
        self.action = self.action.or(Some(ArgAction::Set));
        self
    }

    /// Whether the argument takes a value: `true` makes a flag an option
    /// taking one value, `false` a flag that is set when present.
    #[deprecated(note = "use `action(ArgAction::Set)` or `action(ArgAction::SetTrue)`")]
    #[must_use]
    pub fn takes_value(mut self, yes: bool) -> Self {
        self.action = Some(if yes { ArgAction::Set } else { ArgAction::SetTrue });
        self
    }

    /// Whether one occurrence takes one or more values.
    #[deprecated(note = "use `num_args(1..)`")]
    #[must_use]
    pub fn multiple_values(mut self, yes: bool) -> Self {
        self.num_args = Some(if yes { (1..).into() } else { 1.into() });
        self.action = self.action.or(Some(ArgAction::Set));
        self
    }

    /// Whether the argument may be given more than once, collecting the values
    /// of every occurrence (for a flag: counting them).
    #[deprecated(note = "use `action(ArgAction::Append)` or `action(ArgAction::Count)`")]
    #[must_use]
    pub fn multiple_occurrences(mut self, yes: bool) -> Self {
        if yes {
            self.action = Some(match self.action {
                Some(ArgAction::SetTrue | ArgAction::SetFalse | ArgAction::Count) => ArgAction::Count,
                _ => ArgAction::Append,
            });
        }
        self
    }

    /// The values the argument accepts.
    #[deprecated(note = "use `value_parser([...])` or `value_parser(PossibleValuesParser::new([...]))`")]
    #[must_use]
    pub fn possible_values(mut self, values: impl IntoIterator<Item = impl Into<PossibleValue>>) -> Self {
        self.value_parser = Some(ValueParser::new(crate::value_parser::PossibleValuesParser::new(values)));
        self
    }

    /// Match possible values regardless of case.
    #[deprecated(note = "use `ignore_case`")]
    #[must_use]
    pub fn case_insensitive(mut self, yes: bool) -> Self {
        self.flags.ignore_case = yes;
        self
    }

    /// The argument must be given (or have a default of its own declared
    /// with `default_value` or `default_value_if`).
    #[must_use]
    pub fn required(mut self, yes: bool) -> Self {
        self.flags.required = yes;
        self
    }

    id_list_setters! {
        /// Required unless `other` is present.
        required_unless_present,
        /// Required unless any of `others` is present.
        required_unless_present_any => @ext_mut required_unless_any;
        /// Cannot be used together with `other` (an argument or group).
        conflicts_with,
        /// Cannot be used together with any of `others`.
        conflicts_with_all => conflicts;
        /// A later occurrence of this argument removes `other`, and the other
        /// way round; naming the argument itself lets it be repeated.
        overrides_with,
        /// As [`Arg::overrides_with`] for several arguments.
        overrides_with_all => @ext_mut overrides;
    }

    /// Required unless all of `others` are present.
    #[must_use]
    pub fn required_unless_present_all(mut self, others: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.ext_mut().required_unless_all.extend(others.into_iter().map(Into::into));
        self
    }

    /// Required when `other` has the value `value`.
    #[must_use]
    pub fn required_if_eq(mut self, other: impl Into<Id>, value: impl AsRef<OsStr>) -> Self {
        self.ext_mut().required_if_any.push((other.into(), value.as_ref().to_owned()));
        self
    }

    /// Required when any of the arguments has its value.
    #[must_use]
    pub fn required_if_eq_any(mut self, pairs: impl IntoIterator<Item = (impl Into<Id>, impl AsRef<OsStr>)>) -> Self {
        let pairs = pairs.into_iter().map(|(id, value)| (id.into(), value.as_ref().to_owned()));
        self.ext_mut().required_if_any.extend(pairs);
        self
    }

    /// Required when all of the arguments have their values.
    #[must_use]
    pub fn required_if_eq_all(mut self, pairs: impl IntoIterator<Item = (impl Into<Id>, impl AsRef<OsStr>)>) -> Self {
        let pairs = pairs.into_iter().map(|(id, value)| (id.into(), value.as_ref().to_owned()));
        self.ext_mut().required_if_all.extend(pairs);
        self
    }

    /// When this argument is present, `other` must be too.
    #[must_use]
    pub fn requires(mut self, other: impl Into<Id>) -> Self {
        self.requires.push((ArgPredicate::IsPresent, other.into()));
        self
    }

    /// When this argument is present, all of `others` must be too.
    #[must_use]
    pub fn requires_all(mut self, others: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.requires.extend(others.into_iter().map(|other| (ArgPredicate::IsPresent, other.into())));
        self
    }

    /// When this argument has `value`, `other` must be present.
    #[must_use]
    pub fn requires_if(mut self, value: impl Into<ArgPredicate>, other: impl Into<Id>) -> Self {
        self.requires.push((value.into(), other.into()));
        self
    }

    /// Pairs of (value, argument) as for [`Arg::requires_if`].
    #[must_use]
    pub fn requires_ifs(mut self, pairs: impl IntoIterator<Item = (impl Into<ArgPredicate>, impl Into<Id>)>) -> Self {
        self.requires.extend(pairs.into_iter().map(|(value, id)| (value.into(), id.into())));
        self
    }

    /// The value used when the argument is not given.
    #[must_use]
    pub fn default_value(mut self, value: impl IntoResettable<OsString>) -> Self {
        self.default_values = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// The values used when the argument is not given.
    #[must_use]
    pub fn default_values(mut self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.default_values = values.into_iter().map(|value| value.as_ref().to_owned()).collect();
        self
    }

    /// As [`Arg::default_value`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_value_os(self, value: impl IntoResettable<OsString>) -> Self {
        self.default_value(value)
    }

    /// As [`Arg::default_values`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_values_os(self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.default_values(values)
    }

    /// The value used when `arg` meets `predicate` and this argument is not
    /// given; `None` means no default in that case. Earlier conditions win.
    #[must_use]
    pub fn default_value_if(
        mut self,
        arg: impl Into<Id>,
        predicate: impl Into<ArgPredicate>,
        value: impl IntoResettable<OsString>,
    ) -> Self {
        self.ext_mut().default_ifs.push(DefaultIf {
            arg: arg.into(),
            predicate: predicate.into(),
            value: value.into_resettable().into_option(),
        });
        self
    }

    /// Several conditions as for [`Arg::default_value_if`].
    #[must_use]
    pub fn default_value_ifs(
        mut self,
        conditions: impl IntoIterator<Item = (impl Into<Id>, impl Into<ArgPredicate>, impl IntoResettable<OsString>)>,
    ) -> Self {
        for (arg, predicate, value) in conditions {
            self = self.default_value_if(arg, predicate, value);
        }
        self
    }

    /// The value used when the argument is given without one (with `num_args(0..)`).
    #[must_use]
    pub fn default_missing_value(mut self, value: impl IntoResettable<OsString>) -> Self {
        self.ext_mut().default_missing_values = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// The values used when the argument is given without one.
    #[must_use]
    pub fn default_missing_values(mut self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.ext_mut().default_missing_values = values.into_iter().map(|value| value.as_ref().to_owned()).collect();
        self
    }

    /// As [`Arg::default_missing_value`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_missing_value_os(self, value: impl IntoResettable<OsString>) -> Self {
        self.default_missing_value(value)
    }

    /// As [`Arg::default_missing_values`], from text that need not be UTF-8.
    #[must_use]
    pub fn default_missing_values_os(self, values: impl IntoIterator<Item = impl AsRef<OsStr>>) -> Self {
        self.default_missing_values(values)
    }

    option_setters! {
        /// The environment variable read when the argument is not given.
        env => @ext_mut env: OsString;
        /// The position of a positional argument, counting from 1.
        index => index: usize;
        /// Splits each value at this character, wherever it comes from: the
        /// command line, the environment, or a default.
        value_delimiter => value_delimiter: char;
        /// The word that ends the values of an occurrence, as `;` ends
        /// `-exec cmd {} ;`. The terminator itself is not a value.
        value_terminator => @ext_mut value_terminator: Str;
    }

    /// Splits each value at `,`: the older form of [`Arg::value_delimiter`].
    /// `false` takes a delimiter set before away.
    #[must_use]
    pub fn use_value_delimiter(mut self, yes: bool) -> Self {
        self.value_delimiter = if yes { self.value_delimiter.or(Some(',')) } else { None };
        self
    }

    /// Takes every remaining value, dashes and all, after `--`: a positional
    /// with any number of values (`num_args(1..)`), `allow_hyphen_values`
    /// and `last`.
    #[must_use]
    pub fn raw(mut self, yes: bool) -> Self {
        if yes {
            self.num_args = self.num_args.or(Some((1..).into()));
            self.action = self.action.or(Some(ArgAction::Append));
        }
        self.flags.allow_hyphen_values = yes;
        self.flags.last = yes;
        self
    }

    /// The help section the argument is listed under.
    #[must_use]
    pub fn help_heading(mut self, heading: impl IntoResettable<Str>) -> Self {
        self.help_heading = Some(heading.into_resettable().into_option());
        self
    }

    option_setters! {
        /// Where the argument is listed within its help section; lower comes
        /// first. An option without one takes its place as it is added (the
        /// first option 0, the next 1, ..., counting options that have one), and
        /// a given order comes before an added one of the same number. Sections
        /// keep the order their headings are first declared in.
        display_order => display_order: usize;
    }

    /// Adds the argument to a group.
    #[must_use]
    pub fn group(mut self, group: impl IntoResettable<Id>) -> Self {
        match group.into_resettable().into_option() {
            Some(group) => self.groups.push(group),
            None => self.groups.clear(),
        }
        self
    }

    /// Adds the argument to several groups.
    #[must_use]
    pub fn groups(mut self, groups: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.groups.extend(groups.into_iter().map(Into::into));
        self
    }

    option_setters! {
        /// What kind of value the argument takes, for completion.
        value_hint => @ext_mut value_hint: ValueHint;
    }

    flag_setters! {
        /// No other argument may be used with this one.
        exclusive;
        /// The argument is also accepted by every subcommand, and its value
        /// is seen at every level.
        global;
        /// The positional takes only what follows `--`.
        last;
        /// Once this final positional starts, everything after is its value.
        trailing_var_arg;
        /// Values may start with `-`.
        allow_hyphen_values;
        /// Values may be negative numbers.
        allow_negative_numbers;
        /// The value must be attached with `=`.
        require_equals;
        /// Leave the argument out of help.
        hide;
        /// Leave the argument out of `-h` help.
        hide_short_help;
        /// Leave the argument out of `--help` help.
        hide_long_help;
        /// Leave `[default: …]` out of help.
        hide_default_value;
        /// Leave `[possible values: …]` out of help.
        hide_possible_values;
        /// Leave `[env: …]` out of help.
        hide_env;
        /// Show the environment variable in help but not its value.
        hide_env_values;
        /// Put the help text on the line after the argument.
        next_line_help;
        /// Match possible values regardless of case.
        ignore_case;
    }
}

/// Getters.
impl Arg {
    /// The id.
    pub fn get_id(&self) -> &Id {
        &self.id
    }

    /// The short name.
    pub fn get_short(&self) -> Option<char> {
        self.short
    }

    /// The long name.
    pub fn get_long(&self) -> Option<&str> {
        self.long.as_deref()
    }

    /// Long aliases shown in help.
    pub fn get_visible_aliases(&self) -> Vec<&str> {
        self.aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| name.as_str()).collect()
    }

    /// The long name followed by the long aliases shown in help.
    pub fn get_long_and_visible_aliases(&self) -> Option<Vec<&str>> {
        let long = self.long.as_deref()?;
        Some(std::iter::once(long).chain(self.get_visible_aliases()).collect())
    }

    /// The short name followed by the short aliases shown in help.
    pub fn get_short_and_visible_aliases(&self) -> Option<Vec<char>> {
        let short = self.short?;
        Some(std::iter::once(short).chain(self.get_visible_short_aliases()).collect())
    }

    /// All long aliases.
    pub fn get_all_aliases(&self) -> Vec<&str> {
        self.aliases.iter().map(|(name, _)| name.as_str()).collect()
    }

    /// Short aliases shown in help.
    pub fn get_visible_short_aliases(&self) -> Vec<char> {
        self.short_aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| *name).collect()
    }

    /// All short aliases.
    pub fn get_all_short_aliases(&self) -> Vec<char> {
        self.short_aliases.iter().map(|(name, _)| *name).collect()
    }

    /// The `-h` help text.
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// The `--help` help text.
    pub fn get_long_help(&self) -> Option<&StyledStr> {
        self.ext().long_help.as_ref()
    }

    /// The value placeholders set with `value_name` or `value_names`.
    pub fn get_value_names(&self) -> Option<&[Str]> {
        (!self.value_names.is_empty()).then_some(&self.value_names)
    }

    /// The value count range, as set or as the action implies.
    pub fn get_num_args(&self) -> Option<ValueRange> {
        self.num_args
    }

    /// The action, as set or the default `Set`.
    pub fn get_action(&self) -> &ArgAction {
        const DEFAULT: ArgAction = ArgAction::Set;
        self.action.as_ref().unwrap_or(&DEFAULT)
    }

    /// The value parser, as set or as the action implies.
    pub fn get_value_parser(&self) -> ValueParser {
        self.value_parser.clone().unwrap_or_else(|| default_value_parser(*self.get_action()))
    }

    /// The values used when the argument is not given.
    pub fn get_default_values(&self) -> &[OsString] {
        &self.default_values
    }

    /// The values used when the argument is given without one.
    pub fn get_default_missing_values(&self) -> &[OsString] {
        &self.ext().default_missing_values
    }

    /// The environment variable read when the argument is not given.
    pub fn get_env(&self) -> Option<&OsStr> {
        self.ext().env.as_deref()
    }

    /// The possible values the value parser knows, hidden ones included.
    pub fn get_possible_values(&self) -> Vec<PossibleValue> {
        self.each_possible_value().map(Iterator::collect).unwrap_or_default()
    }

    /// [`Arg::get_possible_values`] one at a time, from the parser set (the
    /// parsers actions imply know none): nothing is collected or shared.
    pub(crate) fn each_possible_value(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        if !self.get_action().takes_values() {
            return None;
        }
        self.value_parser.as_ref()?.possible_values()
    }

    /// The position set for a positional, counting from 1.
    pub fn get_index(&self) -> Option<usize> {
        self.index
    }

    /// The character values are split at.
    pub fn get_value_delimiter(&self) -> Option<char> {
        self.value_delimiter
    }

    /// The word that ends the values of an occurrence.
    pub fn get_value_terminator(&self) -> Option<&str> {
        self.ext().value_terminator.as_deref()
    }

    /// The help section the argument is listed under; `None` for the default one.
    pub fn get_help_heading(&self) -> Option<&str> {
        self.help_heading.as_ref().and_then(|heading| heading.as_deref())
    }

    /// Where the argument is listed within its section.
    pub fn get_display_order(&self) -> usize {
        self.display_order.unwrap_or(usize::MAX)
    }

    /// The key help sorts options by: the display order, a given one first
    /// among equals.
    pub(crate) fn listing_order(&self) -> (usize, bool) {
        (self.get_display_order(), self.display_order_implicit)
    }

    /// What kind of value the argument takes, for completion.
    pub fn get_value_hint(&self) -> ValueHint {
        self.ext().value_hint.unwrap_or_default()
    }

    /// Whether the argument has neither a short nor a long name.
    pub fn is_positional(&self) -> bool {
        self.short.is_none() && self.long.is_none()
    }

    /// Whether [`Arg::required`] is set.
    pub fn is_required_set(&self) -> bool {
        self.flags.required
    }

    /// Whether [`Arg::exclusive`] is set.
    pub fn is_exclusive_set(&self) -> bool {
        self.flags.exclusive
    }

    /// Whether [`Arg::global`] is set.
    pub fn is_global_set(&self) -> bool {
        self.flags.global
    }

    /// Whether [`Arg::last`] is set.
    pub fn is_last_set(&self) -> bool {
        self.flags.last
    }

    /// Whether [`Arg::trailing_var_arg`] is set.
    pub fn is_trailing_var_arg_set(&self) -> bool {
        self.flags.trailing_var_arg
    }

    /// Whether [`Arg::allow_hyphen_values`] is set.
    pub fn is_allow_hyphen_values_set(&self) -> bool {
        self.flags.allow_hyphen_values
    }

    /// Whether [`Arg::allow_negative_numbers`] is set.
    pub fn is_allow_negative_numbers_set(&self) -> bool {
        self.flags.allow_negative_numbers
    }

    /// Whether [`Arg::require_equals`] is set.
    pub fn is_require_equals_set(&self) -> bool {
        self.flags.require_equals
    }

    /// Whether [`Arg::hide`] is set.
    pub fn is_hide_set(&self) -> bool {
        self.flags.hide
    }

    /// Whether [`Arg::hide_short_help`] is set.
    pub fn is_hide_short_help_set(&self) -> bool {
        self.flags.hide_short_help
    }

    /// Whether [`Arg::hide_long_help`] is set.
    pub fn is_hide_long_help_set(&self) -> bool {
        self.flags.hide_long_help
    }

    /// Whether [`Arg::hide_default_value`] is set.
    pub fn is_hide_default_value_set(&self) -> bool {
        self.flags.hide_default_value
    }

    /// Whether [`Arg::hide_possible_values`] is set.
    pub fn is_hide_possible_values_set(&self) -> bool {
        self.flags.hide_possible_values
    }

    /// Whether [`Arg::hide_env`] is set.
    pub fn is_hide_env_set(&self) -> bool {
        self.flags.hide_env
    }

    /// Whether [`Arg::hide_env_values`] is set.
    pub fn is_hide_env_values_set(&self) -> bool {
        self.flags.hide_env_values
    }

    /// Whether [`Arg::next_line_help`] is set.
    pub fn is_next_line_help_set(&self) -> bool {
        self.flags.next_line_help
    }

    /// Whether [`Arg::ignore_case`] is set.
    pub fn is_ignore_case_set(&self) -> bool {
        self.flags.ignore_case
    }
}

/// Crate-internal views that resolve unset settings.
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

/// The parser an action implies when none is given.
pub(crate) fn default_value_parser(action: ArgAction) -> ValueParser {
    match action {
        ArgAction::SetTrue | ArgAction::SetFalse => ValueParser::bool(),
        ArgAction::Count => {
            // The one parser with state among these: made once, then shared.
            static COUNT: std::sync::OnceLock<ValueParser> = std::sync::OnceLock::new();
            COUNT.get_or_init(|| ValueParser::new(crate::value_parser::RangedIntValueParser::<u8>::new())).clone()
        }
        _ => ValueParser::string(),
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
