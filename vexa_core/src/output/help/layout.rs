//! Laying help rows out: names in a column, help beside them (wrapped
//! with a hanging indent) or on the lines below. Everything is written
//! into one buffer; a row's help and notes are put together in one
//! scratch buffer reused for every row.

use super::{Heading, Help, Rows, Section};
use crate::model::{Arg, Command, PossibleValue};
use crate::text::paint::styled_with;
use crate::text::styled::display_width;
use crate::output::wrap::{push_pad, wrap_into};

/// Indent of the row names.
const ROW_INDENT: usize = 2;
/// Gap between a row's name and its help.
const GAP: usize = 2;
/// Indent of help placed on the line after the row name.
const NEXT_LINE_INDENT: usize = 10;
/// Room first set aside for a section's names and for a row's help.
const SCRATCH_CAPACITY: usize = 256;
/// Room first set aside for the rows of a section.
const ROWS_CAPACITY: usize = 16;

/// One row: an argument (with the possible values its help shows) or a subcommand.
pub(super) enum Row<'a> {
    Arg { arg: &'a Arg, values: Vec<PossibleValue>, next_line: bool },
    Subcommand(&'a Command),
}

/// Sections laid out one after the other as they come, each with its own
/// column of help, and the buffers they are put together in.
pub(super) struct Sections<'h, 'a> {
    help: &'h Help<'a>,
    with_headings: bool,
    /// A section has been written.
    any: bool,
    names: String,
    scratch: String,
    /// Where each row's name ends in `names`, and how wide it is when it
    /// may stand beside its help (else 0).
    ends: Vec<(usize, usize)>,
}

impl<'h, 'a> Sections<'h, 'a> {
    pub(super) fn new(help: &'h Help<'a>, with_headings: bool) -> Self {
        Sections {
            help,
            with_headings,
            any: false,
            names: String::with_capacity(SCRATCH_CAPACITY),
            scratch: String::with_capacity(SCRATCH_CAPACITY),
            ends: Vec::with_capacity(ROWS_CAPACITY),
        }
    }

    /// Appends a section. Its names are written first, one after the other,
    /// and measured (the column is as wide as the widest that fits); then
    /// each row is laid out with its name copied into place.
    pub(super) fn write(&mut self, out: &mut String, section: &Section) {
        let help = self.help;
        if std::mem::replace(&mut self.any, true) {
            out.push_str("\n\n");
        }
        if self.with_headings {
            help.write_heading(out, &section.heading);
        }
        let Sections { names, ends, scratch, .. } = self;
        names.clear();
        ends.clear();
        match &section.rows {
            Rows::Args { args, owner } => {
                for arg in args {
                    // The name needs no possible values: the row is made whole below.
                    let row = Row::Arg { arg, values: Vec::new(), next_line: help.is_next_line(arg, owner) };
                    help.push_name(names, ends, &row);
                }
            }
            Rows::Subcommands(subs) => subs.iter().for_each(|sub| help.push_name(names, ends, &Row::Subcommand(sub))),
        }
        let name_width = help.name_width(ends);
        let separator = if help.roomy && matches!(section.rows, Rows::Args { .. }) { "\n\n" } else { "\n" };
        let mut start = 0;
        for (nth, &(end, width)) in ends.iter().enumerate() {
            if nth > 0 {
                out.push_str(separator);
            }
            let row = match &section.rows {
                Rows::Args { args, owner } => help.arg_row(args[nth], owner),
                Rows::Subcommands(subs) => Row::Subcommand(subs[nth]),
            };
            help.write_row(out, &row, &names[start..end], width, name_width, scratch);
            start = end;
        }
    }
}

impl Help<'_> {
    /// A section's title and its colon, on a line of its own.
    fn write_heading(&self, out: &mut String, heading: &Heading) {
        styled_with(out, self.styles.get_header(), |out| {
            match heading {
                Heading::Text(text) => out.push_str(text),
                Heading::Flattened(sub) => {
                    out.push_str(sub.get_usage_name());
                    if let Some(about) = sub.get_about() {
                        out.push_str(" - ");
                        out.push_str(about.as_raw());
                    }
                }
            }
            out.push(':');
        });
        out.push('\n');
    }

    /// Writes the row's name to `names`; where it ends and its width (0 when
    /// its help goes on the next line) go to `ends`.
    fn push_name(&self, names: &mut String, ends: &mut Vec<(usize, usize)>, row: &Row) {
        let start = names.len();
        self.write_name(names, row);
        let width = if row.next_line() { 0 } else { display_width(&names[start..]) };
        ends.push((names.len(), width));
    }

    /// The widest row name that still leaves room for help beside it (a
    /// row with its help on the next line counts as 0 wide).
    fn name_width(&self, ends: &[(usize, usize)]) -> usize {
        let limit = self.width.saturating_mul(2) / 5;
        ends.iter().map(|&(_, width)| width).filter(|&width| width <= limit).max().unwrap_or(0)
    }

    /// A row, with its `name` as written and measured before.
    // Called from one place, once a row: kept in the section's loop.
    #[inline]
    fn write_row(&self, out: &mut String, row: &Row, name: &str, width: usize, name_width: usize, scratch: &mut String) {
        push_pad(out, ROW_INDENT);
        out.push_str(name);
        scratch.clear();
        if !row.next_line() && width <= name_width {
            self.write_text(scratch, row, " ", " ");
            if !scratch.is_empty() {
                push_pad(out, name_width - width + GAP);
                wrap_into(out, scratch, ROW_INDENT + name_width + GAP, self.width);
            }
            if self.has_value_list(row) {
                out.push_str("\n\n");
                self.value_list(out, row, scratch);
            }
            return;
        }
        // The summary keeps a row's help and notes in one paragraph, as beside the name.
        let (between_notes, after_help) = if self.roomy { ("\n", "\n\n") } else { (" ", " ") };
        self.write_text(scratch, row, between_notes, after_help);
        let text_written = !scratch.is_empty();
        if text_written {
            out.push('\n');
            push_pad(out, NEXT_LINE_INDENT);
            wrap_into(out, scratch, NEXT_LINE_INDENT, self.width);
        }
        if self.has_value_list(row) {
            out.push_str(if text_written { "\n\n" } else { "\n" });
            self.value_list(out, row, scratch);
        }
    }

    /// "Possible values:" and a `- value: help` line for each, whose wrapped
    /// lines stay under the value; their help texts start in one column.
    fn value_list(&self, out: &mut String, row: &Row, scratch: &mut String) {
        let Row::Arg { values, .. } = row else { return };
        let widest = values.iter().map(|pv| display_width(pv.get_name())).max().unwrap_or(0);
        push_pad(out, NEXT_LINE_INDENT);
        out.push_str("Possible values:");
        for pv in values {
            out.push('\n');
            push_pad(out, NEXT_LINE_INDENT);
            out.push_str("- ");
            scratch.clear();
            styled_with(scratch, self.styles.get_literal(), |scratch| scratch.push_str(pv.get_name()));
            if let Some(help) = pv.get_help() {
                scratch.push_str(": ");
                push_pad(scratch, widest - display_width(pv.get_name()));
                scratch.push_str(help.as_raw());
            }
            wrap_into(out, scratch, NEXT_LINE_INDENT + 2, self.width);
        }
    }
}

impl Row<'_> {
    fn next_line(&self) -> bool {
        match self {
            Row::Arg { next_line, .. } => *next_line,
            Row::Subcommand(_) => false,
        }
    }
}
