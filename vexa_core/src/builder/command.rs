//! `Command`: a program or subcommand, its arguments, groups and subcommands.

use std::ffi::OsStr;
use std::fmt;

use super::arg::Arg;
use super::color_choice::ColorChoice;
use super::group::ArgGroup;
use super::id::Id;
use super::resettable::IntoResettable;
use super::styled::StyledStr;
use super::styling::Styles;
use super::text::Str;
use crate::outlined::outlined;
use crate::value_parser::ValueParser;

/// The yes/no settings of a command.
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
pub(crate) struct CommandFlags {
    pub(crate) subcommand_required: bool,
    pub(crate) arg_required_else_help: bool,
    pub(crate) allow_external_subcommands: bool,
    pub(crate) propagate_version: bool,
    pub(crate) disable_help_flag: bool,
    pub(crate) disable_version_flag: bool,
    pub(crate) disable_help_subcommand: bool,
    pub(crate) hide: bool,
    pub(crate) args_conflicts_with_subcommands: bool,
    pub(crate) subcommand_negates_reqs: bool,
    pub(crate) infer_subcommands: bool,
    pub(crate) flatten_help: bool,
    pub(crate) args_override_self: bool,
    pub(crate) no_binary_name: bool,
    pub(crate) next_line_help: bool,
    pub(crate) help_expected: bool,
    pub(crate) trailing_var_arg: bool,
    pub(crate) subcommand_precedence_over_arg: bool,
    pub(crate) hide_possible_values: bool,
    pub(crate) allow_hyphen_values: bool,
    pub(crate) allow_negative_numbers: bool,
    pub(crate) infer_long_args: bool,
    pub(crate) dont_delimit_trailing_values: bool,
    pub(crate) allow_missing_positional: bool,
    pub(crate) multicall: bool,
    pub(crate) ignore_errors: bool,
    pub(crate) disable_colored_help: bool,
    /// The built-in `help` subcommand.
    pub(crate) is_help_subcommand: bool,
}

outlined! { boxed
/// A command: the program itself or one of its subcommands.
///
/// Built by chaining methods; parse with [`Command::get_matches`] or
/// [`Command::try_get_matches_from`].
///
/// Text settings take a `&'static str`, kept without copying, or a text made
/// at run time as a `String` or [`Str`] (`text.to_owned()` for a borrowed
/// `&str` that is not `'static`); `None` clears an optional one.
///
/// # Settings by concern
///
/// - Texts: [`version`](Command::version), [`long_version`](Command::long_version),
///   [`author`](Command::author), [`about`](Command::about), [`long_about`](Command::long_about),
///   [`before_help`](Command::before_help), [`after_help`](Command::after_help) (and their long forms),
///   [`display_name`](Command::display_name), [`bin_name`](Command::bin_name); the
///   [`crate_version!`](crate::crate_version) family reads them from `Cargo.toml`.
/// - Help layout: [`help_template`](Command::help_template), [`override_usage`](Command::override_usage),
///   [`override_help`](Command::override_help), [`next_help_heading`](Command::next_help_heading),
///   [`next_display_order`](Command::next_display_order), [`next_line_help`](Command::next_line_help),
///   [`flatten_help`](Command::flatten_help), [`term_width`](Command::term_width),
///   [`max_term_width`](Command::max_term_width), [`hide_possible_values`](Command::hide_possible_values),
///   [`subcommand_help_heading`](Command::subcommand_help_heading),
///   [`subcommand_value_name`](Command::subcommand_value_name), [`help_expected`](Command::help_expected).
/// - Colour: [`styles`](Command::styles), [`color`](Command::color),
///   [`disable_colored_help`](Command::disable_colored_help).
/// - Automatic flags: [`disable_help_flag`](Command::disable_help_flag),
///   [`disable_version_flag`](Command::disable_version_flag),
///   [`disable_help_subcommand`](Command::disable_help_subcommand),
///   [`propagate_version`](Command::propagate_version).
/// - Parsing: [`args_override_self`](Command::args_override_self),
///   [`allow_hyphen_values`](Command::allow_hyphen_values),
///   [`allow_negative_numbers`](Command::allow_negative_numbers),
///   [`trailing_var_arg`](Command::trailing_var_arg), [`infer_long_args`](Command::infer_long_args),
///   [`dont_delimit_trailing_values`](Command::dont_delimit_trailing_values),
///   [`allow_missing_positional`](Command::allow_missing_positional),
///   [`arg_required_else_help`](Command::arg_required_else_help),
///   [`no_binary_name`](Command::no_binary_name), [`ignore_errors`](Command::ignore_errors).
/// - Subcommands: [`subcommand_required`](Command::subcommand_required),
///   [`infer_subcommands`](Command::infer_subcommands),
///   [`subcommand_precedence_over_arg`](Command::subcommand_precedence_over_arg),
///   [`args_conflicts_with_subcommands`](Command::args_conflicts_with_subcommands),
///   [`subcommand_negates_reqs`](Command::subcommand_negates_reqs),
///   [`allow_external_subcommands`](Command::allow_external_subcommands),
///   [`multicall`](Command::multicall); a subcommand's own [`alias`](Command::alias)es,
///   [`short_flag`](Command::short_flag), [`long_flag`](Command::long_flag),
///   [`hide`](Command::hide) and [`display_order`](Command::display_order).
/// - Changing what exists: [`mut_arg`](Command::mut_arg), [`mut_args`](Command::mut_args),
///   [`mut_group`](Command::mut_group), [`mut_subcommand`](Command::mut_subcommand),
///   [`defer`](Command::defer).
    pub struct Command(CommandFields);
}

/// The settings of a [`Command`].
#[derive(Clone, Default)]
pub struct CommandFields {
    pub(crate) name: Str,
    pub(crate) bin_name: Option<Str>,
    /// The name path shown in usage, computed when parsing descends.
    pub(crate) usage_name: Option<String>,
    pub(crate) display_name: Option<Str>,
    pub(crate) version: Option<Str>,
    pub(crate) author: Option<Str>,
    pub(crate) about: Option<StyledStr>,
    pub(crate) args: Vec<Arg>,
    pub(crate) groups: Vec<ArgGroup>,
    pub(crate) subcommands: Vec<Command>,
    /// Aliases, with whether each is shown in help.
    pub(crate) aliases: Vec<(Str, bool)>,
    /// The flag forms of a subcommand: `-S` and `--sync` for `sync`.
    pub(crate) short_flag: Option<char>,
    pub(crate) long_flag: Option<Str>,
    pub(crate) term_width: Option<usize>,
    pub(crate) max_term_width: Option<usize>,
    pub(crate) current_help_heading: Option<Str>,
    pub(crate) next_display_order: usize,
    pub(crate) display_order: Option<usize>,
    /// The display order was the place taken when added, not one given:
    /// among equal orders, given ones come first.
    pub(crate) display_order_implicit: bool,
    pub(crate) styles: Option<Styles>,
    pub(crate) color: Option<ColorChoice>,
    pub(crate) flags: CommandFlags,
    /// Global arguments of the parents, added when this command is built.
    /// (Shared between the siblings, and copied only when one is built.)
    pub(crate) inherited: Option<std::sync::Arc<[Arg]>>,
    /// The ids of the arguments and groups, shared with every `ArgMatches`.
    pub(crate) known_ids: std::sync::Arc<[Id]>,
    /// Lookups of the arguments by name, for a large command.
    pub(crate) arg_index: super::lookup::ArgIndex,
    pub(crate) built: bool,
    /// The settings few commands use, created when the first is set.
    pub(crate) ext: Option<Box<CommandExt>>,
}

/// The settings of a command that most commands leave unset, kept out of
/// line so that a `Command` stays small to move through the builder calls.
#[derive(Clone, Default)]
pub(crate) struct CommandExt {
    pub(crate) long_version: Option<Str>,
    pub(crate) long_about: Option<StyledStr>,
    pub(crate) before_help: Option<StyledStr>,
    pub(crate) before_long_help: Option<StyledStr>,
    pub(crate) after_help: Option<StyledStr>,
    pub(crate) after_long_help: Option<StyledStr>,
    /// Aliases of the flag forms, with whether each is shown in help.
    pub(crate) short_flag_aliases: Vec<(char, bool)>,
    pub(crate) long_flag_aliases: Vec<(Str, bool)>,
    pub(crate) usage_override: Option<StyledStr>,
    pub(crate) help_override: Option<StyledStr>,
    pub(crate) help_template: Option<Str>,
    pub(crate) deferred: Vec<fn(Command) -> Command>,
    pub(crate) external_value_parser: Option<ValueParser>,
    pub(crate) subcommand_value_name: Option<Str>,
    pub(crate) subcommand_help_heading: Option<Str>,
}

/// What a command without extended settings reads.
static NO_EXT: CommandExt = CommandExt {
    long_version: None,
    long_about: None,
    before_help: None,
    before_long_help: None,
    after_help: None,
    after_long_help: None,
    short_flag_aliases: Vec::new(),
    long_flag_aliases: Vec::new(),
    usage_override: None,
    help_override: None,
    help_template: None,
    deferred: Vec::new(),
    external_value_parser: None,
    subcommand_value_name: None,
    subcommand_help_heading: None,
};

impl Command {
    /// The rarely set settings, empty when none is set.
    #[inline]
    pub(crate) fn ext(&self) -> &CommandExt {
        self.ext.as_deref().unwrap_or(&NO_EXT)
    }

    /// The rarely set settings, created on first use.
    pub(crate) fn ext_mut(&mut self) -> &mut CommandExt {
        self.ext.get_or_insert_with(Box::default)
    }
}

/// Reads a yes/no setting of a command.
macro_rules! flag_getters {
    ($($getter:ident => $name:ident;)*) => {$(
        #[doc = concat!("Whether [`Command::", stringify!($name), "`] is set.")]
        pub fn $getter(&self) -> bool {
            self.flags.$name
        }
    )*};
}

impl Command {
    /// A command with the given name.
    pub fn new(name: impl Into<Str>) -> Self {
        CommandFields { name: name.into(), ..CommandFields::default() }.into()
    }

    /// Changes the name.
    #[must_use]
    pub fn name(mut self, name: impl Into<Str>) -> Self {
        self.name = name.into();
        self
    }

    option_setters! {
        /// The program name shown in usage, instead of the one from the command line.
        bin_name => bin_name: Str;
        /// The name shown in the version line and messages.
        display_name => display_name: Str;
        /// The version, shown by `-V` and `--version`.
        version => version: Str;
        /// The version shown by `--version`.
        long_version => @ext_mut long_version: Str;
        /// The authors, for `{author}` in a help template.
        author => author: Str;
        /// The description of `-h` help and of the command in its parent's list.
        about => about: StyledStr;
        /// The description of `--help` help.
        long_about => @ext_mut long_about: StyledStr;
        /// Text shown before the help.
        before_help => @ext_mut before_help: StyledStr;
        /// Text shown before `--help` help.
        before_long_help => @ext_mut before_long_help: StyledStr;
        /// Text shown after the help.
        after_help => @ext_mut after_help: StyledStr;
        /// Text shown after `--help` help.
        after_long_help => @ext_mut after_long_help: StyledStr;
    }

    /// Adds an argument.
    #[must_use]
    pub fn arg(mut self, arg: impl Into<Arg>) -> Self {
        self.push_arg(arg.into());
        self
    }

    /// Adds arguments.
    #[must_use]
    pub fn args(mut self, args: impl IntoIterator<Item = impl Into<Arg>>) -> Self {
        for arg in args {
            self.push_arg(arg.into());
        }
        self
    }

    pub(crate) fn push_arg(&mut self, mut arg: Arg) {
        if arg.help_heading.is_none() {
            arg.help_heading = Some(self.current_help_heading.clone());
        }
        // Each option takes a place in the order, even one with a place of
        // its own: `display_order = 1` on the second option keeps the third
        // after it. Positionals are listed by their position.
        if !arg.is_positional() {
            let order = self.take_display_order();
            arg.display_order_implicit = arg.display_order.is_none();
            arg.display_order.get_or_insert(order);
        }
        if self.args.capacity() == 0 {
            // Room for a few arguments and the automatic help and version
            // flags, rather than growing from four.
            self.args.reserve(8);
        }
        self.args.push(arg);
    }

    fn take_display_order(&mut self) -> usize {
        let order = self.next_display_order;
        self.next_display_order += 1;
        order
    }

    /// Changes the argument `id` (which must exist) with `f`.
    #[must_use]
    pub fn mut_arg(mut self, id: impl AsRef<str>, f: impl FnOnce(Arg) -> Arg) -> Self {
        let id = id.as_ref();
        let found = change_first(&mut self.args, |arg| arg.id == id, f);
        self.arg_index = super::lookup::ArgIndex::default();
        debug_assert!(found, "Command {}: mut_arg: no argument '{id}'", self.name);
        self
    }

    /// Adds a group.
    #[must_use]
    pub fn group(mut self, group: impl Into<ArgGroup>) -> Self {
        self.groups.push(group.into());
        self
    }

    /// Adds groups.
    #[must_use]
    pub fn groups(mut self, groups: impl IntoIterator<Item = impl Into<ArgGroup>>) -> Self {
        self.groups.extend(groups.into_iter().map(Into::into));
        self
    }

    /// Changes the group `id` (which must exist) with `f`.
    #[must_use]
    pub fn mut_group(mut self, id: impl AsRef<str>, f: impl FnOnce(ArgGroup) -> ArgGroup) -> Self {
        let id = id.as_ref();
        let found = change_first(&mut self.groups, |group| group.id == id, f);
        debug_assert!(found, "Command {}: mut_group: no group '{id}'", self.name);
        self
    }

    /// Changes every argument with `f`.
    #[must_use]
    pub fn mut_args(mut self, f: impl FnMut(Arg) -> Arg) -> Self {
        self.args = std::mem::take(&mut self.args).into_iter().map(f).collect();
        self.arg_index = super::lookup::ArgIndex::default();
        self
    }

    /// Adds a subcommand.
    #[must_use]
    pub fn subcommand(mut self, subcommand: impl Into<Command>) -> Self {
        self.push_subcommand(subcommand.into());
        self
    }

    /// Adds subcommands.
    #[must_use]
    pub fn subcommands(mut self, subcommands: impl IntoIterator<Item = impl Into<Command>>) -> Self {
        for subcommand in subcommands {
            self.push_subcommand(subcommand.into());
        }
        self
    }

    fn push_subcommand(&mut self, mut subcommand: Command) {
        let order = self.take_display_order();
        subcommand.display_order_implicit = subcommand.display_order.is_none();
        subcommand.display_order.get_or_insert(order);
        self.subcommands.push(subcommand);
    }

    /// Changes the subcommand `name` (which must exist) with `f`.
    #[must_use]
    pub fn mut_subcommand(mut self, name: impl AsRef<str>, f: impl FnOnce(Command) -> Command) -> Self {
        let name = name.as_ref();
        let found = change_first(&mut self.subcommands, |sub| sub.name == name, f);
        debug_assert!(found, "Command {}: mut_subcommand: no subcommand '{name}'", self.name);
        self
    }

    /// Adds arguments and settings later, when the command is built: when it
    /// is parsed, or its help or its parent's is shown. Keeps large unused
    /// subcommands cheap. A subcommand's name and aliases are matched before
    /// it is built, so they cannot be deferred.
    #[must_use]
    pub fn defer(mut self, deferred: fn(Command) -> Command) -> Self {
        self.ext_mut().deferred.push(deferred);
        self
    }

    /// How the values of an external subcommand are parsed (by default as
    /// `String`). Giving a parser allows external subcommands.
    #[must_use]
    pub fn external_subcommand_value_parser(mut self, parser: impl IntoResettable<ValueParser>) -> Self {
        self.ext_mut().external_value_parser = parser.into_resettable().into_option();
        if self.ext().external_value_parser.is_some() {
            self.flags.allow_external_subcommands = true;
        }
        self
    }

    option_setters! {
        /// The heading arguments added from now on are listed under.
        next_help_heading => current_help_heading: Str;
    }

    /// Usage lists every positional by name; this older setting asked for
    /// that and changes nothing.
    #[deprecated(note = "usage always lists the positionals; remove the call")]
    #[must_use]
    pub fn dont_collapse_args_in_usage(self, _yes: bool) -> Self {
        self
    }

    /// The heading arguments added from now on are listed under.
    #[deprecated(note = "use `next_help_heading`")]
    #[must_use]
    pub fn help_heading(self, heading: impl IntoResettable<Str>) -> Self {
        self.next_help_heading(heading)
    }

    /// The display order given to the next argument or subcommand added
    /// (and counted up from there).
    #[must_use]
    pub fn next_display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        self.next_display_order = order.into_resettable().into_option().unwrap_or(0);
        self
    }

    option_setters! {
        /// Where this subcommand is listed among its siblings; without one it
        /// takes its place as it is added, like an option.
        display_order => display_order: usize;
    }

    /// A hidden alias of the subcommand.
    #[must_use]
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        match name.into_resettable().into_option() {
            Some(name) => self.aliases.push((name, false)),
            None => self.aliases.clear(),
        }
        self
    }

    /// Hidden aliases of the subcommand.
    #[must_use]
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), false)));
        self
    }

    /// An alias of the subcommand shown in help.
    #[must_use]
    pub fn visible_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        match name.into_resettable().into_option() {
            Some(name) => self.aliases.push((name, true)),
            None => self.aliases.clear(),
        }
        self
    }

    /// Aliases of the subcommand shown in help.
    #[must_use]
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), true)));
        self
    }

    option_setters! {
        /// A short flag that selects the subcommand, as `-S` selects `sync`;
        /// shorts written after it are the subcommand's (`-Syu`).
        short_flag => short_flag: char;
        /// A long flag that selects the subcommand, as `--sync` selects `sync`.
        long_flag => long_flag: Str;
    }

    alias_setters! {
        /// A hidden alias of [`Command::short_flag`].
        short_flag_alias, short_flag_aliases => @ext_mut short_flag_aliases: char, false;
        /// An alias of [`Command::short_flag`] shown in help.
        visible_short_flag_alias, visible_short_flag_aliases => @ext_mut short_flag_aliases: char, true;
        /// A hidden alias of [`Command::long_flag`].
        long_flag_alias, long_flag_aliases => @ext_mut long_flag_aliases: str, false;
        /// An alias of [`Command::long_flag`] shown in help.
        visible_long_flag_alias, visible_long_flag_aliases => @ext_mut long_flag_aliases: str, true;
    }

    option_setters! {
        /// Replaces the generated usage line.
        override_usage => @ext_mut usage_override: StyledStr;
        /// Replaces the whole generated help, `-h` and `--help` alike, with
        /// this text.
        override_help => @ext_mut help_override: StyledStr;
        /// Lays out help by a template with placeholders: `{name}`, `{bin}`,
        /// `{version}`, `{author}`, `{author-with-newline}`, `{author-section}`,
        /// `{about}`, `{about-with-newline}`, `{about-section}`,
        /// `{usage-heading}`, `{usage}`, `{all-args}`, `{options}`,
        /// `{positionals}`, `{subcommands}`, `{tab}`, `{before-help}`, `{after-help}`.
        help_template => @ext_mut help_template: Str;
    }

    /// The width help is wrapped at (0: no wrapping), instead of `COLUMNS`.
    #[must_use]
    pub fn term_width(mut self, width: usize) -> Self {
        self.term_width = Some(width);
        self
    }

    /// The widest help is ever wrapped at.
    #[must_use]
    pub fn max_term_width(mut self, width: usize) -> Self {
        self.max_term_width = Some(width);
        self
    }

    /// The styles of help and error output; subcommands use their parent's
    /// unless given their own.
    #[must_use]
    pub fn styles(mut self, styles: Styles) -> Self {
        self.styles = Some(styles);
        self
    }

    /// Whether help and errors are printed in colour (by default
    /// [`ColorChoice::Auto`]); subcommands use their parent's unless given
    /// their own.
    #[must_use]
    pub fn color(mut self, color: ColorChoice) -> Self {
        self.color = Some(color);
        self
    }

    option_setters! {
        /// The placeholder for the subcommand in usage (default `COMMAND`).
        subcommand_value_name => @ext_mut subcommand_value_name: Str;
        /// The heading of the subcommand list (default `Commands`).
        subcommand_help_heading => @ext_mut subcommand_help_heading: Str;
    }

    flag_setters! {
        /// A subcommand must be given.
        subcommand_required;
        /// Show help (and exit with 2) when no arguments are given.
        arg_required_else_help;
        /// An unknown word in subcommand position is an external subcommand;
        /// it and what follows are stored under the empty id.
        allow_external_subcommands;
        /// Subcommands get this command's version.
        propagate_version;
        /// No automatic `-h`/`--help`.
        disable_help_flag;
        /// No automatic `-V`/`--version`.
        disable_version_flag;
        /// No automatic `help` subcommand.
        disable_help_subcommand;
        /// Leave the subcommand out of its parent's help.
        hide;
        /// No argument may be given when a subcommand is.
        args_conflicts_with_subcommands;
        /// Requirements of this command are waived when a subcommand is given.
        subcommand_negates_reqs;
        /// A unique prefix of a subcommand name selects it.
        infer_subcommands;
        /// Show the subcommands' arguments in this command's help.
        flatten_help;
        /// Every argument may be repeated, the last occurrence winning.
        args_override_self;
        /// The first value is an argument, not the program name.
        no_binary_name;
        /// Put every help text on the line after its argument.
        next_line_help;
        /// Every argument of this command and its subcommands must have a
        /// help text; checked in debug builds, where a missing one panics
        /// naming the argument.
        help_expected;
        /// Once the last positional starts, everything after it is its value,
        /// options included: the command-wide form of [`Arg::trailing_var_arg`].
        trailing_var_arg;
        /// A word that names a subcommand ends the values of an option that
        /// takes several, instead of being one of them.
        subcommand_precedence_over_arg;
        /// Leave `[possible values: …]` out of the help of every argument:
        /// the command-wide form of [`Arg::hide_possible_values`].
        hide_possible_values;
        /// Values of every argument may start with `-`: the command-wide form
        /// of [`Arg::allow_hyphen_values`].
        allow_hyphen_values;
        /// Values of every argument may be negative numbers: the command-wide
        /// form of [`Arg::allow_negative_numbers`].
        allow_negative_numbers;
        /// A unique prefix of a long name selects it: `--verb` for `--verbose`.
        infer_long_args;
        /// Values after `--`, and those of a trailing positional, are not
        /// split at the argument's value delimiter.
        dont_delimit_trailing_values;
        /// An optional positional may come before a required one; a single
        /// value then goes to the required one.
        allow_missing_positional;
        /// The program is a set of subcommands chosen by the name it is
        /// called by (as with links to one binary): the program name's file
        /// name is matched as the subcommand, and usage starts with it. To
        /// run the binary by its own name too, give it a subcommand of that
        /// name holding the others.
        multicall;
        /// Parse as much as can be parsed: a usage error leaves out the
        /// word, value or check it arose from instead of ending the parse
        /// (help and version requests still do). For a first pass over the
        /// command line, e.g. to find a config file option. Subcommands
        /// take the setting over.
        ignore_errors;
        /// Help is never printed in colour; errors keep the colour setting.
        disable_colored_help;
    }
}

/// Versions and building; parsing, rendering and errors are methods of
/// their own modules.
impl Command {
    /// The `-V` version line.
    pub fn render_version(&self) -> String {
        self.version_line(false)
    }

    /// The `--version` version text.
    pub fn render_long_version(&self) -> String {
        self.version_line(true)
    }

    pub(crate) fn version_line(&self, long: bool) -> String {
        let version = if long { self.ext().long_version.as_ref().or(self.version.as_ref()) } else { self.version.as_ref() };
        let name = self.display_name.as_deref().unwrap_or(&self.name);
        match version {
            Some(version) => format!("{name} {version}\n"),
            None => format!("{name}\n"),
        }
    }

    /// Finishes the command and all its subcommands: applies deferred
    /// settings, adds the automatic help and version flags and the `help`
    /// subcommand, passes global arguments down, and (in debug builds)
    /// checks the definitions for mistakes.
    pub fn build(&mut self) {
        self.build_with_subcommands(Command::build);
    }

    /// Checks the definitions now; in debug builds this is done on every build anyway.
    pub fn debug_assert(mut self) {
        self.build();
    }
}

/// Replaces the first item `is_it` accepts with `f` of it; whether there was one.
fn change_first<T: Default>(items: &mut [T], is_it: impl Fn(&T) -> bool, f: impl FnOnce(T) -> T) -> bool {
    let Some(item) = items.iter_mut().find(|item| is_it(item)) else { return false };
    *item = f(std::mem::take(item));
    true
}

/// Getters.
impl Command {
    /// The name.
    pub fn get_name(&self) -> &str {
        &self.name
    }

    /// The program name set for usage.
    pub fn get_bin_name(&self) -> Option<&str> {
        self.bin_name.as_deref()
    }

    /// The name set for the version line and messages.
    pub fn get_display_name(&self) -> Option<&str> {
        self.display_name.as_deref()
    }

    /// The `-V` version.
    pub fn get_version(&self) -> Option<&str> {
        self.version.as_deref()
    }

    /// The `--version` version.
    pub fn get_long_version(&self) -> Option<&str> {
        self.ext().long_version.as_deref()
    }

    /// The authors.
    pub fn get_author(&self) -> Option<&str> {
        self.author.as_deref()
    }

    /// The description of `-h` help.
    pub fn get_about(&self) -> Option<&StyledStr> {
        self.about.as_ref()
    }

    /// The description of `--help` help.
    pub fn get_long_about(&self) -> Option<&StyledStr> {
        self.ext().long_about.as_ref()
    }

    /// The text before the help.
    pub fn get_before_help(&self) -> Option<&StyledStr> {
        self.ext().before_help.as_ref()
    }

    /// The text before `--help` help.
    pub fn get_before_long_help(&self) -> Option<&StyledStr> {
        self.ext().before_long_help.as_ref()
    }

    /// The text after the help.
    pub fn get_after_help(&self) -> Option<&StyledStr> {
        self.ext().after_help.as_ref()
    }

    /// The text after `--help` help.
    pub fn get_after_long_help(&self) -> Option<&StyledStr> {
        self.ext().after_long_help.as_ref()
    }

    /// The usage that replaces the generated one.
    pub fn get_override_usage(&self) -> Option<&StyledStr> {
        self.ext().usage_override.as_ref()
    }

    /// The help template.
    pub fn get_help_template(&self) -> Option<&str> {
        self.ext().help_template.as_deref()
    }

    /// All arguments, in the order they were added.
    pub fn get_arguments(&self) -> impl Iterator<Item = &Arg> {
        self.args.iter()
    }

    /// The positional arguments.
    pub fn get_positionals(&self) -> impl Iterator<Item = &Arg> {
        self.args.iter().filter(|arg| arg.is_positional())
    }

    /// The arguments with a short or long name.
    pub fn get_opts(&self) -> impl Iterator<Item = &Arg> {
        self.args.iter().filter(|arg| !arg.is_positional())
    }

    /// The groups, in the order they were added.
    pub fn get_groups(&self) -> impl Iterator<Item = &ArgGroup> {
        self.groups.iter()
    }

    /// The subcommands, in the order they were added.
    pub fn get_subcommands(&self) -> impl Iterator<Item = &Command> {
        self.subcommands.iter()
    }

    /// The subcommands, mutably.
    pub fn get_subcommands_mut(&mut self) -> impl Iterator<Item = &mut Command> {
        self.subcommands.iter_mut()
    }

    /// Whether the command has subcommands.
    pub fn has_subcommands(&self) -> bool {
        !self.subcommands.is_empty()
    }

    /// The subcommand with this name or alias.
    pub fn find_subcommand(&self, name: impl AsRef<OsStr>) -> Option<&Command> {
        let name = name.as_ref().to_str()?;
        self.subcommands.iter().find(|sub| sub.is_called(name))
    }

    /// The subcommand with this name or alias.
    pub fn find_subcommand_mut(&mut self, name: impl AsRef<OsStr>) -> Option<&mut Command> {
        let name = name.as_ref().to_str()?;
        self.subcommands.iter_mut().find(|sub| sub.is_called(name))
    }

    /// Whether `name` is the command's name or one of its aliases.
    pub(crate) fn is_called(&self, name: &str) -> bool {
        self.name == name || self.aliases.iter().any(|(alias, _)| alias == name)
    }

    /// The short flag that selects the subcommand.
    pub fn get_short_flag(&self) -> Option<char> {
        self.short_flag
    }

    /// The long flag that selects the subcommand.
    pub fn get_long_flag(&self) -> Option<&str> {
        self.long_flag.as_deref()
    }

    /// The aliases of the short flag shown in help.
    pub fn get_visible_short_flag_aliases(&self) -> impl Iterator<Item = char> + '_ {
        self.ext().short_flag_aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| *name)
    }

    /// The aliases of the long flag shown in help.
    pub fn get_visible_long_flag_aliases(&self) -> impl Iterator<Item = &str> {
        self.ext().long_flag_aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| name.as_str())
    }

    /// The flags that select the subcommand, `-S` and `--sync` first, then
    /// the aliases of each, each with whether help shows it.
    pub(crate) fn flag_forms(&self) -> Vec<(String, bool)> {
        let mut forms: Vec<(String, bool)> = self.short_flag.map(|short| (format!("-{short}"), true)).into_iter().collect();
        forms.extend(self.long_flag.as_deref().map(|long| (format!("--{long}"), true)));
        forms.extend(self.ext().short_flag_aliases.iter().map(|(short, shown)| (format!("-{short}"), *shown)));
        forms.extend(self.ext().long_flag_aliases.iter().map(|(long, shown)| (format!("--{long}"), *shown)));
        forms
    }

    /// Whether `name` (without its dash) is the subcommand's short flag or an alias of it.
    pub(crate) fn is_short_flag(&self, name: char) -> bool {
        self.short_flag == Some(name) || self.ext().short_flag_aliases.iter().any(|(alias, _)| *alias == name)
    }

    /// Whether `name` (without its dashes) is the subcommand's long flag or an alias of it.
    pub(crate) fn is_long_flag(&self, name: &str) -> bool {
        self.long_flag.as_deref() == Some(name) || self.ext().long_flag_aliases.iter().any(|(alias, _)| alias == name)
    }

    /// The aliases shown in help.
    pub fn get_visible_aliases(&self) -> impl Iterator<Item = &str> {
        self.aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| name.as_str())
    }

    /// All aliases, hidden ones included.
    pub fn get_all_aliases(&self) -> impl Iterator<Item = &str> {
        self.aliases.iter().map(|(name, _)| name.as_str())
    }

    /// The styles in effect.
    pub fn get_styles(&self) -> &Styles {
        const STYLED: &Styles = &Styles::styled();
        self.styles.as_ref().unwrap_or(STYLED)
    }

    /// The colour setting in effect.
    pub fn get_color(&self) -> ColorChoice {
        self.color.unwrap_or_default()
    }

    /// The colour setting help is printed with.
    pub(crate) fn get_help_color(&self) -> ColorChoice {
        if self.flags.disable_colored_help {
            ColorChoice::Never
        } else {
            self.get_color()
        }
    }

    /// The help that replaces the generated one.
    pub fn get_override_help(&self) -> Option<&StyledStr> {
        self.ext().help_override.as_ref()
    }

    /// Sets the program name shown in usage, as [`Command::bin_name`] does.
    pub fn set_bin_name(&mut self, name: impl Into<Str>) {
        self.bin_name = Some(name.into());
    }

    /// The width set for wrapping help.
    pub fn get_term_width(&self) -> Option<usize> {
        self.term_width
    }

    /// The widest help is wrapped at.
    pub fn get_max_term_width(&self) -> Option<usize> {
        self.max_term_width
    }

    /// The heading arguments added next are listed under.
    pub fn get_next_help_heading(&self) -> Option<&str> {
        self.current_help_heading.as_deref()
    }

    /// The placeholder of the subcommand in usage.
    pub fn get_subcommand_value_name(&self) -> Option<&str> {
        self.ext().subcommand_value_name.as_deref()
    }

    /// The heading of the subcommand list.
    pub fn get_subcommand_help_heading(&self) -> Option<&str> {
        self.ext().subcommand_help_heading.as_deref()
    }

    /// How the values of an external subcommand are parsed.
    pub fn get_external_subcommand_value_parser(&self) -> Option<&ValueParser> {
        self.ext().external_value_parser.as_ref()
    }

    /// The display order among sibling subcommands.
    pub fn get_display_order(&self) -> usize {
        self.display_order.unwrap_or(usize::MAX)
    }

    /// The key help sorts subcommands by: the display order, a given one
    /// first among equals.
    pub(crate) fn listing_order(&self) -> (usize, bool) {
        (self.get_display_order(), self.display_order_implicit)
    }

    flag_getters! {
        is_subcommand_required_set => subcommand_required;
        is_arg_required_else_help_set => arg_required_else_help;
        is_allow_external_subcommands_set => allow_external_subcommands;
        is_propagate_version_set => propagate_version;
        is_disable_help_flag_set => disable_help_flag;
        is_disable_version_flag_set => disable_version_flag;
        is_disable_help_subcommand_set => disable_help_subcommand;
        is_hide_set => hide;
        is_args_conflicts_with_subcommands_set => args_conflicts_with_subcommands;
        is_subcommand_negates_reqs_set => subcommand_negates_reqs;
        is_infer_subcommands_set => infer_subcommands;
        is_flatten_help_set => flatten_help;
        is_args_override_self => args_override_self;
        is_no_binary_name_set => no_binary_name;
        is_next_line_help_set => next_line_help;
        is_help_expected_set => help_expected;
        is_trailing_var_arg_set => trailing_var_arg;
        is_subcommand_precedence_over_arg_set => subcommand_precedence_over_arg;
        is_hide_possible_values_set => hide_possible_values;
        is_allow_hyphen_values_set => allow_hyphen_values;
        is_allow_negative_numbers_set => allow_negative_numbers;
        is_infer_long_args_set => infer_long_args;
        is_dont_delimit_trailing_values_set => dont_delimit_trailing_values;
        is_allow_missing_positional_set => allow_missing_positional;
        is_multicall_set => multicall;
        is_ignore_errors_set => ignore_errors;
        is_disable_colored_help_set => disable_colored_help;
    }
}

/// Crate-internal helpers.
impl Command {
    /// The name path shown in usage: `prog sub`.
    pub(crate) fn get_usage_name(&self) -> &str {
        self.bin_name.as_deref().or(self.usage_name.as_deref()).unwrap_or(&self.name)
    }

    /// Sets the usage name of a subcommand from its parent's: `parent name`,
    /// or `name` under an empty parent. A name already right is kept.
    pub(crate) fn set_usage_parent(&mut self, parent: &str) {
        let name = self.name.as_str();
        let is_right = |current: &str| match parent {
            "" => current == name,
            _ => current.strip_prefix(parent).and_then(|rest| rest.strip_prefix(' ')) == Some(name),
        };
        if self.usage_name.as_deref().is_some_and(is_right) {
            return;
        }
        let mut usage_name = String::with_capacity(parent.len() + 1 + name.len());
        if !parent.is_empty() {
            usage_name.push_str(parent);
            usage_name.push(' ');
        }
        usage_name.push_str(name);
        self.usage_name = Some(usage_name);
    }

    /// The group with this id.
    pub(crate) fn find_group(&self, id: &Id) -> Option<&ArgGroup> {
        self.groups.iter().find(|group| group.id == *id)
    }

    /// What to suggest for more information: `--help`, `-h` or `help`.
    pub(crate) fn help_hint(&self) -> Option<String> {
        let help = self.args.iter().find(|arg| {
            matches!(arg.get_action(), super::ArgAction::Help | super::ArgAction::HelpLong)
        });
        match help {
            Some(arg) => match (&arg.long, arg.short) {
                (Some(long), _) => Some(format!("--{long}")),
                (None, Some(short)) => Some(format!("-{short}")),
                (None, None) => None,
            },
            None if self.subcommands.iter().any(|sub| sub.flags.is_help_subcommand) => Some("help".to_owned()),
            None => None,
        }
    }
}

impl fmt::Debug for Command {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Command")
            .field("name", &self.name)
            .field("args", &self.args)
            .field("groups", &self.groups)
            .field("subcommands", &self.subcommands)
            .finish_non_exhaustive()
    }
}

impl<'a> From<&'a Command> for Command {
    fn from(cmd: &'a Command) -> Self {
        cmd.clone()
    }
}
