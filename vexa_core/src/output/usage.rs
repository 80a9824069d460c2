//! The usage line: `Usage: prog [OPTIONS] --name <NAME> <FILE> [COMMAND]`.

use crate::model::{Arg, ArgAction, Command};
use crate::text::Styles;
use crate::output::arg_display;
use crate::text::paint::{push_styled, styled_with, PLAIN};
use crate::text::styled::StyledStr;

/// Where continuation lines of the usage start: under the program name.
const CONTINUATION: &str = "       ";

/// `Usage:` and the usage of `cmd`.
pub(crate) fn render_usage(cmd: &Command) -> StyledStr {
    let mut out = String::new();
    push_styled(&mut out, cmd.get_styles().get_usage(), "Usage:");
    out.push(' ');
    write_usage_body(&mut out, cmd, false);
    StyledStr::from_raw(out)
}

/// The usage of `cmd` without the heading; several lines when the
/// subcommands are an alternative to the arguments.
#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) fn usage_body(cmd: &Command) -> StyledStr {
    let mut out = String::new();
    write_usage_body(&mut out, cmd, false);
    StyledStr::from_raw(out)
}

/// Appends [`usage_body`] to `out`; without styles when `plain`.
pub(crate) fn write_usage_body(out: &mut String, cmd: &Command, plain: bool) {
    if let Some(custom) = cmd.get_override_usage() {
        // As written: the author indents the lines after the first.
        out.push_str(custom.as_raw());
        return;
    }
    let styles = if plain { &PLAIN } else { cmd.get_styles() };
    if cmd.is_multicall_set() {
        write_applets(out, cmd, styles);
        return;
    }
    let has_subcommands = cmd.get_subcommands().any(|sub| !sub.is_hide_set());
    let alternative = has_subcommands
        && (cmd.is_subcommand_negates_reqs_set() || cmd.is_args_conflicts_with_subcommands_set());
    write_line(out, cmd, styles, !alternative && has_subcommands);
    if alternative {
        out.push('\n');
        out.push_str(CONTINUATION);
        push_styled(out, styles.get_literal(), cmd.get_usage_name());
        out.push(' ');
        write_subcommand_placeholder(out, cmd, styles, true);
    }
    if cmd.is_flatten_help_set() {
        for sub in cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
            out.push('\n');
            out.push_str(CONTINUATION);
            write_usage_body(out, sub, plain);
        }
    }
}

/// A multicall program is called by the name of one of its applets (its
/// subcommands): their usage, one a line.
fn write_applets(out: &mut String, cmd: &Command, styles: &Styles) {
    let applets: Vec<&Command> =
        cmd.get_subcommands().filter(|sub| !sub.is_hide_set() && !sub.flags.is_help_subcommand).collect();
    if applets.is_empty() {
        return write_line(out, cmd, styles, false);
    }
    for (nth, applet) in applets.into_iter().enumerate() {
        if nth > 0 {
            out.push('\n');
            out.push_str(CONTINUATION);
        }
        let has_subcommands = applet.get_subcommands().any(|sub| !sub.is_hide_set());
        write_line(out, applet, styles, has_subcommands);
    }
}

fn write_line(out: &mut String, cmd: &Command, styles: &Styles, with_subcommand: bool) {
    push_styled(out, styles.get_literal(), cmd.get_usage_name());
    let visible = |arg: &&Arg| !arg.is_hide_set();
    if cmd.get_opts().filter(visible).any(|arg| !arg.is_required_set() && !is_help_or_version(arg)) {
        out.push(' ');
        push_styled(out, styles.get_placeholder(), "[OPTIONS]");
    }
    for arg in cmd.get_opts().filter(visible).filter(|arg| arg.is_required_set()) {
        out.push(' ');
        arg_display::write_styled_label(out, arg, styles);
    }
    for group in cmd.get_groups().filter(|group| group.is_required_set()) {
        out.push(' ');
        let written = arg_display::write_group(out, cmd, group, 0, &mut |out, member| {
            if member.is_hide_set() {
                return false;
            }
            arg_display::write_styled_label(out, member, styles);
            true
        });
        if !written {
            out.pop();
        }
    }
    for arg in cmd.ordered_positionals().into_iter().filter(visible) {
        let required = arg.is_required_set() || arg.is_last_set();
        out.push(' ');
        if !arg.is_last_set() {
            styled_with(out, styles.get_placeholder(), |out| arg_display::write_positional_usage(out, arg, required));
            continue;
        }
        let optional = !arg.is_required_set();
        out.push_str(if optional { "[" } else { "" });
        push_styled(out, styles.get_literal(), "--");
        out.push(' ');
        styled_with(out, styles.get_placeholder(), |out| arg_display::write_positional_usage(out, arg, required));
        out.push_str(if optional { "]" } else { "" });
    }
    if with_subcommand {
        out.push(' ');
        write_subcommand_placeholder(out, cmd, styles, cmd.is_subcommand_required_set());
    }
}

/// The automatic flags and the user's own help and version flags, which
/// alone do not make `[OPTIONS]` worth showing.
fn is_help_or_version(arg: &Arg) -> bool {
    matches!(arg.get_action(), ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong | ArgAction::Version)
}

/// `<COMMAND>` or `[COMMAND]`, in the placeholder style.
fn write_subcommand_placeholder(out: &mut String, cmd: &Command, styles: &Styles, required: bool) {
    let name = cmd.get_subcommand_value_name().unwrap_or("COMMAND");
    styled_with(out, styles.get_placeholder(), |out| {
        out.push(if required { '<' } else { '[' });
        out.push_str(name);
        out.push(if required { '>' } else { ']' });
    });
}
