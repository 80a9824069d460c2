//! The sections of help: subcommands, arguments, options and custom
//! headings, each a list of rows with their help and extras.

use super::layout::{Row, Sections};
use super::{is_shown, Heading, Help, Rows, Section};
use crate::sort::in_listing_order;
use crate::model::{Arg, Command, PossibleValue};
use crate::text::Styles;
use crate::output::arg_display::{self, write_shown_value};
use crate::text::paint::{push_styled, styled_with};

impl<'a> Help<'a> {
    /// Writes commands, arguments, options, then the custom headings in the
    /// order they first appear; for a flattened help, each subcommand's
    /// arguments. Each section is laid out as it comes.
    pub(super) fn write_all_sections(&self, out: &mut String) {
        let mut layout = Sections::new(self, true);
        if !self.cmd.is_flatten_help_set() {
            if let Some(section) = self.subcommand_section() {
                layout.write(out, &section);
            }
        }
        self.each_section_where(|_| true, true, &mut |section| layout.write(out, &section));
        if self.cmd.is_flatten_help_set() {
            for sub in self.cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
                layout.write(out, &self.flattened_section(sub));
            }
        }
    }

    /// Writes the sections of the shown arguments that pass `filter`, as
    /// `by_heading` groups them, without headings.
    pub(super) fn write_sections_where(&self, out: &mut String, filter: fn(&Arg) -> bool) {
        let mut layout = Sections::new(self, false);
        self.each_section_where(filter, false, &mut |section| layout.write(out, &section));
    }

    /// Writes the subcommands' section, without its heading.
    pub(super) fn write_subcommand_section(&self, out: &mut String) {
        if let Some(section) = self.subcommand_section() {
            Sections::new(self, false).write(out, &section);
        }
    }

    /// The sections of the shown arguments that pass `filter`, as
    /// `by_heading` groups them, each handed to `each`.
    fn each_section_where(&self, filter: fn(&Arg) -> bool, headed: bool, each: &mut dyn FnMut(Section<'a>)) {
        let owner = self.cmd;
        each_heading(owner, &|arg| is_shown(arg, self.long) && filter(arg), headed, &mut |heading, args| {
            each(Section { heading: Heading::Text(heading), rows: Rows::Args { args, owner } });
        });
    }

    fn subcommand_section(&self) -> Option<Section<'a>> {
        let subs: Vec<&Command> = self.cmd.get_subcommands().filter(|sub| !sub.is_hide_set()).collect();
        let subs = in_listing_order(subs, Command::listing_order, Command::get_name);
        let heading = self.cmd.get_subcommand_help_heading().unwrap_or("Commands");
        (!subs.is_empty()).then_some(Section { heading: Heading::Text(heading), rows: Rows::Subcommands(subs) })
    }

    /// A subcommand's about and arguments, under its usage name.
    fn flattened_section(&self, sub: &'a Command) -> Section<'a> {
        let args = by_heading(sub, &|arg| is_shown(arg, self.long), false).into_iter().flat_map(|(_, args)| args).collect();
        Section { heading: Heading::Flattened(sub), rows: Rows::Args { args, owner: sub } }
    }

    /// The row of an argument of `owner`.
    pub(super) fn arg_row(&self, arg: &'a Arg, owner: &Command) -> Row<'a> {
        let values = if arg.get_action().takes_values() && !arg.is_hide_possible_values_set() {
            let mut values = arg.get_possible_values();
            values.retain(|pv| !pv.is_hide_set());
            values
        } else {
            Vec::new()
        };
        Row::Arg { arg, values, next_line: self.is_next_line(arg, owner) }
    }

    /// Whether the help of an argument of `owner` goes on the line after its name.
    pub(super) fn is_next_line(&self, arg: &Arg, owner: &Command) -> bool {
        self.roomy || arg.is_next_line_help_set() || owner.is_next_line_help_set()
    }

    /// The name column of a row: `-n, --name <NAME>`, or a subcommand's name
    /// and flag forms, `sync, -S, --sync`.
    pub(super) fn write_name(&self, out: &mut String, row: &Row) {
        let literal = self.styles.get_literal();
        match row {
            Row::Arg { arg, .. } => arg_display::write_help_spec(out, arg, self.styles),
            Row::Subcommand(sub) => {
                push_styled(out, literal, sub.get_name());
                if let Some(short) = sub.get_short_flag() {
                    out.push_str(", ");
                    styled_with(out, literal, |out| {
                        out.push('-');
                        out.push(short);
                    });
                }
                if let Some(long) = sub.get_long_flag() {
                    out.push_str(", ");
                    styled_with(out, literal, |out| {
                        out.push_str("--");
                        out.push_str(long);
                    });
                }
            }
        }
    }

    /// Whether the possible values of the row are listed below it with their
    /// help, rather than named in a note.
    pub(super) fn has_value_list(&self, row: &Row) -> bool {
        matches!(row, Row::Arg { values, .. } if self.roomy && values.iter().any(|pv| pv.get_help().is_some()))
    }

    /// The help of a row and its notes (`[default: …]` and the like):
    /// `after_help` between the help and the first note, `between` between notes.
    pub(super) fn write_text(&self, out: &mut String, row: &Row, between: &str, after_help: &str) {
        let mut notes = Notes { styles: self.styles, first: true, first_value: true, between, after_help };
        match row {
            Row::Subcommand(sub) => {
                let about = if self.long { sub.get_about().or(sub.get_long_about()) } else { sub.get_about() };
                out.push_str(about.map_or("", |text| text.as_raw()));
                let mut short = sub.get_visible_short_flag_aliases().peekable();
                let mut long = sub.get_visible_long_flag_aliases().peekable();
                let mut names = sub.get_visible_aliases().peekable();
                if names.peek().is_some() || short.peek().is_some() || long.peek().is_some() {
                    notes.start(out, "aliases");
                    names.for_each(|name| notes.value(out, |out| out.push_str(name)));
                    short.for_each(|short| notes.value(out, |out| push_flag(out, "-", short.encode_utf8(&mut [0; 4]))));
                    long.for_each(|long| notes.value(out, |out| push_flag(out, "--", long)));
                    notes.end(out);
                }
            }
            Row::Arg { arg, values, .. } => {
                let text = if self.long { arg.get_long_help().or(arg.get_help()) } else { arg.get_help() };
                out.push_str(text.map_or("", |text| text.as_raw()));
                self.arg_notes(out, &mut notes, arg, values, !self.has_value_list(row));
            }
        }
    }

    /// The notes of an argument: its environment variable, defaults,
    /// possible values (unless listed below) and aliases.
    fn arg_notes(&self, out: &mut String, notes: &mut Notes, arg: &Arg, values: &[PossibleValue], name_values: bool) {
        if let (Some(env), false) = (arg.get_env(), arg.is_hide_env_set()) {
            notes.start(out, "env");
            notes.value(out, |out| {
                out.push_str(&env.to_string_lossy());
                if !arg.is_hide_env_values_set() {
                    out.push('=');
                    if let Some(value) = std::env::var_os(env) {
                        out.push_str(&value.to_string_lossy());
                    }
                }
            });
            notes.end(out);
        }
        let defaults = arg.get_default_values();
        if arg.get_action().takes_values() && !arg.is_hide_default_value_set() && !defaults.is_empty() {
            notes.start(out, "default");
            for value in defaults {
                notes.value(out, |out| write_shown_value(out, &value.to_string_lossy()));
            }
            notes.end(out);
        }
        if name_values && !values.is_empty() {
            notes.start(out, "possible values");
            for pv in values {
                notes.value(out, |out| write_shown_value(out, pv.get_name()));
            }
            notes.end(out);
        }
        // The visible aliases, read in place rather than collected.
        let long = arg.aliases.iter().filter(|(_, visible)| *visible).map(|(name, _)| name.as_str());
        let short = arg.short_aliases.iter().filter(|(_, visible)| *visible).map(|&(name, _)| name);
        if long.clone().next().is_some() || short.clone().next().is_some() {
            notes.start(out, "aliases");
            long.for_each(|long| notes.value(out, |out| push_flag(out, "--", long)));
            short.for_each(|short| notes.value(out, |out| push_flag(out, "-", short.encode_utf8(&mut [0; 4]))));
            notes.end(out);
        }
    }
}

fn push_flag(out: &mut String, dashes: &str, name: &str) {
    out.push_str(dashes);
    out.push_str(name);
}

/// Writes bracketed notes after a help text, `[label: a, b]`, in the
/// context styles: one for the brackets, label and commas, one for the values.
struct Notes<'s> {
    styles: &'s Styles,
    /// No note has been written yet.
    first: bool,
    /// No value of the current note has been written yet.
    first_value: bool,
    between: &'s str,
    after_help: &'s str,
}

impl Notes<'_> {
    fn start(&mut self, out: &mut String, label: &str) {
        if std::mem::take(&mut self.first) {
            if !out.is_empty() {
                out.push_str(self.after_help);
            }
        } else {
            out.push_str(self.between);
        }
        styled_with(out, self.styles.get_context(), |out| {
            out.push('[');
            out.push_str(label);
            out.push_str(": ");
        });
        self.first_value = true;
    }

    fn value(&mut self, out: &mut String, write: impl FnOnce(&mut String)) {
        if !std::mem::take(&mut self.first_value) {
            push_styled(out, self.styles.get_context(), ", ");
        }
        styled_with(out, self.styles.get_context_value(), write);
    }

    fn end(&mut self, out: &mut String) {
        push_styled(out, self.styles.get_context(), "]");
    }
}

/// The arguments `shown` accepts, by heading: arguments, options, then
/// the custom headings in the order they are first declared (without
/// `headed`, only arguments and options). Within a section positionals come
/// first, in their order, then options by display order. Empty sections are
/// left out. One function serves every filter.
pub(crate) fn by_heading<'c>(cmd: &'c Command, shown: &dyn Fn(&Arg) -> bool, headed: bool) -> Vec<(&'c str, Vec<&'c Arg>)> {
    let mut sections = Vec::new();
    each_heading(cmd, shown, headed, &mut |heading, args| sections.push((heading, args)));
    sections
}

/// [`by_heading`], each section handed to `each` in turn rather than collected.
fn each_heading<'c>(cmd: &'c Command, shown: &dyn Fn(&Arg) -> bool, headed: bool, each: &mut dyn FnMut(&'c str, Vec<&'c Arg>)) {
    let shown = |arg: &&Arg| shown(arg);
    let positionals: Vec<&Arg> = cmd.ordered_positionals().into_iter().filter(shown).collect();
    let options = in_listing_order(cmd.get_opts().filter(shown).collect(), Arg::listing_order, listing_name);
    if !headed || !positionals.iter().chain(&options).any(|arg| arg.get_help_heading().is_some()) {
        for (heading, args) in [("Arguments", positionals), ("Options", options)] {
            if !args.is_empty() {
                each(heading, args);
            }
        }
        return;
    }
    let mut headings: Vec<&str> = vec!["Arguments", "Options"];
    for heading in cmd.get_arguments().filter(shown).map(|arg| heading_of(arg, headed)) {
        if !headings.contains(&heading) {
            headings.push(heading);
        }
    }
    let args: Vec<&Arg> = positionals.into_iter().chain(options).collect();
    for heading in headings {
        let under: Vec<&Arg> = args.iter().copied().filter(|arg| heading_of(arg, headed) == heading).collect();
        if !under.is_empty() {
            each(heading, under);
        }
    }
}

/// The name an option is listed by among those listed by name.
fn listing_name(arg: &Arg) -> &str {
    arg.get_long().unwrap_or(arg.get_id().as_str())
}

/// The section an argument is listed in; without `headed`, only arguments
/// and options are told apart.
fn heading_of(arg: &Arg, headed: bool) -> &str {
    match arg.get_help_heading() {
        Some(heading) if headed => heading,
        _ if arg.is_positional() => "Arguments",
        _ => "Options",
    }
}
