//! What the reference documents (man pages, Markdown) say about a command:
//! the facts of its `--help`, as plain text, for a renderer to mark up.

use crate::model::{Arg, Command};
use crate::sort::in_listing_order;
use crate::output::{arg_display, help, usage};

/// A built command and every visible subcommand below it, parents first.
pub(crate) fn command_tree(cmd: &Command) -> Vec<&Command> {
    let mut out = vec![cmd];
    for sub in subcommands(cmd) {
        out.extend(command_tree(sub));
    }
    out
}

/// The subcommands `--help` lists, in its order.
pub(crate) fn subcommands(cmd: &Command) -> Vec<&Command> {
    let subs: Vec<&Command> = cmd.get_subcommands().filter(|sub| !sub.is_hide_set()).collect();
    in_listing_order(subs, Command::listing_order, Command::get_name)
}

/// The names from the program down to `cmd`, as in `prog sub`.
pub(crate) fn path(cmd: &Command) -> &str {
    cmd.get_usage_name()
}

/// The usage lines, without `Usage:`.
pub(crate) fn usage_lines(cmd: &Command) -> Vec<String> {
    usage::usage_body(cmd).to_plain().lines().map(|line| line.trim().to_owned()).collect()
}

/// The long description, else the short one.
pub(crate) fn long_about(cmd: &Command) -> Option<String> {
    cmd.get_long_about().or(cmd.get_about()).map(|text| text.to_plain())
}

/// The short description, else the first paragraph of the long one.
pub(crate) fn about(cmd: &Command) -> Option<String> {
    match cmd.get_about() {
        Some(about) => Some(about.to_plain()),
        None => long_about(cmd).map(|text| text.split("\n\n").next().unwrap_or_default().to_owned()),
    }
}

/// The text long help shows before everything else.
pub(crate) fn before_help(cmd: &Command) -> Option<String> {
    cmd.get_before_long_help().or(cmd.get_before_help()).map(|text| text.to_plain())
}

/// The text long help shows after everything else.
pub(crate) fn after_help(cmd: &Command) -> Option<String> {
    cmd.get_after_long_help().or(cmd.get_after_help()).map(|text| text.to_plain())
}

/// A subcommand's other names as its help row shows them: the flags that
/// select it (`-S`, `--sync`), and its visible aliases, those of its flags
/// included.
pub(crate) fn subcommand_names(sub: &Command) -> (Vec<String>, Vec<String>) {
    let flags = sub.get_short_flag().map(|short| format!("-{short}")).into_iter();
    let flags = flags.chain(sub.get_long_flag().map(|long| format!("--{long}"))).collect();
    let mut aliases: Vec<String> = sub.get_visible_aliases().map(str::to_owned).collect();
    aliases.extend(sub.get_visible_short_flag_aliases().map(|short| format!("-{short}")));
    aliases.extend(sub.get_visible_long_flag_aliases().map(|long| format!("--{long}")));
    (flags, aliases)
}

/// A heading of arguments and the arguments under it, as `--help` groups them.
pub(crate) struct Section<'a> {
    pub(crate) heading: String,
    pub(crate) args: Vec<&'a Arg>,
}

/// The sections of `--help`: Arguments, Options, then the custom headings
/// in the order they are first declared; arguments hidden from `--help` are
/// left out.
pub(crate) fn sections(cmd: &Command) -> Vec<Section<'_>> {
    let shown = |arg: &Arg| !arg.is_hide_set() && !arg.is_hide_long_help_set();
    help::by_heading(cmd, &shown, true)
        .into_iter()
        .map(|(heading, args)| Section { heading: heading.to_owned(), args })
        .collect()
}

/// What `--help` says about one argument.
pub(crate) struct ArgFacts {
    /// `-o`, `--output` (empty for a positional).
    pub(crate) flags: Vec<String>,
    /// ` <OUTPUT>`, `=<OUTPUT>`, or for a positional `<FILE>...`.
    pub(crate) placeholder: String,
    pub(crate) help: Option<String>,
    pub(crate) defaults: Vec<String>,
    pub(crate) env: Option<String>,
    /// Each with its help, which may be empty.
    pub(crate) possible_values: Vec<(String, String)>,
    /// `--other`, `-O`: the aliases shown in help.
    pub(crate) aliases: Vec<String>,
}

impl ArgFacts {
    pub(crate) fn of(arg: &Arg) -> ArgFacts {
        let takes_values = arg.get_action().takes_values();
        let flags = arg.get_short().map(|short| format!("-{short}")).into_iter();
        let flags = flags.chain(arg.get_long().map(|long| format!("--{long}"))).collect();
        let placeholder = if arg.is_positional() {
            arg_display::positional_usage(arg, arg.is_required_set())
        } else {
            arg_display::attached_placeholder(arg)
        };
        let defaults = if takes_values && !arg.is_hide_default_value_set() {
            arg.get_default_values().iter().map(|value| arg_display::shown_value(&value.to_string_lossy())).collect()
        } else {
            Vec::new()
        };
        let env = arg.get_env().filter(|_| !arg.is_hide_env_set()).map(|env| env.to_string_lossy().into_owned());
        let possible_values = if takes_values && !arg.is_hide_possible_values_set() {
            let visible = arg.get_possible_values().into_iter().filter(|pv| !pv.is_hide_set());
            visible.map(|pv| (pv.get_name().to_owned(), pv.get_help().map(|help| help.to_plain()).unwrap_or_default())).collect()
        } else {
            Vec::new()
        };
        let mut aliases: Vec<String> = arg.get_visible_aliases().iter().map(|alias| format!("--{alias}")).collect();
        aliases.extend(arg.get_visible_short_aliases().iter().map(|alias| format!("-{alias}")));
        ArgFacts {
            flags,
            placeholder,
            help: arg.get_long_help().or(arg.get_help()).map(|help| help.to_plain()),
            defaults,
            env,
            possible_values,
            aliases,
        }
    }
}
