//! `Styles`: which terminal style each part of help and error output uses.

use super::styling::{AnsiColor, Effects, Style};

/// A setter and a getter for each style.
macro_rules! style_fields {
    ($($(#[$doc:meta])* $field:ident, $getter:ident;)*) => {$(
        $(#[$doc])*
        #[must_use]
        pub fn $field(mut self, style: Style) -> Self {
            self.$field = style;
            self
        }

        $(#[$doc])*
        pub fn $getter(&self) -> &Style {
            &self.$field
        }
    )*};
}

/// The styles of help, usage and error output.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub struct Styles {
    header: Style,
    error: Style,
    usage: Style,
    literal: Style,
    placeholder: Style,
    valid: Style,
    invalid: Style,
}

impl Styles {
    /// No styling at all.
    pub const fn plain() -> Self {
        Styles {
            header: Style::new(),
            error: Style::new(),
            usage: Style::new(),
            literal: Style::new(),
            placeholder: Style::new(),
            valid: Style::new(),
            invalid: Style::new(),
        }
    }

    /// The default styling: bold underlined headings, bold literals, coloured errors.
    pub fn styled() -> Self {
        let heading = Style::new().effects(Effects::BOLD | Effects::UNDERLINE);
        Styles {
            header: heading,
            error: AnsiColor::Red.on_default().bold(),
            usage: heading,
            literal: Style::new().bold(),
            placeholder: Style::new(),
            valid: AnsiColor::Green.on_default(),
            invalid: AnsiColor::Yellow.on_default(),
        }
    }

    style_fields! {
        /// Section headings such as `Options:`.
        header, get_header;
        /// The `error:` label.
        error, get_error;
        /// The `Usage:` label.
        usage, get_usage;
        /// Text the user types literally, such as `--name`.
        literal, get_literal;
        /// Placeholders such as `<NAME>`.
        placeholder, get_placeholder;
        /// Suggested, accepted values in errors.
        valid, get_valid;
        /// The offending values in errors.
        invalid, get_invalid;
    }
}

impl Default for Styles {
    fn default() -> Self {
        Styles::styled()
    }
}
