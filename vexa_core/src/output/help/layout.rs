//! Laying help rows out: names in a column, help beside them (wrapped
//! with a hanging indent) or on the lines below. Everything is written
//! into one buffer.

use std::borrow::Cow;

use super::{Help, Row, Section};
use crate::output::styled::{display_width, StyledStr};
use crate::output::wrap::{push_pad, wrap_into};

/// Indent of the row names.
const ROW_INDENT: usize = 2;
/// Gap between a row's name and its help.
const GAP: usize = 2;
/// Indent of help placed on the line after the row name.
const NEXT_LINE_INDENT: usize = 10;

impl Help<'_> {
    /// The sections one after the other, each with its own column of help.
    pub(super) fn render_sections(&self, sections: &[Section], with_headings: bool) -> String {
        let mut out = String::new();
        for (nth, section) in sections.iter().enumerate() {
            if nth > 0 {
                out.push_str("\n\n");
            }
            let name_width = self.name_width(section);
            if with_headings {
                let mut heading = StyledStr::from_raw(std::mem::take(&mut out));
                heading.push_styled(self.styles.get_header(), &format!("{}:", section.heading));
                out = heading.into_raw();
                out.push('\n');
            }
            let separator = if self.roomy && section.of_args { "\n\n" } else { "\n" };
            for (nth, row) in section.rows.iter().enumerate() {
                if nth > 0 {
                    out.push_str(separator);
                }
                self.render_row(&mut out, row, name_width);
            }
        }
        out
    }

    /// The widest row name that still leaves room for help beside it.
    fn name_width(&self, section: &Section) -> usize {
        let limit = self.width.saturating_mul(2) / 5;
        section
            .rows
            .iter()
            .filter(|row| !row.next_line)
            .map(|row| display_width(row.name.as_raw()))
            .filter(|&width| width <= limit)
            .max()
            .unwrap_or(0)
    }

    fn render_row(&self, out: &mut String, row: &Row, name_width: usize) {
        let name = row.name.as_raw();
        let width = display_width(name);
        push_pad(out, ROW_INDENT);
        out.push_str(name);
        let beside = !row.next_line && width <= name_width;
        if beside {
            let help = if row.extras.is_empty() { Cow::Borrowed(row.help.as_str()) } else { Cow::Owned(with_extras(row)) };
            if !help.is_empty() {
                let indent = ROW_INDENT + name_width + GAP;
                push_pad(out, name_width - width + GAP);
                wrap_into(out, &help, indent, self.width);
            }
            if let Some(items) = &row.value_list {
                out.push_str("\n\n");
                self.value_list(out, items);
            }
            return;
        }
        let mut paragraphs: Vec<String> = Vec::new();
        if !row.help.is_empty() {
            paragraphs.push(row.help.clone());
        }
        if !row.extras.is_empty() {
            paragraphs.push(row.extras.join(if self.roomy { "\n" } else { " " }));
        }
        if !paragraphs.is_empty() {
            // The summary keeps a row's help and notes in one paragraph, as beside the name.
            out.push('\n');
            push_pad(out, NEXT_LINE_INDENT);
            wrap_into(out, &paragraphs.join(if self.roomy { "\n\n" } else { " " }), NEXT_LINE_INDENT, self.width);
        }
        if let Some(items) = &row.value_list {
            out.push_str(if paragraphs.is_empty() { "\n" } else { "\n\n" });
            self.value_list(out, items);
        }
    }

    /// "Possible values:" and a `- value: help` line for each, whose wrapped
    /// lines stay under the value.
    fn value_list(&self, out: &mut String, items: &[String]) {
        push_pad(out, NEXT_LINE_INDENT);
        out.push_str("Possible values:");
        for item in items {
            out.push('\n');
            push_pad(out, NEXT_LINE_INDENT);
            out.push_str("- ");
            wrap_into(out, item, NEXT_LINE_INDENT + 2, self.width);
        }
    }
}

/// The help of a row followed by its extras, space-separated.
fn with_extras(row: &Row) -> String {
    let mut help = row.help.clone();
    for extra in &row.extras {
        if !help.is_empty() {
            help.push(' ');
        }
        help.push_str(extra);
    }
    help
}
