//! Help text: a template filled with the about text, usage and sections of
//! arguments and subcommands (`sections`), laid out in columns (`layout`).

mod layout;
mod sections;

#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) use sections::by_heading;

use crate::builder::{Arg, ArgAction, Command, Styles};
use crate::output::styled::StyledStr;
use crate::output::usage;
use crate::output::wrap::wrap;

const DEFAULT_TEMPLATE: &str = "{before-help}{about-with-newline}\n{usage-heading} {usage}\n\n{all-args}{after-help}";

/// The help of `cmd`: `-h` when `long` is false, `--help` when true; laid
/// out to `width` columns.
pub(crate) fn render_help(cmd: &Command, long: bool, width: usize) -> StyledStr {
    if let Some(text) = cmd.get_override_help() {
        let mut text = text.clone();
        if !text.as_raw().ends_with('\n') {
            text.push_str("\n");
        }
        return text;
    }
    let help = Help::new(cmd, long, width);
    let template = cmd.get_help_template().unwrap_or(DEFAULT_TEMPLATE);
    let expanded = help.expand(template);
    StyledStr::from_raw(tidy_blank_lines(&expanded))
}

/// Marks the start and the end of the user's own text in an expanded
/// template, whose blank lines are kept as written.
const USER_TEXT_START: char = '\u{2}';
const USER_TEXT_END: char = '\u{3}';

/// The user's text, marked so that tidying leaves its blank lines alone.
fn user_text(text: String) -> String {
    format!("{USER_TEXT_START}{text}{USER_TEXT_END}")
}

/// Empty placeholders leave runs of blank lines; keep at most one blank
/// line in a row (but inside the user's own texts), none at the start, and
/// end with a single newline.
fn tidy_blank_lines(text: &str) -> String {
    let mut out = String::with_capacity(text.len());
    let mut newlines = 0;
    let mut in_user_text = false;
    let mut rest = text;
    while let Some(at) = rest.find(['\n', USER_TEXT_START, USER_TEXT_END]) {
        if at > 0 {
            newlines = 0;
            out.push_str(&rest[..at]);
        }
        let c = rest[at..].chars().next().unwrap_or('\n');
        match c {
            USER_TEXT_START => in_user_text = true,
            USER_TEXT_END => in_user_text = false,
            _ => {
                newlines += 1;
                if newlines <= 2 || in_user_text {
                    out.push(c);
                }
            }
        }
        rest = &rest[at + c.len_utf8()..];
    }
    if !rest.is_empty() {
        out.push_str(rest);
    }
    let mut tidy = out.trim_start_matches('\n').trim_end().to_owned();
    tidy.push('\n');
    tidy
}

/// One line (or block) of a section: a name and its description.
struct Row {
    name: StyledStr,
    help: String,
    /// `[default: …]` and the like.
    extras: Vec<String>,
    /// The possible values with their help, listed below it in long help.
    value_list: Option<Vec<String>>,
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
    fn new(cmd: &'a Command, long: bool, width: usize) -> Self {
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
                with_suffix(text.map(|t| user_text(wrap(t.as_raw(), 0, self.width))), "\n\n")
            }
            "after-help" => {
                let text = if self.long { cmd.get_after_long_help().or(cmd.get_after_help()) } else { cmd.get_after_help() };
                text.map(|t| format!("\n\n{}", user_text(wrap(t.as_raw(), 0, self.width)))).unwrap_or_default()
            }
            _ => return None,
        })
    }

    fn about(&self) -> Option<String> {
        let cmd = self.cmd;
        let about = if self.long { cmd.get_long_about().or(cmd.get_about()) } else { cmd.get_about() };
        about.map(|text| user_text(wrap(text.as_raw(), 0, self.width)))
    }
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
