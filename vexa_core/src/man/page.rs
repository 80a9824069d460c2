//! The sections of a man page: the title line, NAME, SYNOPSIS,
//! DESCRIPTION, the argument sections of `--help`, SUBCOMMANDS, EXTRA (the
//! text after the help), VERSION and AUTHORS.

use std::fmt::Write as _;

use super::roff::{argument, bold, escape, italic, paragraphs};
use super::{page_name, SECTION};
use crate::model::{Arg, Command};
use crate::reference::{self, ArgFacts};

/// What the `.TH` line of a page says.
#[derive(Clone, Debug)]
pub(crate) struct Heading {
    pub(crate) title: String,
    pub(crate) section: String,
    pub(crate) date: String,
    pub(crate) source: String,
    pub(crate) manual: String,
}

impl Heading {
    /// The heading of `cmd`'s page in the tree of `root`: its page name in
    /// capitals, user commands, today (or `SOURCE_DATE_EPOCH`), the
    /// program and its version.
    pub(crate) fn of(cmd: &Command, root: &Command) -> Heading {
        let source = match root.get_version() {
            Some(version) => format!("{} {version}", root.get_name()),
            None => root.get_name().to_owned(),
        };
        Heading {
            title: page_name(cmd).to_uppercase(),
            section: SECTION.to_owned(),
            date: super::date::today(),
            source,
            manual: String::new(),
        }
    }
}

/// The page of `cmd`, a command of `root`'s tree. With `linked`, the
/// subcommands are listed by their own pages; without, each is described
/// in a subsection. The sections are written by the functions below, in
/// this order.
pub(crate) fn render(cmd: &Command, root: &Command, linked: bool, heading: &Heading) -> String {
    let mut out = String::new();
    title(&mut out, heading);
    name_section(&mut out, cmd);
    synopsis_section(&mut out, cmd);
    description_section(&mut out, cmd);
    options_section(&mut out, cmd);
    subcommands_section(&mut out, cmd, linked);
    extra_section(&mut out, cmd);
    version_section(&mut out, cmd, root);
    authors_section(&mut out, cmd, root);
    out
}

pub(crate) fn title(out: &mut String, heading: &Heading) {
    let mut fields: Vec<String> =
        [&heading.title, &heading.section, &heading.date, &heading.source, &heading.manual].into_iter().map(|field| argument(field)).collect();
    // A date's hyphens stay plain, so that mandoc reads the date as one.
    fields[2] = fields[2].replace("\\-", "-");
    let _ = writeln!(out, ".TH {}", fields.join(" ").trim_end_matches(" \"\""));
}

pub(crate) fn name_section(out: &mut String, cmd: &Command) {
    let name = page_name(cmd);
    out.push_str(".SH NAME\n");
    match reference::about(cmd) {
        Some(about) => {
            let _ = writeln!(out, "{} \\- {}", escape(&name), escape(&one_line(&about)));
        }
        None => {
            let _ = writeln!(out, "{}", escape(&name));
        }
    }
}

pub(crate) fn synopsis_section(out: &mut String, cmd: &Command) {
    out.push_str(".SH SYNOPSIS\n");
    out.push_str(&synopsis(cmd));
}

/// The text before the help, then the long description.
pub(crate) fn description_section(out: &mut String, cmd: &Command) {
    if let Some(text) = description(cmd) {
        out.push_str(".SH DESCRIPTION\n");
        out.push_str(&paragraphs(&text, ".PP"));
    }
}

/// The text before the help and the long description, as paragraphs.
fn description(cmd: &Command) -> Option<String> {
    let texts: Vec<String> = [reference::before_help(cmd), reference::long_about(cmd)].into_iter().flatten().collect();
    (!texts.is_empty()).then(|| texts.join("\n\n"))
}

/// The argument sections of `--help`, each under its heading.
pub(crate) fn options_section(out: &mut String, cmd: &Command) {
    for section in reference::sections(cmd) {
        let _ = writeln!(out, ".SH {}", argument(&section.heading.to_uppercase()));
        section.args.iter().for_each(|arg| out.push_str(&entry(arg)));
    }
}

pub(crate) fn subcommands_section(out: &mut String, cmd: &Command, linked: bool) {
    let subs = reference::subcommands(cmd);
    if !subs.is_empty() {
        out.push_str(".SH SUBCOMMANDS\n");
        for sub in subs {
            out.push_str(&if linked { linked_subcommand(sub) } else { described_subcommand(sub) });
        }
    }
}

/// The text `--help` shows after everything else.
pub(crate) fn extra_section(out: &mut String, cmd: &Command) {
    if let Some(after) = reference::after_help(cmd) {
        out.push_str(".SH EXTRA\n");
        out.push_str(&paragraphs(&after, ".PP"));
    }
}

pub(crate) fn version_section(out: &mut String, cmd: &Command, root: &Command) {
    if let Some(version) = cmd.get_version().or(root.get_version()) {
        let _ = write!(out, ".SH VERSION\n{}\n", escape(&format!("v{version}")));
    }
}

pub(crate) fn authors_section(out: &mut String, cmd: &Command, root: &Command) {
    if let Some(author) = cmd.get_author().or(root.get_author()) {
        let _ = write!(out, ".SH AUTHORS\n{}", paragraphs(author, ".br"));
    }
}

/// The usage lines, the command's names in bold, a break between lines.
fn synopsis(cmd: &Command) -> String {
    let path = reference::path(cmd);
    let lines: Vec<String> = reference::usage_lines(cmd)
        .iter()
        .map(|line| match line.strip_prefix(path) {
            Some(rest) => format!("{}{}", bold(path), escape(rest)),
            None => escape(line),
        })
        .collect();
    format!("{}\n", lines.join("\n.br\n"))
}

/// An argument as a tagged paragraph: its names, then its help and facts.
fn entry(arg: &Arg) -> String {
    let facts = ArgFacts::of(arg);
    let mut tag = facts.flags.iter().map(|flag| bold(flag)).collect::<Vec<_>>().join(", ");
    match facts.placeholder.strip_prefix(' ') {
        Some(placeholder) => {
            let _ = write!(tag, " {}", italic(placeholder));
        }
        None if !facts.placeholder.is_empty() => tag.push_str(&italic(&facts.placeholder)),
        None => {}
    }
    let mut out = format!(".TP\n{tag}\n");
    if let Some(help) = &facts.help {
        out.push_str(&paragraphs(help, ".sp"));
    }
    let mut extras = Vec::new();
    if !facts.defaults.is_empty() {
        extras.push(format!("[default: {}]", facts.defaults.join(", ")));
    }
    if let Some(env) = &facts.env {
        extras.push(format!("[env: {env}]"));
    }
    if !facts.aliases.is_empty() {
        extras.push(format!("[aliases: {}]", facts.aliases.join(", ")));
    }
    let with_help = facts.possible_values.iter().any(|(_, help)| !help.is_empty());
    if !facts.possible_values.is_empty() && !with_help {
        let names: Vec<&str> = facts.possible_values.iter().map(|(name, _)| name.as_str()).collect();
        extras.push(format!("[possible values: {}]", names.join(", ")));
    }
    for extra in extras {
        let _ = write!(out, ".br\n{}\n", escape(&extra));
    }
    if with_help {
        out.push_str(".br\n\\fIPossible values:\\fR\n.RS\n.PD 0\n");
        for (name, help) in &facts.possible_values {
            let text = if help.is_empty() { bold(name) } else { format!("{}: {}", bold(name), escape(&one_line(help))) };
            let _ = write!(out, ".IP \\(bu 2\n{text}\n");
        }
        out.push_str(".PD\n.RE\n");
    }
    out
}

/// A subcommand by the name of its page, as in `prog-sub(1)`, and its about.
fn linked_subcommand(sub: &Command) -> String {
    let name = if sub.flags.is_help_subcommand { bold(sub.get_name()) } else { format!("{}({SECTION})", bold(&page_name(sub))) };
    let (flags, aliases) = reference::subcommand_names(sub);
    let tag: Vec<String> = std::iter::once(name).chain(flags.iter().map(|flag| bold(flag))).collect();
    let about = reference::about(sub).map(|about| format!("{}\n", escape(&one_line(&about)))).unwrap_or_default();
    format!(".TP\n{}\n{about}{}", tag.join(", "), aliases_note(&aliases))
}

/// A subsection for a subcommand and, after it, each of its own subcommands.
fn described_subcommand(sub: &Command) -> String {
    let mut out = format!(".SS {}\n", argument(reference::path(sub)));
    let (flags, aliases) = reference::subcommand_names(sub);
    if !flags.is_empty() || !aliases.is_empty() {
        let names: Vec<String> = std::iter::once(sub.get_name()).chain(flags.iter().map(String::as_str)).map(bold).collect();
        let _ = writeln!(out, "{}", names.join(", "));
        out.push_str(&aliases_note(&aliases));
        out.push_str(".PP\n");
    }
    if let Some(description) = description(sub) {
        out.push_str(&paragraphs(&description, ".PP"));
        out.push_str(".PP\n");
    }
    out.push_str(&synopsis(sub));
    for section in reference::sections(sub) {
        let _ = write!(out, ".PP\n{}\n", italic(&format!("{}:", section.heading)));
        section.args.iter().for_each(|arg| out.push_str(&entry(arg)));
    }
    let subs = reference::subcommands(sub);
    if !subs.is_empty() {
        let names: Vec<String> = subs.iter().map(|sub| bold(sub.get_name())).collect();
        let _ = write!(out, ".PP\n{} {}\n", italic("Subcommands:"), names.join(", "));
    }
    if let Some(after) = reference::after_help(sub) {
        out.push_str(".PP\n");
        out.push_str(&paragraphs(&after, ".PP"));
    }
    for inner in subs {
        out.push_str(&described_subcommand(inner));
    }
    out
}

/// `[aliases: …]` on a line of its own, or nothing.
fn aliases_note(aliases: &[String]) -> String {
    if aliases.is_empty() {
        String::new()
    } else {
        format!(".br\n{}\n", escape(&format!("[aliases: {}]", aliases.join(", "))))
    }
}

fn one_line(text: &str) -> String {
    text.split_whitespace().collect::<Vec<_>>().join(" ")
}
