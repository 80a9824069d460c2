//! `Report`: lays out an error message with its tips, usage and help hint.

use crate::builder::{Command, Styles};
use crate::output::styled::StyledStr;
use crate::output::usage;

/// How a piece of an error message is styled.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum Part {
    Text,
    Literal,
    Valid,
    Invalid,
}

/// An error message being put together.
pub(crate) struct Report {
    styles: Styles,
    body: StyledStr,
    tips: Vec<StyledStr>,
    usage: Option<StyledStr>,
    help_hint: Option<String>,
}

impl Report {
    /// A report that ends with the usage of `cmd` and how to get its help.
    pub(crate) fn new(cmd: &Command) -> Self {
        Report {
            styles: *cmd.get_styles(),
            body: StyledStr::new(),
            tips: Vec::new(),
            usage: Some(usage::render_usage(cmd)),
            help_hint: cmd.help_hint(),
        }
    }

    /// A report with the message alone.
    pub(crate) fn headless() -> Self {
        Report {
            styles: Styles::styled(),
            body: StyledStr::new(),
            tips: Vec::new(),
            usage: None,
            help_hint: None,
        }
    }

    /// Appends plain text to the message.
    pub(crate) fn text(&mut self, text: &str) -> &mut Self {
        self.push(Part::Text, text)
    }

    /// Appends a piece of the message.
    pub(crate) fn push(&mut self, part: Part, text: &str) -> &mut Self {
        let styled = self.styled(&[(part, text)]);
        self.body.push_styled_str(&styled);
        self
    }

    /// Appends `'text'` quoted, in `part`'s style.
    pub(crate) fn quoted(&mut self, part: Part, text: &str) -> &mut Self {
        self.text("'").push(part, text).text("'")
    }

    /// Adds a `tip:` line after the message.
    pub(crate) fn tip(&mut self, parts: &[(Part, &str)]) -> &mut Self {
        let tip = self.styled(parts);
        self.tips.push(tip);
        self
    }

    fn styled(&self, parts: &[(Part, &str)]) -> StyledStr {
        let mut out = StyledStr::new();
        for &(part, text) in parts {
            let style = match part {
                Part::Text => None,
                Part::Literal => Some(self.styles.get_literal()),
                Part::Valid => Some(self.styles.get_valid()),
                Part::Invalid => Some(self.styles.get_invalid()),
            };
            match style {
                Some(style) => out.push_styled(style, text),
                None => out.push_str(text),
            }
        }
        out
    }

    /// The complete text.
    pub(crate) fn render(&self) -> StyledStr {
        let mut out = StyledStr::new();
        out.push_styled(self.styles.get_error(), "error:");
        out.push_str(" ");
        out.push_styled_str(&self.body);
        out.push_str("\n");
        if !self.tips.is_empty() {
            out.push_str("\n");
            for tip in &self.tips {
                out.push_str("  ");
                out.push_styled(self.styles.get_valid(), "tip:");
                out.push_str(" ");
                out.push_styled_str(tip);
                out.push_str("\n");
            }
        }
        if let Some(usage) = &self.usage {
            out.push_str("\n");
            out.push_styled_str(usage);
            out.push_str("\n");
        }
        if let Some(hint) = &self.help_hint {
            out.push_str("\nFor more information, try '");
            out.push_styled(self.styles.get_literal(), hint);
            out.push_str("'.\n");
        }
        out
    }
}
