//! `Report`: lays out an error message with its tips, usage and help hint.

use crate::text::Styles;
use crate::text::styled::StyledStr;

/// How a piece of an error message is styled.
#[cfg_attr(not(feature = "error-context"), allow(dead_code))]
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
    /// An empty report in `styles`.
    pub(crate) fn new(styles: Styles) -> Self {
        Report { styles, body: StyledStr::new(), tips: Vec::new(), usage: None, help_hint: None }
    }

    /// Ends the report with this usage.
    pub(crate) fn usage(&mut self, usage: StyledStr) -> &mut Self {
        self.usage = Some(usage);
        self
    }

    /// Ends the report with how to get help: `For more information, try '…'.`
    pub(crate) fn help_hint(&mut self, hint: String) -> &mut Self {
        self.help_hint = Some(hint);
        self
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
    #[cfg_attr(not(feature = "error-context"), allow(dead_code))]
    pub(crate) fn quoted(&mut self, part: Part, text: &str) -> &mut Self {
        self.text("'").push(part, text).text("'")
    }

    /// Adds a `tip:` line after the message.
    #[cfg_attr(not(feature = "error-context"), allow(dead_code))]
    pub(crate) fn tip(&mut self, parts: &[(Part, &str)]) -> &mut Self {
        let tip = self.styled(parts);
        self.tips.push(tip);
        self
    }

    /// Adds a `tip:` line the application wrote.
    #[cfg_attr(not(feature = "error-context"), allow(dead_code))]
    pub(crate) fn styled_tip(&mut self, tip: StyledStr) -> &mut Self {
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
