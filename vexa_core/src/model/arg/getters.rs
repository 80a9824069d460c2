//! The getters of `Arg`: its settings as the builder methods left them.

use std::ffi::{OsStr, OsString};
use crate::model::action::ArgAction;
use crate::model::id::Id;
use crate::model::possible_value::PossibleValue;
use crate::model::range::ValueRange;
use crate::model::value_hint::ValueHint;
use crate::text::styled::StyledStr;
use crate::text::Str;
use crate::model::value_parser::ValueParser;
use super::Arg;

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
        self.value_parser.clone().unwrap_or_else(|| ValueParser::implied_by(*self.get_action()))
    }

    /// The values used when the argument is not given.
    pub fn get_default_values(&self) -> &[OsString] {
        &self.default_values
    }

    /// The values used when the argument is given without one.
    pub fn get_default_missing_values(&self) -> &[OsString] {
        &self.ext().default_missing_values
    }

    /// The environment variable read when the argument is not given; always
    /// `None` without the `env` feature, which gives [`Arg::env`].
    pub fn get_env(&self) -> Option<&OsStr> {
        if !cfg!(feature = "env") {
            return None;
        }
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

    flag_getters! { Arg;
        is_required_set => required;
        is_exclusive_set => exclusive;
        is_global_set => global;
        is_last_set => last;
        is_trailing_var_arg_set => trailing_var_arg;
        is_allow_hyphen_values_set => allow_hyphen_values;
        is_allow_negative_numbers_set => allow_negative_numbers;
        is_require_equals_set => require_equals;
        is_hide_set => hide;
        is_hide_short_help_set => hide_short_help;
        is_hide_long_help_set => hide_long_help;
        is_hide_default_value_set => hide_default_value;
        is_hide_possible_values_set => hide_possible_values;
        is_hide_env_set => hide_env;
        is_hide_env_values_set => hide_env_values;
        is_next_line_help_set => next_line_help;
        is_ignore_case_set => ignore_case;
    }
}
