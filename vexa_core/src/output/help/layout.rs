//! Laying help rows out: names in a column, help beside them (wrapped
//! with a hanging indent) or on the lines below.

use super::{styled, Help, Row, Section};
use crate::output::styled::display_width;
use crate::output::wrap::wrap;

/// Indent of the row names.
const ROW_INDENT: usize = 2;
/// Gap between a row's name and its help.
const GAP: usize = 2;
/// Indent of help placed on the line after the row name.
const NEXT_LINE_INDENT: usize = 10;

impl Help<'_> {
    /// The sections one after the other, each with its own column of help.
    pub(super) fn render_sections(&self, sections: &[Section], with_headings: bool) -> String {
        let mut blocks = Vec::new();
        for section in sections {
            let name_width = self.name_width(section);
            let mut block = String::new();
            if with_headings {
                block.push_str(&styled(self.styles.get_header(), &format!("{}:", section.heading)));
                block.push('\n');
            }
            let rows: Vec<String> = section.rows.iter().map(|row| self.render_row(row, name_width)).collect();
            block.push_str(&rows.join(if self.roomy && section.of_args { "\n\n" } else { "\n" }));
            blocks.push(block);
        }
        blocks.join("\n\n")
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

    fn render_row(&self, row: &Row, name_width: usize) -> String {
        let name = row.name.as_raw();
        let width = display_width(name);
        let mut out = format!("{}{name}", " ".repeat(ROW_INDENT));
        let beside = !row.next_line && width <= name_width;
        if beside {
            let mut help = row.help.clone();
            for extra in &row.extras {
                if !help.is_empty() {
                    help.push(' ');
                }
                help.push_str(extra);
            }
            if !help.is_empty() {
                let indent = ROW_INDENT + name_width + GAP;
                out.push_str(&" ".repeat(name_width - width + GAP));
                out.push_str(&wrap(&help, indent, self.width));
            }
            if let Some(items) = &row.value_list {
                out.push_str("\n\n");
                out.push_str(&self.value_list(items));
            }
            return out;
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
            out.push_str(&" ".repeat(NEXT_LINE_INDENT));
            out.push_str(&wrap(&paragraphs.join(if self.roomy { "\n\n" } else { " " }), NEXT_LINE_INDENT, self.width));
        }
        if let Some(items) = &row.value_list {
            out.push_str(if paragraphs.is_empty() { "\n" } else { "\n\n" });
            out.push_str(&self.value_list(items));
        }
        out
    }

    /// "Possible values:" and a `- value: help` line for each, whose wrapped
    /// lines stay under the value.
    fn value_list(&self, items: &[String]) -> String {
        let pad = " ".repeat(NEXT_LINE_INDENT);
        let mut out = format!("{pad}Possible values:");
        for item in items {
            out.push_str(&format!("\n{pad}- {}", wrap(item, NEXT_LINE_INDENT + 2, self.width)));
        }
        out
    }
}
