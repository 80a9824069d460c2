//! `Command`: a program or subcommand, its arguments, groups and subcommands.

use std::fmt;

use super::arg::Arg;
use crate::text::ColorChoice;
use super::group::ArgGroup;
use super::id::Id;
use crate::text::styled::StyledStr;
use crate::text::styling::Styles;
use crate::text::Str;
use crate::outlined::outlined;
use super::value_parser::ValueParser;

mod getters;
mod settings;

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

// The methods of `Command` live by concern: its builder methods in
// `command/settings.rs`, getters in `command/getters.rs`, crate-internal
// helpers below; building in `build.rs`, lookups of its arguments in
// `lookup.rs`, parsing in `parser/mod.rs`, rendering help, usage and
// versions in `output/render.rs`, `Command::error` in `command_error/mod.rs`,
// and its typed extensions (`add`, `get`) in `extensions.rs`.
outlined! { boxed
/// A command: the program itself or one of its subcommands.
///
/// Built by chaining methods; parse with [`Command::get_matches`] or
/// [`Command::try_get_matches_from`].
///
/// Text settings take a `&'static str`, kept without copying, a text made at
/// run time as a `String` or [`Str`] (`text.to_owned()` for a borrowed `&str`
/// that is not `'static`), or any type of the application's with
/// `impl From<T> for Str`; `None` clears an optional one. Help texts also
/// take a [`StyledStr`]. [`bin_name`](Command::bin_name) and
/// [`display_name`](Command::display_name) copy what they are given, so a
/// borrowed `&str` of any lifetime does.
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
    pub(crate) parent_globals: Option<std::sync::Arc<[Arg]>>,
    /// The ids of the arguments and groups, shared with every `ArgMatches`:
    /// collected when first asked for after the command is built (a help
    /// request ends the parse before any is needed).
    pub(crate) known_ids: std::sync::OnceLock<std::sync::Arc<[Id]>>,
    /// Lookups of the arguments by name, for a large command.
    pub(crate) arg_index: super::arg_index::ArgIndex,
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
    pub(crate) help_template: Option<StyledStr>,
    pub(crate) deferred: Vec<fn(Command) -> Command>,
    pub(crate) external_value_parser: Option<ValueParser>,
    pub(crate) subcommand_value_name: Option<Str>,
    pub(crate) subcommand_help_heading: Option<Str>,
    #[cfg(feature = "complete")]
    pub(crate) extensions: super::extensions::Extensions,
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
    #[cfg(feature = "complete")]
    extensions: super::extensions::Extensions::new(),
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

    /// `ext_mut` for the aliases of a subcommand's flags, which make finding
    /// subcommands by flag linked (see `on_use`).
    pub(crate) fn flag_aliases_mut(&mut self) -> &mut CommandExt {
        crate::on_use::enable_subcommand_flags();
        self.ext_mut()
    }
}

// Crate-internal helpers (not a doc comment: rustdoc would show the block, empty).
impl Command {
    /// The name path shown in usage: `prog sub`.
    pub(crate) fn get_usage_name(&self) -> &str {
        self.bin_name.as_deref().or(self.usage_name.as_deref()).unwrap_or(&self.name)
    }

    /// Sets the usage name of a subcommand from its parent's: `parent name`,
    /// or `name` under an empty parent. A name already right is kept.
    pub(crate) fn set_usage_parent(&mut self, parent: &str) {
        let name = self.name.as_str();
        if !is_usage_name_under(self.usage_name.as_deref(), parent, name) {
            self.usage_name = Some(usage_name_under(parent, name));
        }
    }

    /// The group with this id.
    pub(crate) fn find_group(&self, id: &Id) -> Option<&ArgGroup> {
        self.groups.iter().find(|group| group.id == *id)
    }

    /// What to suggest for more information: `--help`, `-h` or `help`.
    pub(crate) fn help_hint(&self) -> Option<String> {
        // A multicall program reads only the applet name at its root: no
        // flag or subcommand there can show help.
        if self.flags.multicall {
            return None;
        }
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

/// Whether a subcommand's usage name is already `parent name` (or `name`
/// under an empty parent), as parsing the same command again finds it.
pub(crate) fn is_usage_name_under(current: Option<&str>, parent: &str, name: &str) -> bool {
    let Some(current) = current else { return false };
    if parent.is_empty() {
        return current == name;
    }
    current.strip_prefix(parent).and_then(|rest| rest.strip_prefix(' ')) == Some(name)
}

/// A subcommand's usage name under its parent's: `parent name`, or `name`
/// under an empty parent.
pub(crate) fn usage_name_under(parent: &str, name: &str) -> String {
    let mut usage_name = String::with_capacity(parent.len() + 1 + name.len());
    if !parent.is_empty() {
        usage_name.push_str(parent);
        usage_name.push(' ');
    }
    usage_name.push_str(name);
    usage_name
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
