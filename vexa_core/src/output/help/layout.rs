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
    /// The sections one after the other; argument rows share one name
    /// column, subcommand rows have their own.
    pub(super) fn render_sections(&self, sections: &[Section], with_headings: bool) -> String {
        let args_width = self.name_width(sections.iter().filter(|section| section.of_args));
        let commands_width = self.name_width(sections.iter().filter(|section| !section.of_args));
        let mut blocks = Vec::new();
        for section in sections {
            let name_width = if section.of_args { args_width } else { commands_width };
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
            if let Some(list) = &row.value_list {
                out.push_str(&format!("\n\n{}", indent_block(&wrap(list, NEXT_LINE_INDENT, self.width))));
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
        if let Some(list) = &row.value_list {
            paragraphs.push(list.clone());
        }
        if !paragraphs.is_empty() {
            out.push('\n');
            out.push_str(&" ".repeat(NEXT_LINE_INDENT));
            out.push_str(&wrap(&paragraphs.join("\n\n"), NEXT_LINE_INDENT, self.width));
        }
        out
    }
}

/// Indents the first line of a block whose later lines `wrap` already indented.
fn indent_block(block: &str) -> String {
    let pad = " ".repeat(NEXT_LINE_INDENT);
    format!("{pad}{block}")
}
