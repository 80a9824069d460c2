//! `Command`: a program or subcommand, its arguments, groups and subcommands.

use std::ffi::OsStr;
use std::fmt;

use super::arg::Arg;
use super::group::ArgGroup;
use super::id::Id;
use super::resettable::IntoResettable;
use super::styles::Styles;
use super::styled::StyledStr;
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
    /// The built-in `help` subcommand.
    pub(crate) is_help_subcommand: bool,
}

/// A command: the program itself or one of its subcommands.
///
/// Built by chaining methods; parse with [`Command::get_matches`] or
/// [`Command::try_get_matches_from`].
#[derive(Clone, Default)]
pub struct Command {
    pub(crate) name: String,
    pub(crate) bin_name: Option<String>,
    /// The name path shown in usage, computed when parsing descends.
    pub(crate) usage_name: Option<String>,
    pub(crate) display_name: Option<String>,
    pub(crate) version: Option<String>,
    pub(crate) long_version: Option<String>,
    pub(crate) author: Option<String>,
    pub(crate) about: Option<StyledStr>,
    pub(crate) long_about: Option<StyledStr>,
    pub(crate) before_help: Option<StyledStr>,
    pub(crate) before_long_help: Option<StyledStr>,
    pub(crate) after_help: Option<StyledStr>,
    pub(crate) after_long_help: Option<StyledStr>,
    pub(crate) args: Vec<Arg>,
    pub(crate) groups: Vec<ArgGroup>,
    pub(crate) subcommands: Vec<Command>,
    /// Aliases, with whether each is shown in help.
    pub(crate) aliases: Vec<(String, bool)>,
    pub(crate) usage_override: Option<StyledStr>,
    pub(crate) help_template: Option<String>,
    pub(crate) term_width: Option<usize>,
    pub(crate) max_term_width: Option<usize>,
    pub(crate) current_help_heading: Option<String>,
    pub(crate) next_display_order: usize,
    pub(crate) display_order: Option<usize>,
    pub(crate) deferred: Vec<fn(Command) -> Command>,
    pub(crate) external_value_parser: Option<ValueParser>,
    pub(crate) subcommand_value_name: Option<String>,
    pub(crate) subcommand_help_heading: Option<String>,
    pub(crate) styles: Option<Styles>,
    pub(crate) flags: CommandFlags,
    /// Global arguments of the parents, added when this command is built.
    /// (Shared between the siblings, and copied only when one is built.)
    pub(crate) inherited: Vec<std::sync::Arc<[Arg]>>,
    /// The ids of the arguments and groups, shared with every `ArgMatches`.
    pub(crate) known_ids: std::sync::Arc<[Id]>,
    /// Lookups of the arguments by name, for a large command.
    pub(crate) arg_index: super::lookup::ArgIndex,
    pub(crate) built: bool,
}

/// Sets a yes/no setting of a command.
macro_rules! flag_setters {
    ($($(#[$doc:meta])* $name:ident;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub fn $name(mut self, yes: bool) -> Self {
            self.flags.$name = yes;
            self
        }
    )*};
}

/// Reads a yes/no setting of a command.
macro_rules! flag_getters {
    ($($getter:ident => $name:ident;)*) => {$(
        pub fn $getter(&self) -> bool {
            self.flags.$name
        }
    )*};
}

impl Command {
    /// A command with the given name.
    pub fn new(name: impl Into<String>) -> Self {
        Command { name: name.into(), ..Command::default() }
    }

    /// Changes the name.
    #[must_use]
    pub fn name(mut self, name: impl Into<String>) -> Self {
        self.name = name.into();
        self
    }

    option_setters! {
        /// The program name shown in usage, instead of the one from the command line.
        bin_name => bin_name: String;
        /// The name shown in the version line and messages.
        display_name => display_name: String;
        /// The version, shown by `-V` and `--version`.
        version => version: String;
        /// The version shown by `--version`.
        long_version => long_version: String;
        /// The authors, for `{author}` in a help template.
        author => author: String;
        /// The description of `-h` help and of the command in its parent's list.
        about => about: StyledStr;
        /// The description of `--help` help.
        long_about => long_about: StyledStr;
        /// Text shown before the help.
        before_help => before_help: StyledStr;
        /// Text shown before `--help` help.
        before_long_help => before_long_help: StyledStr;
        /// Text shown after the help.
        after_help => after_help: StyledStr;
        /// Text shown after `--help` help.
        after_long_help => after_long_help: StyledStr;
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
        if arg.display_order.is_none() {
            arg.display_order = Some(self.take_display_order());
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
        if subcommand.display_order.is_none() {
            subcommand.display_order = Some(self.take_display_order());
        }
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
        self.deferred.push(deferred);
        self
    }

    /// How the values of an external subcommand are parsed (by default as
    /// `String`). Giving a parser allows external subcommands.
    #[must_use]
    pub fn external_subcommand_value_parser(mut self, parser: impl IntoResettable<ValueParser>) -> Self {
        self.external_value_parser = parser.into_resettable().into_option();
        if self.external_value_parser.is_some() {
            self.flags.allow_external_subcommands = true;
        }
        self
    }

    option_setters! {
        /// The heading arguments added from now on are listed under.
        next_help_heading => current_help_heading: String;
    }

    /// The display order given to the next argument or subcommand added
    /// (and counted up from there).
    #[must_use]
    pub fn next_display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        self.next_display_order = order.into_resettable().into_option().unwrap_or(0);
        self
    }

    option_setters! {
        /// Where this subcommand is listed among its siblings.
        display_order => display_order: usize;
    }

    /// A hidden alias of the subcommand.
    #[must_use]
    pub fn alias(mut self, name: impl IntoResettable<String>) -> Self {
        match name.into_resettable().into_option() {
            Some(name) => self.aliases.push((name, false)),
            None => self.aliases.clear(),
        }
        self
    }

    /// Hidden aliases of the subcommand.
    #[must_use]
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<String>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), false)));
        self
    }

    /// An alias of the subcommand shown in help.
    #[must_use]
    pub fn visible_alias(mut self, name: impl IntoResettable<String>) -> Self {
        match name.into_resettable().into_option() {
            Some(name) => self.aliases.push((name, true)),
            None => self.aliases.clear(),
        }
        self
    }

    /// Aliases of the subcommand shown in help.
    #[must_use]
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<String>>) -> Self {
        self.aliases.extend(names.into_iter().map(|name| (name.into(), true)));
        self
    }

    option_setters! {
        /// Replaces the generated usage line.
        override_usage => usage_override: StyledStr;
        /// Lays out help by a template with placeholders: `{name}`, `{bin}`,
        /// `{version}`, `{author}`, `{author-with-newline}`, `{author-section}`,
        /// `{about}`, `{about-with-newline}`, `{about-section}`,
        /// `{usage-heading}`, `{usage}`, `{all-args}`, `{options}`,
        /// `{positionals}`, `{subcommands}`, `{tab}`, `{before-help}`, `{after-help}`.
        help_template => help_template: String;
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

    /// The styles of help and error output.
    #[must_use]
    pub fn styles(mut self, styles: Styles) -> Self {
        self.styles = Some(styles);
        self
    }

    option_setters! {
        /// The placeholder for the subcommand in usage (default `COMMAND`).
        subcommand_value_name => subcommand_value_name: String;
        /// The heading of the subcommand list (default `Commands`).
        subcommand_help_heading => subcommand_help_heading: String;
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
        let version = if long { self.long_version.as_ref().or(self.version.as_ref()) } else { self.version.as_ref() };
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
    pub fn get_name(&self) -> &str {
        &self.name
    }

    pub fn get_bin_name(&self) -> Option<&str> {
        self.bin_name.as_deref()
    }

    pub fn get_display_name(&self) -> Option<&str> {
        self.display_name.as_deref()
    }

    pub fn get_version(&self) -> Option<&str> {
        self.version.as_deref()
    }

    pub fn get_long_version(&self) -> Option<&str> {
        self.long_version.as_deref()
    }

    pub fn get_author(&self) -> Option<&str> {
        self.author.as_deref()
    }

    pub fn get_about(&self) -> Option<&StyledStr> {
        self.about.as_ref()
    }

    pub fn get_long_about(&self) -> Option<&StyledStr> {
        self.long_about.as_ref()
    }

    pub fn get_before_help(&self) -> Option<&StyledStr> {
        self.before_help.as_ref()
    }

    pub fn get_before_long_help(&self) -> Option<&StyledStr> {
        self.before_long_help.as_ref()
    }

    pub fn get_after_help(&self) -> Option<&StyledStr> {
        self.after_help.as_ref()
    }

    pub fn get_after_long_help(&self) -> Option<&StyledStr> {
        self.after_long_help.as_ref()
    }

    pub fn get_override_usage(&self) -> Option<&StyledStr> {
        self.usage_override.as_ref()
    }

    pub fn get_help_template(&self) -> Option<&str> {
        self.help_template.as_deref()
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

    pub fn get_groups(&self) -> impl Iterator<Item = &ArgGroup> {
        self.groups.iter()
    }

    pub fn get_subcommands(&self) -> impl Iterator<Item = &Command> {
        self.subcommands.iter()
    }

    pub fn get_subcommands_mut(&mut self) -> impl Iterator<Item = &mut Command> {
        self.subcommands.iter_mut()
    }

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

    pub fn get_visible_aliases(&self) -> impl Iterator<Item = &str> {
        self.aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| name.as_str())
    }

    pub fn get_all_aliases(&self) -> impl Iterator<Item = &str> {
        self.aliases.iter().map(|(name, _)| name.as_str())
    }

    /// The styles in effect.
    pub fn get_styles(&self) -> &Styles {
        static STYLED: std::sync::OnceLock<Styles> = std::sync::OnceLock::new();
        self.styles.as_ref().unwrap_or_else(|| STYLED.get_or_init(Styles::styled))
    }

    pub fn get_term_width(&self) -> Option<usize> {
        self.term_width
    }

    pub fn get_max_term_width(&self) -> Option<usize> {
        self.max_term_width
    }

    pub fn get_next_help_heading(&self) -> Option<&str> {
        self.current_help_heading.as_deref()
    }

    pub fn get_subcommand_value_name(&self) -> Option<&str> {
        self.subcommand_value_name.as_deref()
    }

    pub fn get_subcommand_help_heading(&self) -> Option<&str> {
        self.subcommand_help_heading.as_deref()
    }

    pub fn get_external_subcommand_value_parser(&self) -> Option<&ValueParser> {
        self.external_value_parser.as_ref()
    }

    /// The display order among sibling subcommands.
    pub fn get_display_order(&self) -> usize {
        self.display_order.unwrap_or(usize::MAX)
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
    }
}

/// Crate-internal helpers.
impl Command {
    /// The name path shown in usage: `prog sub`.
    pub(crate) fn get_usage_name(&self) -> &str {
        self.bin_name.as_deref().or(self.usage_name.as_deref()).unwrap_or(&self.name)
    }

    /// Sets the usage name of a subcommand from its parent's.
    pub(crate) fn set_usage_parent(&mut self, parent: &str) {
        self.usage_name = Some(if parent.is_empty() { self.name.clone() } else { format!("{parent} {}", self.name) });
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
