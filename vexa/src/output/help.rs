//! Help text: a template filled with the about text, usage and sections of
//! arguments and subcommands.

use crate::builder::{Arg, ArgAction, Command, Styles};
use crate::output::arg_display;
use crate::output::styled::{display_width, StyledStr};
use crate::output::term;
use crate::output::usage;
use crate::output::wrap::wrap;

const DEFAULT_TEMPLATE: &str = "{before-help}{about-with-newline}\n{usage-heading} {usage}\n\n{all-args}{after-help}";
/// Indent of the row names.
const ROW_INDENT: usize = 2;
/// Gap between a row's name and its help.
const GAP: usize = 2;
/// Indent of help placed on the line after the row name.
const NEXT_LINE_INDENT: usize = 10;

/// The help of `cmd`: `-h` when `long` is false, `--help` when true.
pub(crate) fn render_help(cmd: &Command, long: bool) -> StyledStr {
    let help = Help::new(cmd, long);
    let template = cmd.get_help_template().unwrap_or(DEFAULT_TEMPLATE);
    let expanded = help.expand(template);
    StyledStr::from_raw(tidy_blank_lines(&expanded))
}

/// Empty placeholders leave runs of blank lines; keep at most one blank
/// line in a row, none at the start, and end with a single newline.
fn tidy_blank_lines(text: &str) -> String {
    let mut out = String::with_capacity(text.len());
    let mut newlines = 0;
    for c in text.trim_start_matches('\n').trim_end().chars() {
        if c == '\n' {
            newlines += 1;
            if newlines > 2 {
                continue;
            }
        } else {
            newlines = 0;
        }
        out.push(c);
    }
    out.push('\n');
    out
}

/// One line (or block) of a section: a name and its description.
struct Row {
    name: StyledStr,
    help: String,
    /// `[default: …]` and the like.
    extras: Vec<String>,
    /// A block listing the possible values with their help, for long help.
    value_list: Option<String>,
    next_line: bool,
}

struct Section {
    heading: String,
    rows: Vec<Row>,
    /// Rows of arguments, spaced apart in roomy help.
    of_args: bool,
}

struct Help<'a> {
    cmd: &'a Command,
    styles: &'a Styles,
    long: bool,
    /// Long help with texts that need room: each row's help goes below its name.
    roomy: bool,
    width: usize,
}

impl<'a> Help<'a> {
    fn new(cmd: &'a Command, long: bool) -> Self {
        let width = match term::wrap_width(cmd.get_term_width(), cmd.get_max_term_width()) {
            0 => usize::MAX,
            width => width,
        };
        let roomy = long && cmd.get_arguments().filter(|arg| is_shown(arg, long)).any(has_long_text);
        Help { cmd, styles: cmd.get_styles(), long, roomy, width }
    }

    fn expand(&self, template: &str) -> String {
        let mut out = String::new();
        let mut rest = template;
        while let Some(open) = rest.find('{') {
            out.push_str(&rest[..open]);
            let after = &rest[open + 1..];
            match after.find('}') {
                Some(close) if !after[..close].contains('{') => {
                    let key = &after[..close];
                    match self.placeholder(key) {
                        Some(text) => out.push_str(&text),
                        None => out.push_str(&rest[open..open + close + 2]),
                    }
                    rest = &after[close + 1..];
                }
                _ => {
                    out.push('{');
                    rest = after;
                }
            }
        }
        out.push_str(rest);
        out
    }

    fn placeholder(&self, key: &str) -> Option<String> {
        let cmd = self.cmd;
        let with_suffix = |text: Option<String>, suffix: &str| text.map(|t| t + suffix).unwrap_or_default();
        Some(match key {
            "name" => cmd.get_display_name().unwrap_or(cmd.get_name()).to_owned(),
            "bin" => cmd.get_usage_name().to_owned(),
            "version" => cmd.get_version().unwrap_or_default().to_owned(),
            "author" => cmd.get_author().unwrap_or_default().to_owned(),
            "author-with-newline" => with_suffix(cmd.get_author().map(str::to_owned), "\n"),
            "author-section" => with_suffix(cmd.get_author().map(str::to_owned), "\n\n"),
            "about" => self.about().unwrap_or_default(),
            "about-with-newline" => with_suffix(self.about(), "\n"),
            "about-section" => with_suffix(self.about(), "\n\n"),
            "usage-heading" => styled(self.styles.get_usage(), "Usage:"),
            "usage" => usage::usage_body(cmd).as_raw().to_owned(),
            "all-args" => self.render_sections(&self.all_sections(), true),
            "options" => self.render_sections(&self.sections_where(|arg| !arg.is_positional(), false), false),
            "positionals" => self.render_sections(&self.sections_where(Arg::is_positional, false), false),
            "subcommands" => self.render_sections(&self.subcommand_section().into_iter().collect::<Vec<_>>(), false),
            "tab" => "    ".to_owned(),
            "before-help" => {
                let text = if self.long { cmd.get_before_long_help().or(cmd.get_before_help()) } else { cmd.get_before_help() };
                with_suffix(text.map(|t| wrap(t.as_raw(), 0, self.width)), "\n\n")
            }
            "after-help" => {
                let text = if self.long { cmd.get_after_long_help().or(cmd.get_after_help()) } else { cmd.get_after_help() };
                text.map(|t| format!("\n\n{}", wrap(t.as_raw(), 0, self.width))).unwrap_or_default()
            }
            _ => return None,
        })
    }

    fn about(&self) -> Option<String> {
        let cmd = self.cmd;
        let about = if self.long { cmd.get_long_about().or(cmd.get_about()) } else { cmd.get_about() };
        about.map(|text| wrap(text.as_raw(), 0, self.width))
    }

    /// Commands, arguments, options, then the custom headings in the order
    /// they first appear; for a flattened help, each subcommand's arguments.
    fn all_sections(&self) -> Vec<Section> {
        let mut sections: Vec<Section> = Vec::new();
        if !self.cmd.is_flatten_help_set() {
            sections.extend(self.subcommand_section());
        }
        sections.extend(self.sections_where(|_| true, true));
        if self.cmd.is_flatten_help_set() {
            for sub in self.cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
                sections.extend(self.flattened_section(sub));
            }
        }
        sections
    }

    /// Sections of the shown arguments that pass `filter`, by heading.
    fn sections_where(&self, filter: impl Fn(&Arg) -> bool, headed: bool) -> Vec<Section> {
        let mut args: Vec<&Arg> = self.cmd.get_opts().filter(|arg| is_shown(arg, self.long) && filter(arg)).collect();
        args.sort_by_key(|arg| arg.get_display_order());
        let positionals = crate::parser::positionals::ordered(self.cmd);
        let positionals = positionals.into_iter().filter(|arg| is_shown(arg, self.long) && filter(arg));
        let mut sections = vec![
            Section { heading: "Arguments".to_owned(), rows: Vec::new(), of_args: true },
            Section { heading: "Options".to_owned(), rows: Vec::new(), of_args: true },
        ];
        for arg in positionals.chain(args) {
            let heading = match arg.get_help_heading() {
                Some(heading) if headed => heading,
                _ if arg.is_positional() => "Arguments",
                _ => "Options",
            };
            let row = self.arg_row(arg);
            match sections.iter_mut().find(|section| section.heading == heading) {
                Some(section) => section.rows.push(row),
                None => sections.push(Section { heading: heading.to_owned(), rows: vec![row], of_args: true }),
            }
        }
        sections.retain(|section| !section.rows.is_empty());
        sections
    }

    fn subcommand_section(&self) -> Option<Section> {
        let mut subs: Vec<&Command> = self.cmd.get_subcommands().filter(|sub| !sub.is_hide_set()).collect();
        subs.sort_by_key(|sub| sub.get_display_order());
        let rows: Vec<Row> = subs.into_iter().map(|sub| self.subcommand_row(sub)).collect();
        let heading = self.cmd.get_subcommand_help_heading().unwrap_or("Commands").to_owned();
        (!rows.is_empty()).then_some(Section { heading, rows, of_args: false })
    }

    /// A subcommand's about and arguments, under its usage name.
    fn flattened_section(&self, sub: &Command) -> Option<Section> {
        let inner = Help { cmd: sub, ..*self };
        let rows: Vec<Row> = inner.sections_where(|_| true, false).into_iter().flat_map(|section| section.rows).collect();
        let about = sub.get_about().map(|about| format!(" - {}", about.as_raw())).unwrap_or_default();
        Some(Section { heading: format!("{}{about}", sub.get_usage_name()), rows, of_args: true })
    }

    fn subcommand_row(&self, sub: &Command) -> Row {
        let mut name = StyledStr::new();
        name.push_styled(self.styles.get_literal(), sub.get_name());
        let about = if self.long { sub.get_about().or(sub.get_long_about()) } else { sub.get_about() };
        let aliases: Vec<&str> = sub.get_visible_aliases().collect();
        let extras = if aliases.is_empty() { Vec::new() } else { vec![format!("[aliases: {}]", aliases.join(", "))] };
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
        if takes_values && !arg.is_hide_default_value_set() && !arg.get_default_values().is_empty() {
            let defaults: Vec<String> = arg.get_default_values().iter().map(|v| v.to_string_lossy().into_owned()).collect();
            row.extras.push(format!("[default: {}]", defaults.join(", ")));
        }
        if let (Some(env), false) = (arg.get_env(), arg.is_hide_env_set()) {
            let name = env.to_string_lossy();
            let shown = if arg.is_hide_env_values_set() {
                format!("[env: {name}]")
            } else {
                let value = std::env::var_os(env).map(|v| v.to_string_lossy().into_owned()).unwrap_or_default();
                format!("[env: {name}={value}]")
            };
            row.extras.push(shown);
        }
        if takes_values && !arg.is_hide_possible_values_set() {
            let values: Vec<_> = arg.get_possible_values().into_iter().filter(|pv| !pv.is_hide_set()).collect();
            let with_help = values.iter().any(|pv| pv.get_help().is_some());
            if self.roomy && with_help {
                let lines: Vec<String> = values
                    .iter()
                    .map(|pv| match pv.get_help() {
                        Some(help) => format!("- {}: {}", styled(self.styles.get_literal(), pv.get_name()), help.as_raw()),
                        None => format!("- {}", styled(self.styles.get_literal(), pv.get_name())),
                    })
                    .collect();
                row.value_list = Some(format!("Possible values:\n{}", lines.join("\n")));
            } else if !values.is_empty() {
                let names: Vec<&str> = values.iter().map(|pv| pv.get_name()).collect();
                row.extras.push(format!("[possible values: {}]", names.join(", ")));
            }
        }
        let mut aliases: Vec<String> = arg.get_visible_aliases().iter().map(|a| format!("--{a}")).collect();
        aliases.extend(arg.get_visible_short_aliases().iter().map(|a| format!("-{a}")));
        if !aliases.is_empty() {
            row.extras.push(format!("[aliases: {}]", aliases.join(", ")));
        }
    }

    fn render_sections(&self, sections: &[Section], with_headings: bool) -> String {
        let name_width = self.name_width(sections);
        let mut blocks = Vec::new();
        for section in sections {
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
    fn name_width(&self, sections: &[Section]) -> usize {
        let limit = self.width.saturating_mul(2) / 5;
        sections
            .iter()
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

/// Indents every non-empty line of an already wrapped block.
fn indent_block(block: &str) -> String {
    let pad = " ".repeat(NEXT_LINE_INDENT);
    format!("{pad}{block}")
}

/// Whether the argument appears in this help.
fn is_shown(arg: &Arg, long: bool) -> bool {
    !(arg.is_hide_set() || (long && arg.is_hide_long_help_set()) || (!long && arg.is_hide_short_help_set()))
}

/// Whether the argument has something more to say in long help.
fn has_long_text(arg: &Arg) -> bool {
    arg.get_long_help().is_some()
        || (arg.get_action() != &ArgAction::Help
            && arg.get_possible_values().iter().any(|pv| pv.get_help().is_some() && !pv.is_hide_set()))
}

fn styled(style: &crate::builder::styling::Style, text: &str) -> String {
    let mut out = StyledStr::new();
    out.push_styled(style, text);
    out.as_raw().to_owned()
}
