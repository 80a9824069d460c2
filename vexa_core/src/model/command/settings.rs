//! The builder methods of `Command`: its settings.

use crate::model::arg::Arg;
use crate::text::ColorChoice;
use crate::model::group::ArgGroup;
use crate::model::resettable::IntoResettable;
use crate::text::styled::StyledStr;
use crate::text::styling::Styles;
use crate::text::Str;
use crate::model::value_parser::ValueParser;
use super::{Command, CommandFields};

impl Command {
    /// A command with the given name: the program's, shown in usage and
    /// help, or a subcommand's, the word that selects it.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("greet").about("Says hello").arg(Arg::new("name").default_value("world"));
    /// let matches = cmd.try_get_matches_from(["greet", "Ann"]).unwrap();
    /// assert_eq!(matches.get_one::<String>("name").unwrap(), "Ann");
    /// ```
    pub fn new(name: impl Into<Str>) -> Self {
        Command::named(name.into())
    }

    /// `new` past the conversion: the defaults are written once, here, not
    /// into every builder chain that starts a command.
    #[inline(never)]
    fn named(name: Str) -> Self {
        let mut fields: Box<CommandFields> = Box::default();
        fields.name = name;
        Command(std::mem::ManuallyDrop::new(fields))
    }

    /// Changes the name.
    #[must_use]
    pub fn name(mut self, name: impl Into<Str>) -> Self {
        self.name = name.into();
        self
    }

    /// The program name shown in usage, instead of the one from the command
    /// line. Any text: a name computed at run time may be lent (it is copied).
    #[must_use]
    pub fn bin_name(mut self, name: impl IntoResettable<String>) -> Self {
        self.bin_name = name.into_resettable().into_option().map(Str::from);
        self
    }

    /// The name shown in the version line and messages. Any text: a name
    /// computed at run time may be lent (it is copied).
    #[must_use]
    pub fn display_name(mut self, name: impl IntoResettable<String>) -> Self {
        self.display_name = name.into_resettable().into_option().map(Str::from);
        self
    }

    option_setters! {
        /// The version, shown by `-V` and `--version`, which it adds.
        ///
        /// ```
        /// use vexa::error::ErrorKind;
        /// use vexa::Command;
        ///
        /// let cmd = Command::new("tool").version("1.2.0");
        /// let shown = cmd.try_get_matches_from(["tool", "--version"]).unwrap_err();
        /// assert_eq!(shown.kind(), ErrorKind::DisplayVersion);
        /// assert_eq!(shown.to_string(), "tool 1.2.0\n");
        /// assert_eq!(shown.exit_code(), 0);
        /// ```
        version => version: Str;
        /// The version shown by `--version`.
        long_version => @ext_mut long_version: Str;
        /// The authors, for `{author}` in a help template.
        author => author: Str;
        /// The description of `-h` help and of the command in its parent's list.
        ///
        /// ```
        /// use vexa::Command;
        ///
        /// let mut cmd = Command::new("app").about("Keeps notes").subcommand(Command::new("add").about("Add a note"));
        /// let help = cmd.render_help().to_string();
        /// assert!(help.starts_with("Keeps notes\n"));
        /// assert!(help.contains("add   Add a note"));
        /// ```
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

    /// Adds an argument; see [`Arg`] for its settings.
    ///
    /// ```
    /// use vexa::{Arg, ArgAction, Command};
    ///
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("input"))
    ///     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::SetTrue));
    /// let matches = cmd.try_get_matches_from(["app", "-v", "in.txt"]).unwrap();
    /// assert!(matches.get_flag("verbose"));
    /// assert_eq!(matches.get_one::<String>("input").unwrap(), "in.txt");
    /// ```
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
        if order != crate::sort::BY_NAME {
            self.next_display_order = order.saturating_add(1);
        }
        order
    }

    /// Changes the argument `id` (which must exist) with `f`.
    #[must_use]
    pub fn mut_arg(mut self, id: impl AsRef<str>, f: impl FnOnce(Arg) -> Arg) -> Self {
        let id = id.as_ref();
        let found = change_first(&mut self.args, |arg| arg.id == id, f);
        self.arg_index = crate::model::arg_index::ArgIndex::default();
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
        self.arg_index = crate::model::arg_index::ArgIndex::default();
        self
    }

    /// Adds a subcommand: a command of its own, with its own arguments,
    /// selected by its name; [`ArgMatches::subcommand`](crate::ArgMatches::subcommand)
    /// tells which was given.
    ///
    /// ```
    /// use vexa::{Arg, Command};
    ///
    /// let cmd = Command::new("git").subcommand(Command::new("add").arg(Arg::new("path")));
    /// let matches = cmd.try_get_matches_from(["git", "add", "src"]).unwrap();
    /// let (name, sub) = matches.subcommand().unwrap();
    /// assert_eq!(name, "add");
    /// assert_eq!(sub.get_one::<String>("path").unwrap(), "src");
    /// ```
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
        // Running them is linked only by a program that defers (see `on_use`).
        crate::on_use::enable_deferred();
        self.ext_mut().deferred.push(deferred);
        self
    }

    /// How the values of an external subcommand are parsed (by default as
    /// `String`). Giving a parser allows external subcommands.
    #[must_use]
    pub fn external_subcommand_value_parser(mut self, parser: impl IntoResettable<ValueParser>) -> Self {
        self.ext_mut().external_value_parser = parser.into_resettable().into_option();
        if self.ext().external_value_parser.is_some() {
            crate::on_use::enable_external();
            self.flags.allow_external_subcommands = true;
        }
        self
    }

    /// Parse as much as can be parsed: a usage error leaves out the
    /// word, value or check it arose from instead of ending the parse
    /// (help and version requests still do). For a first pass over the
    /// command line, e.g. to find a config file option. Subcommands
    /// take the setting over.
    #[must_use]
    pub fn ignore_errors(mut self, yes: bool) -> Self {
        // Leaving refused values out is linked only by a program that asks
        // for it (see `on_use`).
        if yes {
            crate::on_use::enable_lenient();
        }
        self.flags.ignore_errors = yes;
        self
    }

    /// An unknown word in subcommand position is an external subcommand;
    /// it and what follows are stored under the empty id.
    #[must_use]
    pub fn allow_external_subcommands(mut self, yes: bool) -> Self {
        // Their parsing is linked only by a program that allows them (see `on_use`).
        if yes {
            crate::on_use::enable_external();
        }
        self.flags.allow_external_subcommands = yes;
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
    /// (and counted up from there); `None` lists those added from now on by
    /// name, after the others.
    #[must_use]
    pub fn next_display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        self.next_display_order = order.into_resettable().into_option().unwrap_or(crate::sort::BY_NAME);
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
        crate::model::arg::push_alias(&mut self.aliases, name, false);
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
        crate::model::arg::push_alias(&mut self.aliases, name, true);
        self
    }

    /// Aliases of the subcommand shown in help.
    #[must_use]
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), true)));
        self
    }

    /// A short flag that selects the subcommand, as `-S` selects `sync`;
    /// shorts written after it are the subcommand's (`-Syu`).
    #[must_use]
    pub fn short_flag(mut self, flag: impl IntoResettable<char>) -> Self {
        self.short_flag = flag.into_resettable().into_option();
        if self.short_flag.is_some() {
            // Finding subcommands by flag is linked only by a program that
            // gives one (see `on_use`).
            crate::on_use::enable_subcommand_flags();
        }
        self
    }

    /// A long flag that selects the subcommand, as `--sync` selects `sync`.
    #[must_use]
    pub fn long_flag(mut self, flag: impl IntoResettable<Str>) -> Self {
        self.long_flag = flag.into_resettable().into_option();
        if self.long_flag.is_some() {
            crate::on_use::enable_subcommand_flags();
        }
        self
    }

    alias_setters! {
        /// A hidden alias of [`Command::short_flag`].
        short_flag_alias, short_flag_aliases => @flag_aliases_mut short_flag_aliases: char, false;
        /// An alias of [`Command::short_flag`] shown in help.
        visible_short_flag_alias, visible_short_flag_aliases => @flag_aliases_mut short_flag_aliases: char, true;
        /// A hidden alias of [`Command::long_flag`].
        long_flag_alias, long_flag_aliases => @flag_aliases_mut long_flag_aliases: str, false;
        /// An alias of [`Command::long_flag`] shown in help.
        visible_long_flag_alias, visible_long_flag_aliases => @flag_aliases_mut long_flag_aliases: str, true;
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
        /// Styled text is kept with its styles (build it with `writeln!`).
        help_template => @ext_mut help_template: StyledStr;
    }

    /// The width help is wrapped at (0: no wrapping), instead of `COLUMNS`.
    #[must_use]
    pub fn term_width(mut self, width: usize) -> Self {
        self.term_width = Some(width);
        self
    }

    /// The widest help is wrapped at when its width is the terminal's (or
    /// `COLUMNS`): 100 columns unless set, so that help on a wide terminal reads
    /// like help on a normal one; 0 for no limit. A [`term_width`](Command::term_width)
    /// of the command's own is not limited unless this is set too.
    ///
    /// ```
    /// # use vexa_core::Command;
    /// // Help as wide as the terminal, however wide that is.
    /// let cmd = Command::new("wide").max_term_width(0);
    /// assert_eq!(cmd.get_max_term_width(), Some(0));
    /// ```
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
        /// Every argument may be repeated, the last occurrence winning; in
        /// this command and every subcommand below it.
        args_override_self;
        /// The first value is an argument, not the program name.
        no_binary_name;
        /// Put every help text on the line after its argument.
        next_line_help;
        /// Every argument of this command and its subcommands must have a
        /// help text; checked with the other definitions (in debug builds,
        /// and by [`Command::debug_assert`]), where a missing one panics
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
        /// Help is never printed in colour; errors keep the colour setting.
        disable_colored_help;
    }
}

/// Replaces the first item `is_it` accepts with `f` of it; whether there was one.
fn change_first<T: Default>(items: &mut [T], is_it: impl Fn(&T) -> bool, f: impl FnOnce(T) -> T) -> bool {
    let Some(item) = items.iter_mut().find(|item| is_it(item)) else { return false };
    *item = f(std::mem::take(item));
    true
}
