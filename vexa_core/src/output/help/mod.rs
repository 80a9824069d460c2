//! Help text: a template filled with the about text, usage and sections of
//! arguments and subcommands (`sections`), laid out in columns (`layout`).

mod layout;
mod sections;

#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) use sections::by_heading;

use std::ops::Range;

use crate::model::{Arg, ArgAction, Command};
use crate::text::Styles;
use crate::text::styled::{find_byte, StyledStr};
use crate::text::paint::{push_styled, PLAIN};
use crate::output::usage;
use crate::output::wrap::wrap_into;

/// The template of a command without its own, as its pieces:
/// `{before-help}{about-with-newline}\n{usage-heading} {usage}\n\n{all-args}{after-help}`.
const DEFAULT_TEMPLATE: [Piece; 9] = [
    Piece::Key(Key::BeforeHelp),
    Piece::Key(Key::AboutWithNewline),
    Piece::Text("\n"),
    Piece::Key(Key::UsageHeading),
    Piece::Text(" "),
    Piece::Key(Key::Usage),
    Piece::Text("\n\n"),
    Piece::Key(Key::AllArgs),
    Piece::Key(Key::AfterHelp),
];

/// A piece of a help template: text as it is, or a placeholder.
enum Piece {
    Text(&'static str),
    Key(Key),
}

/// The placeholders of a help template, `{name}` and the like.
#[derive(Clone, Copy)]
enum Key {
    Name,
    Bin,
    Version,
    Author,
    AuthorWithNewline,
    AuthorSection,
    About,
    AboutWithNewline,
    AboutSection,
    UsageHeading,
    Usage,
    AllArgs,
    Options,
    Positionals,
    Subcommands,
    Tab,
    BeforeHelp,
    AfterHelp,
}

impl Key {
    /// The placeholder written `{key}`; `None` for an unknown one.
    fn of(key: &str) -> Option<Key> {
        Some(match key {
            "name" => Key::Name,
            "bin" => Key::Bin,
            "version" => Key::Version,
            "author" => Key::Author,
            "author-with-newline" => Key::AuthorWithNewline,
            "author-section" => Key::AuthorSection,
            "about" => Key::About,
            "about-with-newline" => Key::AboutWithNewline,
            "about-section" => Key::AboutSection,
            "usage-heading" => Key::UsageHeading,
            "usage" => Key::Usage,
            "all-args" => Key::AllArgs,
            "options" => Key::Options,
            "positionals" => Key::Positionals,
            "subcommands" => Key::Subcommands,
            "tab" => Key::Tab,
            "before-help" => Key::BeforeHelp,
            "after-help" => Key::AfterHelp,
            _ => return None,
        })
    }
}

/// Where the user's own texts are in the help, in order (most helps have
/// one, the about text, kept without a list).
type UserTexts = crate::few::Few<Range<usize>>;

/// Room first set aside for a help text: most fit in it.
const FIRST_CAPACITY: usize = 1024;

/// The help of `cmd`: `-h` when `long` is false, `--help` when true; laid
/// out to `width` columns; without styles when `plain`.
pub(crate) fn render_help(cmd: &Command, long: bool, width: usize, plain: bool) -> StyledStr {
    if let Some(text) = cmd.get_override_help() {
        let mut text = text.clone();
        if !text.as_raw().ends_with('\n') {
            text.push_str("\n");
        }
        return text;
    }
    let help = Help::new(cmd, long, width, plain);
    let mut expanded = String::with_capacity(FIRST_CAPACITY);
    let mut user = UserTexts::default();
    match cmd.get_help_template() {
        Some(template) => help.expand(&mut expanded, &mut user, template.as_raw()),
        None => {
            for piece in &DEFAULT_TEMPLATE {
                match *piece {
                    Piece::Text(text) => expanded.push_str(text),
                    Piece::Key(key) => help.placeholder(&mut expanded, &mut user, key),
                }
            }
        }
    }
    if has_blank_runs(&expanded) {
        return StyledStr::from_raw(tidy_blank_lines(&expanded, &user));
    }
    expanded.truncate(expanded.trim_end().len());
    expanded.push('\n');
    StyledStr::from_raw(expanded)
}

/// Whether the text starts with a newline or holds more than one blank
/// line in a row, which `tidy_blank_lines` takes out (the usual help has
/// neither, and is only trimmed at its end).
fn has_blank_runs(text: &str) -> bool {
    let bytes = text.as_bytes();
    if bytes.first() == Some(&b'\n') {
        return true;
    }
    let mut at = 0;
    while let Some(found) = find_byte(&bytes[at..], b'\n') {
        let run = at + found;
        let newlines = bytes[run..].iter().take_while(|&&b| b == b'\n').count();
        if newlines > 2 {
            return true;
        }
        at = run + newlines;
    }
    false
}

/// Empty placeholders leave runs of blank lines; keep at most one blank
/// line in a row (but inside the user's own texts, the ranges `user`), none
/// at the start, and end with a single newline.
fn tidy_blank_lines(text: &str, user: &[Range<usize>]) -> String {
    let mut out = String::with_capacity(text.len() + 1);
    let mut at = 0;
    while let Some(found) = find_byte(&text.as_bytes()[at..], b'\n') {
        let run = at + found;
        out.push_str(&text[at..run]);
        let newlines = text[run..].bytes().take_while(|&b| b == b'\n').count();
        for (nth, position) in (run..run + newlines).enumerate() {
            // Newlines before any text are left out.
            if !out.is_empty() && (nth < 2 || user.iter().any(|range| range.contains(&position))) {
                out.push('\n');
            }
        }
        at = run + newlines;
    }
    out.push_str(&text[at..]);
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
    /// Laid out without styles.
    plain: bool,
    long: bool,
    /// Long help with texts that need room: each row's help goes below its name.
    roomy: bool,
    width: usize,
}

impl<'a> Help<'a> {
    fn new(cmd: &'a Command, long: bool, width: usize, plain: bool) -> Self {
        let roomy = long && cmd.get_arguments().filter(|arg| is_shown(arg, long)).any(has_long_text);
        let styles = if plain { &PLAIN } else { cmd.get_styles() };
        Help { cmd, styles, plain, long, roomy, width }
    }

    /// Appends `template` with its placeholders filled in; adds where the
    /// user's own texts are to `user`.
    fn expand(&self, out: &mut String, user: &mut UserTexts, template: &str) {
        let mut rest = template;
        while let Some(open) = rest.find('{') {
            out.push_str(&rest[..open]);
            let after = &rest[open + 1..];
            match after.find('}') {
                Some(close) if !after[..close].contains('{') => {
                    match Key::of(&after[..close]) {
                        Some(key) => self.placeholder(out, user, key),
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
    }

    /// Appends what the placeholder `key` stands for.
    fn placeholder(&self, out: &mut String, user: &mut UserTexts, key: Key) {
        let cmd = self.cmd;
        let with_suffix = |out: &mut String, text: Option<&str>, suffix: &str| {
            if let Some(text) = text {
                out.push_str(text);
                out.push_str(suffix);
            }
        };
        match key {
            Key::Name => out.push_str(cmd.get_display_name().unwrap_or(cmd.get_name())),
            Key::Bin => out.push_str(cmd.get_usage_name()),
            Key::Version => out.push_str(cmd.get_version().unwrap_or_default()),
            Key::Author => out.push_str(cmd.get_author().unwrap_or_default()),
            Key::AuthorWithNewline => with_suffix(out, cmd.get_author(), "\n"),
            Key::AuthorSection => with_suffix(out, cmd.get_author(), "\n\n"),
            Key::About => self.about(out, user, ""),
            Key::AboutWithNewline => self.about(out, user, "\n"),
            Key::AboutSection => self.about(out, user, "\n\n"),
            Key::UsageHeading => push_styled(out, self.styles.get_usage(), "Usage:"),
            Key::Usage => usage::write_usage_body(out, cmd, self.plain),
            Key::AllArgs => self.write_all_sections(out),
            Key::Options => self.write_sections_where(out, |arg| !arg.is_positional()),
            Key::Positionals => self.write_sections_where(out, Arg::is_positional),
            Key::Subcommands => self.write_subcommand_section(out),
            Key::Tab => out.push_str("    "),
            Key::BeforeHelp => {
                let text = if self.long { cmd.get_before_long_help().or(cmd.get_before_help()) } else { cmd.get_before_help() };
                if let Some(text) = text {
                    self.user_text(out, user, text);
                    out.push_str("\n\n");
                }
            }
            Key::AfterHelp => {
                let text = if self.long { cmd.get_after_long_help().or(cmd.get_after_help()) } else { cmd.get_after_help() };
                if let Some(text) = text {
                    out.push_str("\n\n");
                    self.user_text(out, user, text);
                }
            }
        }
    }

    /// The about text and `suffix`, when there is an about text.
    fn about(&self, out: &mut String, user: &mut UserTexts, suffix: &str) {
        let cmd = self.cmd;
        let about = if self.long { cmd.get_long_about().or(cmd.get_about()) } else { cmd.get_about() };
        if let Some(text) = about {
            self.user_text(out, user, text);
            out.push_str(suffix);
        }
    }

    /// The user's text wrapped; its range goes to `user`, so that tidying
    /// leaves its blank lines alone.
    fn user_text(&self, out: &mut String, user: &mut UserTexts, text: &StyledStr) {
        let start = out.len();
        wrap_into(out, text.as_raw(), 0, self.width);
        user.push(start..out.len());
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
            && arg.each_possible_value().is_some_and(|mut values| values.any(|pv| pv.get_help().is_some() && !pv.is_hide_set())))
}

#[cfg(test)]
mod tests {
    use super::{has_blank_runs, tidy_blank_lines};

    #[test]
    fn text_without_blank_runs_only_needs_its_end_trimmed() {
        let cases = [
            ("about\n\nUsage: x\n\nOptions:\n  -h", false),
            ("one line", false),
            ("ends with blanks  \n\n", false),
            ("a\nb\nc\n", false),
            ("\nleading newline", true),
            ("three\n\n\nnewlines", true),
            ("run at the end\n\n\n", true),
            ("", false),
        ];
        for (text, runs) in cases {
            assert_eq!(has_blank_runs(text), runs, "{text:?}");
            if !runs {
                assert_eq!(format!("{}\n", text.trim_end()), tidy_blank_lines(text, &[]), "{text:?}");
            }
        }
    }
}
