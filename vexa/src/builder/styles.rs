//! `Styles`: which terminal style each part of help and error output uses.

use super::styling::{AnsiColor, Effects, Style};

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

    /// Section headings such as `Options:`.
    #[must_use]
    pub fn header(mut self, style: Style) -> Self {
        self.header = style;
        self
    }

    /// The `error:` label.
    #[must_use]
    pub fn error(mut self, style: Style) -> Self {
        self.error = style;
        self
    }

    /// The `Usage:` label.
    #[must_use]
    pub fn usage(mut self, style: Style) -> Self {
        self.usage = style;
        self
    }

    /// Text the user types literally, such as `--name`.
    #[must_use]
    pub fn literal(mut self, style: Style) -> Self {
        self.literal = style;
        self
    }

    /// Placeholders such as `<NAME>`.
    #[must_use]
    pub fn placeholder(mut self, style: Style) -> Self {
        self.placeholder = style;
        self
    }

    /// Suggested, accepted values in errors.
    #[must_use]
    pub fn valid(mut self, style: Style) -> Self {
        self.valid = style;
        self
    }

    /// The offending values in errors.
    #[must_use]
    pub fn invalid(mut self, style: Style) -> Self {
        self.invalid = style;
        self
    }

    pub fn get_header(&self) -> &Style {
        &self.header
    }

    pub fn get_error(&self) -> &Style {
        &self.error
    }

    pub fn get_usage(&self) -> &Style {
        &self.usage
    }

    pub fn get_literal(&self) -> &Style {
        &self.literal
    }

    pub fn get_placeholder(&self) -> &Style {
        &self.placeholder
    }

    pub fn get_valid(&self) -> &Style {
        &self.valid
    }

    pub fn get_invalid(&self) -> &Style {
        &self.invalid
    }
}

impl Default for Styles {
    fn default() -> Self {
        Styles::styled()
    }
}
