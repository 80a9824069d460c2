//! The sections of a man page: NAME, SYNOPSIS, DESCRIPTION, the argument
//! sections of `--help`, SUBCOMMANDS, VERSION and AUTHORS.

use std::fmt::Write as _;

use super::roff::{argument, bold, escape, italic, paragraphs};
use super::{page_name, SECTION};
use crate::builder::{Arg, Command};
use crate::reference::{self, ArgFacts};

/// The page of `cmd`, a command of `root`'s tree. With `linked`, the
/// subcommands are listed by their own pages; without, each is described
/// in a subsection.
pub(crate) fn render(cmd: &Command, root: &Command, linked: bool) -> String {
    let mut out = String::new();
    let name = page_name(cmd);
    let source = match root.get_version() {
        Some(version) => format!("{} {version}", root.get_name()),
        None => root.get_name().to_owned(),
    };
    let _ = writeln!(out, ".TH {} {SECTION} \"\" {}", argument(&name.to_uppercase()), argument(&source));
    out.push_str(".SH NAME\n");
    match reference::about(cmd) {
        Some(about) => {
            let _ = writeln!(out, "{} \\- {}", escape(&name), escape(&one_line(&about)));
        }
        None => {
            let _ = writeln!(out, "{}", escape(&name));
        }
    }
    out.push_str(".SH SYNOPSIS\n");
    out.push_str(&synopsis(cmd));
    if let Some(description) = reference::long_about(cmd) {
        out.push_str(".SH DESCRIPTION\n");
        out.push_str(&paragraphs(&description, ".PP"));
    }
    for section in reference::sections(cmd) {
        let _ = writeln!(out, ".SH {}", argument(&section.heading.to_uppercase()));
        section.args.iter().for_each(|arg| out.push_str(&entry(arg)));
    }
    let subs = reference::subcommands(cmd);
    if !subs.is_empty() {
        out.push_str(".SH SUBCOMMANDS\n");
        for sub in subs {
            out.push_str(&if linked { linked_subcommand(sub) } else { described_subcommand(sub) });
        }
    }
    if let Some(version) = cmd.get_version().or(root.get_version()) {
        let _ = write!(out, ".SH VERSION\n{}\n", escape(&format!("v{version}")));
    }
    if let Some(author) = cmd.get_author().or(root.get_author()) {
        let _ = write!(out, ".SH AUTHORS\n{}", paragraphs(author, ".br"));
    }
    out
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
    let about = reference::about(sub).map(|about| format!("{}\n", escape(&one_line(&about)))).unwrap_or_default();
    format!(".TP\n{name}\n{about}")
}

/// A subsection for a subcommand and, after it, each of its own subcommands.
fn described_subcommand(sub: &Command) -> String {
    let mut out = format!(".SS {}\n", argument(reference::path(sub)));
    if let Some(description) = reference::long_about(sub) {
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
    for inner in subs {
        out.push_str(&described_subcommand(inner));
    }
    out
}

fn one_line(text: &str) -> String {
    text.split_whitespace().collect::<Vec<_>>().join(" ")
}
