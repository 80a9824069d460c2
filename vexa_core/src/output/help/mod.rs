//! Help text: a template filled with the about text, usage and sections of
//! arguments and subcommands (`sections`), laid out in columns (`layout`).

mod layout;
mod sections;

#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) use sections::by_heading;

use crate::builder::{Arg, ArgAction, Command, Styles};
use crate::output::styled::StyledStr;
use crate::output::paint::push_styled;
use crate::output::usage;
use crate::output::wrap::wrap_into;

const DEFAULT_TEMPLATE: &str = "{before-help}{about-with-newline}\n{usage-heading} {usage}\n\n{all-args}{after-help}";

/// Room first set aside for a help text: most fit in it.
const FIRST_CAPACITY: usize = 1024;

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
    let mut expanded = String::with_capacity(FIRST_CAPACITY);
    help.expand(&mut expanded, template);
    StyledStr::from_raw(tidy_blank_lines(&expanded))
}

/// Marks the start and the end of the user's own text in an expanded
/// template, whose blank lines are kept as written.
const USER_TEXT_START: u8 = 0x02;
const USER_TEXT_END: u8 = 0x03;

/// Empty placeholders leave runs of blank lines; keep at most one blank
/// line in a row (but inside the user's own texts), none at the start, and
/// end with a single newline.
fn tidy_blank_lines(text: &str) -> String {
    let mut out = String::with_capacity(text.len() + 1);
    let mut newlines = 0;
    let mut in_user_text = false;
    let mut rest = text;
    let is_mark = |b: &u8| matches!(*b, b'\n' | USER_TEXT_START | USER_TEXT_END);
    while let Some(at) = rest.bytes().position(|b| is_mark(&b)) {
        if at > 0 {
            newlines = 0;
            out.push_str(&rest[..at]);
        }
        match rest.as_bytes()[at] {
            USER_TEXT_START => in_user_text = true,
            USER_TEXT_END => in_user_text = false,
            _ => {
                newlines += 1;
                // Newlines before any text are left out.
                if !out.is_empty() && (newlines <= 2 || in_user_text) {
                    out.push('\n');
                }
            }
        }
        rest = &rest[at + 1..];
    }
    out.push_str(rest);
    out.truncate(out.trim_end().len());
    out.push('\n');
    out
}

/// The rows of a section.
enum Rows<'a> {
    /// Arguments of `owner`, whose setting may put each row's help on the next line.
    Args { args: Vec<&'a Arg>, owner: &'a Command },
    Subcommands(Vec<&'a Command>),
}

/// The title of a section.
enum Heading<'a> {
    Text(&'a str),
    /// A flattened subcommand: its usage name and about.
    Flattened(&'a Command),
}

struct Section<'a> {
    heading: Heading<'a>,
    rows: Rows<'a>,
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

    fn expand(&self, out: &mut String, template: &str) {
        let mut rest = template;
        while let Some(open) = rest.find('{') {
            out.push_str(&rest[..open]);
            let after = &rest[open + 1..];
            match after.find('}') {
                Some(close) if !after[..close].contains('{') => {
                    if !self.placeholder(out, &after[..close]) {
                        out.push_str(&rest[open..open + close + 2]);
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
    }

    /// Appends what the placeholder `key` stands for; false for an unknown key.
    fn placeholder(&self, out: &mut String, key: &str) -> bool {
        let cmd = self.cmd;
        let with_suffix = |out: &mut String, text: Option<&str>, suffix: &str| {
            if let Some(text) = text {
                out.push_str(text);
                out.push_str(suffix);
            }
        };
        match key {
            "name" => out.push_str(cmd.get_display_name().unwrap_or(cmd.get_name())),
            "bin" => out.push_str(cmd.get_usage_name()),
            "version" => out.push_str(cmd.get_version().unwrap_or_default()),
            "author" => out.push_str(cmd.get_author().unwrap_or_default()),
            "author-with-newline" => with_suffix(out, cmd.get_author(), "\n"),
            "author-section" => with_suffix(out, cmd.get_author(), "\n\n"),
            "about" => self.about(out, ""),
            "about-with-newline" => self.about(out, "\n"),
            "about-section" => self.about(out, "\n\n"),
            "usage-heading" => push_styled(out, self.styles.get_usage(), "Usage:"),
            "usage" => usage::write_usage_body(out, cmd),
            "all-args" => self.write_sections(out, &self.all_sections(), true),
            "options" => self.write_sections(out, &self.sections_where(|arg| !arg.is_positional(), false), false),
            "positionals" => self.write_sections(out, &self.sections_where(Arg::is_positional, false), false),
            "subcommands" => self.write_sections(out, &self.subcommand_section().into_iter().collect::<Vec<_>>(), false),
            "tab" => out.push_str("    "),
            "before-help" => {
                let text = if self.long { cmd.get_before_long_help().or(cmd.get_before_help()) } else { cmd.get_before_help() };
                if let Some(text) = text {
                    self.user_text(out, text);
                    out.push_str("\n\n");
                }
            }
            "after-help" => {
                let text = if self.long { cmd.get_after_long_help().or(cmd.get_after_help()) } else { cmd.get_after_help() };
                if let Some(text) = text {
                    out.push_str("\n\n");
                    self.user_text(out, text);
                }
            }
            _ => return false,
        }
        true
    }

    /// The about text and `suffix`, when there is an about text.
    fn about(&self, out: &mut String, suffix: &str) {
        let cmd = self.cmd;
        let about = if self.long { cmd.get_long_about().or(cmd.get_about()) } else { cmd.get_about() };
        if let Some(text) = about {
            self.user_text(out, text);
            out.push_str(suffix);
        }
    }

    /// The user's text wrapped, marked so that tidying leaves its blank lines alone.
    fn user_text(&self, out: &mut String, text: &StyledStr) {
        out.push(char::from(USER_TEXT_START));
        wrap_into(out, text.as_raw(), 0, self.width);
        out.push(char::from(USER_TEXT_END));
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
