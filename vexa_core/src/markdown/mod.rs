//! A Markdown reference of a whole command tree: one section for the
//! program and one for each subcommand, each with an anchor, saying what
//! `--help` says.
//!
//! ```
//! use vexa::{Arg, Command};
//!
//! let mut cmd = Command::new("prog").subcommand(Command::new("run").about("Runs").arg(Arg::new("task")));
//! let reference = vexa::markdown::render(&mut cmd);
//! assert!(reference.contains("<a id=\"prog-run\"></a>\n\n## `prog run`"));
//! assert!(reference.contains("* [`run`](#prog-run) — Runs"));
//! ```

mod text;

use std::fmt::Write as _;
use std::io::{self, Write};

use crate::model::{Arg, Command};
use crate::reference::{self, ArgFacts};
use text::{anchor, code, escape};

/// The reference of `cmd` and its subcommands. The command is built first,
/// as when it parses.
pub fn render(cmd: &mut Command) -> String {
    cmd.build();
    let commands = reference::command_tree(cmd);
    let mut out = format!("# Command-line reference of {}\n\n", code(reference::path(cmd)));
    if let Some(version) = cmd.get_version() {
        let _ = writeln!(out, "**Version:** {}\n", escape(version));
    }
    if let Some(author) = cmd.get_author() {
        let _ = writeln!(out, "**Authors:** {}\n", escape(author));
    }
    out.push_str("**Commands:**\n\n");
    for command in &commands {
        let path = reference::path(command);
        let _ = writeln!(out, "* [{}](#{})", code(path), anchor(path));
    }
    for command in commands {
        out.push('\n');
        out.push_str(&section(command));
    }
    out
}

/// Writes the reference of `cmd` (as [`render`] makes it) to `out`.
pub fn generate(cmd: &mut Command, out: &mut dyn Write) -> io::Result<()> {
    out.write_all(render(cmd).as_bytes())
}

/// A command's section: its description, usage, arguments and subcommands.
fn section(cmd: &Command) -> String {
    let path = reference::path(cmd);
    let mut out = format!("<a id=\"{}\"></a>\n\n## {}\n\n", anchor(path), code(path));
    for text in [reference::before_help(cmd), reference::long_about(cmd)].into_iter().flatten() {
        let _ = writeln!(out, "{}\n", paragraphs(&text, ""));
    }
    let usage: Vec<String> = reference::usage_lines(cmd).iter().map(|line| code(line)).collect();
    let _ = writeln!(out, "**Usage:** {}\n", usage.join("<br>"));
    let subs = reference::subcommands(cmd);
    if !subs.is_empty() {
        let heading = cmd.get_subcommand_help_heading().unwrap_or("Commands");
        let _ = writeln!(out, "**{}:**\n", escape(heading));
        for sub in subs {
            out.push_str(&subcommand_item(sub));
        }
        out.push('\n');
    }
    for section in reference::sections(cmd) {
        let _ = writeln!(out, "**{}:**\n", escape(&section.heading));
        section.args.iter().for_each(|arg| out.push_str(&arg_item(arg)));
        out.push('\n');
    }
    if let Some(after) = reference::after_help(cmd) {
        let _ = writeln!(out, "{}\n", paragraphs(&after, ""));
    }
    out
}

fn subcommand_item(sub: &Command) -> String {
    let path = reference::path(sub);
    let mut item = format!("* [{}](#{})", code(sub.get_name()), anchor(path));
    let (flags, aliases) = reference::subcommand_names(sub);
    flags.iter().for_each(|flag| {
        let _ = write!(item, ", {}", code(flag));
    });
    if let Some(about) = reference::about(sub) {
        let _ = write!(item, " — {}", escape(&one_line(&about)));
    }
    let aliases: Vec<String> = aliases.iter().map(|alias| code(alias)).collect();
    if !aliases.is_empty() {
        let _ = write!(item, " (aliases: {})", aliases.join(", "));
    }
    item.push('\n');
    item
}

/// An argument as a list item: its names and placeholder, its help, then
/// its default, environment variable, aliases and possible values.
fn arg_item(arg: &Arg) -> String {
    let facts = ArgFacts::of(arg);
    let mut names: Vec<String> = facts.flags.iter().map(|flag| code(flag)).collect();
    match (names.pop(), facts.placeholder.is_empty()) {
        (Some(last), true) => names.push(last),
        (Some(_), false) => names.push(code(&format!("{}{}", facts.flags.last().map_or("", String::as_str), facts.placeholder))),
        (None, _) => names.push(code(&facts.placeholder)),
    }
    let mut item = format!("* {}", names.join(", "));
    if let Some(help) = &facts.help {
        let _ = write!(item, " — {}", paragraphs(help, "  "));
    }
    item.push('\n');
    let mut facts_lines = Vec::new();
    if !facts.defaults.is_empty() {
        let defaults: Vec<String> = facts.defaults.iter().map(|value| code(value)).collect();
        facts_lines.push(format!("Default: {}", defaults.join(", ")));
    }
    if let Some(env) = &facts.env {
        facts_lines.push(format!("Environment variable: {}", code(env)));
    }
    if !facts.aliases.is_empty() {
        let aliases: Vec<String> = facts.aliases.iter().map(|alias| code(alias)).collect();
        facts_lines.push(format!("Aliases: {}", aliases.join(", ")));
    }
    for line in facts_lines {
        let _ = write!(item, "\n  {line}\n");
    }
    if !facts.possible_values.is_empty() {
        item.push_str("\n  Possible values:\n");
        for (name, help) in &facts.possible_values {
            let help = if help.is_empty() { String::new() } else { format!(": {}", escape(&one_line(help))) };
            let _ = writeln!(item, "  - {}{help}", code(name));
        }
    }
    item
}

/// Escaped paragraphs, each line after the first indented by `indent` so
/// that they stay inside a list item, and a line followed by another of
/// the same paragraph ending in a hard break (Markdown would run them
/// together).
fn paragraphs(text: &str, indent: &str) -> String {
    let escaped = escape(text.trim_matches('\n'));
    let lines: Vec<&str> = escaped.lines().collect();
    let mut out = String::new();
    for (at, line) in lines.iter().enumerate() {
        if line.trim().is_empty() {
            out.push('\n');
            continue;
        }
        out.push_str(indent);
        out.push_str(line);
        let next_in_paragraph = lines.get(at + 1).is_some_and(|next| !next.trim().is_empty());
        out.push_str(if next_in_paragraph { "\\\n" } else { "\n" });
    }
    out.trim().to_owned()
}

fn one_line(text: &str) -> String {
    text.split_whitespace().collect::<Vec<_>>().join(" ")
}
