//! The usage line: `Usage: prog [OPTIONS] --name <NAME> <FILE> [COMMAND]`.

use crate::builder::{Arg, ArgAction, Command};
use crate::output::arg_display;
use crate::output::styled::StyledStr;

/// Where continuation lines of the usage start: under the program name.
const CONTINUATION: &str = "       ";

/// `Usage:` and the usage of `cmd`.
pub(crate) fn render_usage(cmd: &Command) -> StyledStr {
    let mut out = StyledStr::new();
    out.push_styled(cmd.get_styles().get_usage(), "Usage:");
    out.push_str(" ");
    out.push_styled_str(&usage_body(cmd));
    out
}

/// The usage of `cmd` without the heading; several lines when the
/// subcommands are an alternative to the arguments.
pub(crate) fn usage_body(cmd: &Command) -> StyledStr {
    if let Some(custom) = cmd.get_override_usage() {
        let text = custom.as_raw().replace('\n', &format!("\n{CONTINUATION}"));
        return StyledStr::from_raw(text);
    }
    let mut out = StyledStr::new();
    let has_subcommands = cmd.get_subcommands().any(|sub| !sub.is_hide_set());
    let alternative = has_subcommands
        && (cmd.is_subcommand_negates_reqs_set() || cmd.is_args_conflicts_with_subcommands_set());
    push_line(cmd, &mut out, !alternative);
    if alternative {
        out.push_str("\n");
        out.push_str(CONTINUATION);
        out.push_styled(cmd.get_styles().get_literal(), cmd.get_usage_name());
        out.push_str(" ");
        out.push_styled(cmd.get_styles().get_placeholder(), &subcommand_placeholder(cmd, true));
    }
    if cmd.is_flatten_help_set() {
        for sub in cmd.get_subcommands().filter(|sub| !sub.is_hide_set()) {
            out.push_str("\n");
            out.push_str(CONTINUATION);
            out.push_styled_str(&usage_body(sub));
        }
    }
    out
}

fn push_line(cmd: &Command, out: &mut StyledStr, with_subcommand: bool) {
    let styles = cmd.get_styles();
    let placeholder = |text: &str| {
        let mut part = StyledStr::new();
        part.push_styled(styles.get_placeholder(), text);
        part
    };
    out.push_styled(styles.get_literal(), cmd.get_usage_name());
    let mut parts: Vec<StyledStr> = Vec::new();
    let visible = |arg: &&Arg| !arg.is_hide_set();
    let options: Vec<&Arg> = cmd.get_opts().filter(visible).collect();
    if options.iter().any(|arg| !arg.is_required_set() && !is_help_or_version(arg)) {
        parts.push(placeholder("[OPTIONS]"));
    }
    parts.extend(options.iter().filter(|arg| arg.is_required_set()).map(|arg| arg_display::styled_label(arg, styles)));
    for group in cmd.get_groups().filter(|group| group.is_required_set()) {
        let members: Vec<StyledStr> = group
            .get_args()
            .filter_map(|id| cmd.find_arg(id))
            .filter(visible)
            .map(|arg| arg_display::styled_label(arg, styles))
            .collect();
        if !members.is_empty() {
            let mut part = StyledStr::from_raw("<".to_owned());
            for (nth, member) in members.iter().enumerate() {
                if nth > 0 {
                    part.push_str("|");
                }
                part.push_styled_str(member);
            }
            part.push_str(">");
            parts.push(part);
        }
    }
    for arg in cmd.ordered_positionals().into_iter().filter(visible) {
        let shown = arg_display::positional_usage(arg, arg.is_required_set() || arg.is_last_set());
        if !arg.is_last_set() {
            parts.push(placeholder(&shown));
            continue;
        }
        let mut part = StyledStr::new();
        let optional = !arg.is_required_set();
        part.push_str(if optional { "[" } else { "" });
        part.push_styled(styles.get_literal(), "--");
        part.push_str(" ");
        part.push_styled(styles.get_placeholder(), &shown);
        part.push_str(if optional { "]" } else { "" });
        parts.push(part);
    }
    let has_subcommands = cmd.get_subcommands().any(|sub| !sub.is_hide_set());
    if with_subcommand && has_subcommands {
        parts.push(placeholder(&subcommand_placeholder(cmd, cmd.is_subcommand_required_set())));
    }
    for part in parts {
        out.push_str(" ");
        out.push_styled_str(&part);
    }
}

/// The automatic flags and the user's own help and version flags, which
/// alone do not make `[OPTIONS]` worth showing.
fn is_help_or_version(arg: &Arg) -> bool {
    matches!(arg.get_action(), ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong | ArgAction::Version)
}

fn subcommand_placeholder(cmd: &Command, required: bool) -> String {
    let name = cmd.get_subcommand_value_name().unwrap_or("COMMAND");
    if required {
        format!("<{name}>")
    } else {
        format!("[{name}]")
    }
}
