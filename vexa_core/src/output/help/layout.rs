//! Laying help rows out: names in a column, help beside them (wrapped
//! with a hanging indent) or on the lines below.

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
    /// The sections one after the other; argument rows share one name
    /// column, subcommand rows have their own.
    pub(super) fn render_sections(&self, sections: &[Section], with_headings: bool) -> String {
        let args_width = self.name_width(sections.iter().filter(|section| section.of_args));
        let commands_width = self.name_width(sections.iter().filter(|section| !section.of_args));
        let mut out = String::new();
        for (nth, section) in sections.iter().enumerate() {
            if nth > 0 {
                out.push_str("\n\n");
            }
            let name_width = if section.of_args { args_width } else { commands_width };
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
    fn name_width<'s>(&self, sections: impl Iterator<Item = &'s Section>) -> usize {
        let limit = self.width.saturating_mul(2) / 5;
        sections
            .flat_map(|section| &section.rows)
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
            if let Some(list) = &row.value_list {
                out.push_str("\n\n");
                push_pad(out, NEXT_LINE_INDENT);
                wrap_into(out, list, NEXT_LINE_INDENT, self.width);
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
        if let Some(list) = &row.value_list {
            paragraphs.push(list.clone());
        }
        if !paragraphs.is_empty() {
            out.push('\n');
            push_pad(out, NEXT_LINE_INDENT);
            wrap_into(out, &paragraphs.join("\n\n"), NEXT_LINE_INDENT, self.width);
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
