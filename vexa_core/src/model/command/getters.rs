//! The getters of `Command`: its settings as the builder methods left them.

use std::ffi::OsStr;
use crate::model::arg::Arg;
use crate::text::ColorChoice;
use crate::model::group::ArgGroup;
use crate::text::styled::StyledStr;
use crate::text::styling::Styles;
use crate::text::Str;
use crate::model::value_parser::ValueParser;
use super::Command;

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
    pub fn get_help_template(&self) -> Option<&StyledStr> {
        self.ext().help_template.as_ref()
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
    #[cfg(feature = "complete")]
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

    /// Whether the subcommand has a flag form (`-S`, `--sync`) or an alias of one.
    pub(crate) fn has_flag(&self) -> bool {
        self.short_flag.is_some()
            || self.long_flag.is_some()
            || !self.ext().short_flag_aliases.is_empty()
            || !self.ext().long_flag_aliases.is_empty()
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

    flag_getters! { Command;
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
