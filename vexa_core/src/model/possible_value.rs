//! `PossibleValue`: one accepted value of an argument, with its help and aliases.

use crate::text::styled::StyledStr;
use crate::text::Str;

use super::resettable::IntoResettable;

/// A value an argument accepts, as shown in help and matched when parsing.
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct PossibleValue {
    name: Str,
    help: Option<StyledStr>,
    aliases: Vec<Str>,
    hide: bool,
}

impl PossibleValue {
    /// A possible value with the given name.
    pub fn new(name: impl Into<Str>) -> Self {
        PossibleValue { name: name.into(), ..PossibleValue::default() }
    }

    option_setters! {
        /// The help text shown next to the value in long help.
        help => help: StyledStr;
    }

    /// Leave the value out of help and error messages; it is still accepted.
    #[must_use]
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Another name that selects this value.
    #[must_use]
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        match name.into_resettable().into_option() {
            Some(name) => self.aliases.push(name),
            None => self.aliases.clear(),
        }
        self
    }

    /// Other names that select this value.
    #[must_use]
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(Into::into));
        self
    }

    /// The value's name.
    pub fn get_name(&self) -> &str {
        &self.name
    }

    /// The help text, if any.
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// The aliases.
    pub fn get_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        self.aliases.iter().map(Str::as_str)
    }

    /// Whether the value is hidden.
    pub fn is_hide_set(&self) -> bool {
        self.hide
    }

    /// The name followed by the aliases.
    pub fn get_name_and_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        std::iter::once(self.name.as_str()).chain(self.get_aliases())
    }

    /// Whether `value` selects this possible value, by name or alias.
    pub fn matches(&self, value: &str, ignore_case: bool) -> bool {
        if ignore_case {
            crate::on_use::enable_unicode_case();
        }
        self.matches_as_set(value, ignore_case)
    }

    /// `matches`, for the library's own use: there `ignore_case` is an
    /// argument's setting, which turned the comparison of any letters on.
    pub(crate) fn matches_as_set(&self, value: &str, ignore_case: bool) -> bool {
        self.get_name_and_aliases().any(|name| {
            if ignore_case {
                eq_ignore_case(name, value)
            } else {
                name == value
            }
        })
    }
}

impl From<&'static str> for PossibleValue {
    fn from(name: &'static str) -> Self {
        PossibleValue::new(name)
    }
}

/// A slice of literals, as in `PossibleValuesParser::new(&["fast", "slow"])`, yields `&&str` items.
impl<'a> From<&'a &'static str> for PossibleValue {
    fn from(name: &'a &'static str) -> Self {
        PossibleValue::new(*name)
    }
}

impl From<Str> for PossibleValue {
    fn from(name: Str) -> Self {
        PossibleValue::new(name)
    }
}

impl<'a> From<&'a String> for PossibleValue {
    fn from(name: &'a String) -> Self {
        PossibleValue::new(name)
    }
}

impl From<String> for PossibleValue {
    fn from(name: String) -> Self {
        PossibleValue::new(name)
    }
}

/// Case-insensitive equality covering non-ASCII letters too. Their case
/// tables (about 13 KiB) are reached through a switch that asking to ignore
/// case sets (see `on_use`); it is always set where this is called.
pub(crate) fn eq_ignore_case(a: &str, b: &str) -> bool {
    if a.is_ascii() && b.is_ascii() {
        return a.eq_ignore_ascii_case(b);
    }
    crate::on_use::unicode_case().map_or_else(|| a.eq_ignore_ascii_case(b), |eq| eq(a, b))
}

/// `eq_ignore_case` for texts that are not all ASCII.
pub(crate) fn eq_ignore_unicode_case(a: &str, b: &str) -> bool {
    a.chars().flat_map(char::to_lowercase).eq(b.chars().flat_map(char::to_lowercase))
}
