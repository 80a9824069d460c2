//! The sections of help: subcommands, arguments, options and custom
//! headings, each a list of rows with their help and extras.

use super::{is_shown, styled, Help, Row, Section};
use crate::builder::{listing_key, sorted_by_keys, Arg, Command};
use crate::output::arg_display::{self, shown_value};
use crate::output::styled::{display_width, StyledStr};

impl Help<'_> {
    /// Commands, arguments, options, then the custom headings in the order
    /// they first appear; for a flattened help, each subcommand's arguments.
    pub(super) fn all_sections(&self) -> Vec<Section> {
        let mut sections: Vec<Section> = Vec::new();
        if !self.cmd.is_flatten_help_set() {
            sections.extend(self.subcommand_section());
        }
        sections.extend(self.sections_where(|_| true, true));
        if self.cmd.is_flatten_help_set() {
            for sub in self.cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
                sections.push(self.flattened_section(sub));
            }
        }
        sections
    }

    /// Sections of the shown arguments that pass `filter`, as `by_heading` groups them.
    pub(super) fn sections_where(&self, filter: impl Fn(&Arg) -> bool, headed: bool) -> Vec<Section> {
        by_heading(self.cmd, |arg| is_shown(arg, self.long) && filter(arg), headed)
            .into_iter()
            .map(|(heading, args)| {
                let rows = args.into_iter().map(|arg| self.arg_row(arg)).collect();
                Section { heading: heading.to_owned(), rows, of_args: true }
            })
            .collect()
    }

    pub(super) fn subcommand_section(&self) -> Option<Section> {
        let subs: Vec<&Command> = self.cmd.get_subcommands().filter(|sub| !sub.is_hide_set()).collect();
        let subs = sorted_by_keys(&subs, |sub| listing_key(sub.listing_order()));
        let rows: Vec<Row> = subs.into_iter().map(|sub| self.subcommand_row(sub)).collect();
        let heading = self.cmd.get_subcommand_help_heading().unwrap_or("Commands").to_owned();
        (!rows.is_empty()).then_some(Section { heading, rows, of_args: false })
    }

    /// A subcommand's about and arguments, under its usage name.
    fn flattened_section(&self, sub: &Command) -> Section {
        let inner = Help { cmd: sub, ..*self };
        let rows: Vec<Row> = inner.sections_where(|_| true, false).into_iter().flat_map(|section| section.rows).collect();
        let about = sub.get_about().map(|about| format!(" - {}", about.as_raw())).unwrap_or_default();
        Section { heading: format!("{}{about}", sub.get_usage_name()), rows, of_args: true }
    }

    fn subcommand_row(&self, sub: &Command) -> Row {
        // The name, then the flag forms: `sync, -S, --sync`.
        let mut name = StyledStr::new();
        name.push_styled(self.styles.get_literal(), sub.get_name());
        let short = sub.get_short_flag().map(|short| format!("-{short}"));
        let long = sub.get_long_flag().map(|long| format!("--{long}"));
        for flag in short.iter().chain(&long) {
            name.push_str(", ");
            name.push_styled(self.styles.get_literal(), flag);
        }
        let about = if self.long { sub.get_about().or(sub.get_long_about()) } else { sub.get_about() };
        let mut aliases: Vec<String> = sub.get_visible_aliases().map(str::to_owned).collect();
        aliases.extend(sub.get_visible_short_flag_aliases().map(|short| format!("-{short}")));
        aliases.extend(sub.get_visible_long_flag_aliases().map(|long| format!("--{long}")));
        let extras = if aliases.is_empty() { Vec::new() } else { vec![self.note("aliases", &aliases)] };
        Row {
            name,
            help: about.map(|text| text.as_raw().to_owned()).unwrap_or_default(),
            extras,
            value_list: None,
            next_line: false,
        }
    }

    fn arg_row(&self, arg: &Arg) -> Row {
        let text = if self.long { arg.get_long_help().or(arg.get_help()) } else { arg.get_help() };
        let mut row = Row {
            name: arg_display::help_spec(arg, self.styles),
            help: text.map(|text| text.as_raw().to_owned()).unwrap_or_default(),
            extras: Vec::new(),
            value_list: None,
            next_line: self.roomy || arg.is_next_line_help_set() || self.cmd.is_next_line_help_set(),
        };
        self.add_extras(arg, &mut row);
        row
    }

    fn add_extras(&self, arg: &Arg, row: &mut Row) {
        let takes_values = arg.get_action().takes_values();
        if let (Some(env), false) = (arg.get_env(), arg.is_hide_env_set()) {
            let name = env.to_string_lossy();
            let shown = if arg.is_hide_env_values_set() {
                name.into_owned()
            } else {
                let value = std::env::var_os(env).map(|v| v.to_string_lossy().into_owned()).unwrap_or_default();
                format!("{name}={value}")
            };
            row.extras.push(self.note("env", &[shown]));
        }
        if takes_values && !arg.is_hide_default_value_set() && !arg.get_default_values().is_empty() {
            let defaults: Vec<String> = arg.get_default_values().iter().map(|v| shown_value(&v.to_string_lossy())).collect();
            row.extras.push(self.note("default", &defaults));
        }
        if takes_values && !arg.is_hide_possible_values_set() {
            let values: Vec<_> = arg.get_possible_values().into_iter().filter(|pv| !pv.is_hide_set()).collect();
            let with_help = values.iter().any(|pv| pv.get_help().is_some());
            if self.roomy && with_help {
                // The help texts of the values start in one column.
                let widest = values.iter().map(|pv| display_width(pv.get_name())).max().unwrap_or(0);
                let items = values
                    .iter()
                    .map(|pv| {
                        let name = styled(self.styles.get_literal(), pv.get_name());
                        match pv.get_help() {
                            Some(help) => {
                                let pad = " ".repeat(widest - display_width(pv.get_name()));
                                format!("{name}: {pad}{}", help.as_raw())
                            }
                            None => name,
                        }
                    })
                    .collect();
                row.value_list = Some(items);
            } else if !values.is_empty() {
                let names: Vec<String> = values.iter().map(|pv| shown_value(pv.get_name())).collect();
                row.extras.push(self.note("possible values", &names));
            }
        }
        let mut aliases: Vec<String> = arg.get_visible_aliases().iter().map(|a| format!("--{a}")).collect();
        aliases.extend(arg.get_visible_short_aliases().iter().map(|a| format!("-{a}")));
        if !aliases.is_empty() {
            row.extras.push(self.note("aliases", &aliases));
        }
    }

    /// A bracketed note after a help text, `[label: a, b]`, in the context
    /// styles: one for the brackets, label and commas, one for the values.
    fn note(&self, label: &str, values: &[String]) -> String {
        let context = self.styles.get_context();
        let mut out = styled(context, &format!("[{label}: "));
        for (nth, value) in values.iter().enumerate() {
            if nth > 0 {
                out.push_str(&styled(context, ", "));
            }
            out.push_str(&styled(self.styles.get_context_value(), value));
        }
        out.push_str(&styled(context, "]"));
        out
    }
}

/// The arguments `shown` accepts, by heading: arguments, options, then
/// the custom headings in the order they are first declared (without
/// `headed`, only arguments and options). Within a section positionals come
/// first, in their order, then options by display order. Empty sections are
/// left out.
pub(crate) fn by_heading(cmd: &Command, shown: impl Fn(&Arg) -> bool, headed: bool) -> Vec<(&str, Vec<&Arg>)> {
    let shown = |arg: &&Arg| shown(arg);
    let mut headings: Vec<&str> = vec!["Arguments", "Options"];
    for heading in cmd.get_arguments().filter(shown).map(|arg| heading_of(arg, headed)) {
        if !headings.contains(&heading) {
            headings.push(heading);
        }
    }
    let positionals = cmd.ordered_positionals().into_iter().filter(shown);
    let options: Vec<&Arg> = cmd.get_opts().filter(shown).collect();
    let options = sorted_by_keys(&options, |arg| listing_key(arg.listing_order()));
    let args: Vec<&Arg> = positionals.chain(options).collect();
    headings
        .into_iter()
        .map(|heading| (heading, args.iter().copied().filter(|arg| heading_of(arg, headed) == heading).collect::<Vec<_>>()))
        .filter(|(_, args)| !args.is_empty())
        .collect()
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
