//! How an argument is written in usage, help and errors: `-n, --name <NAME>`.

use crate::model::{Arg, ArgAction, ArgGroup, Command};
use crate::text::{Str, Styles};
use crate::text::paint::styled_with;

/// Appends the value placeholders of one occurrence, e.g. `<NAME>`,
/// `<NAME>...`, `[<NAME>]` or `<FROM> <TO>`.
fn write_value_placeholder(out: &mut String, arg: &Arg) {
    let range = arg.value_range();
    if range.max_values() == 0 {
        return;
    }
    let names = ShownNames::of(arg);
    let optional = range.min_values() == 0;
    if optional {
        out.push('[');
    }
    names.write_each(out);
    if names.more_than_named(arg) {
        out.push_str("...");
    }
    if optional {
        out.push(']');
    }
}

/// The value names set, or the id as written.
#[cfg(feature = "complete")]
pub(crate) fn value_names(arg: &Arg) -> Vec<String> {
    match arg.get_value_names() {
        Some(names) => names.iter().map(|name| name.as_str().to_owned()).collect(),
        None => vec![arg.get_id().as_str().to_owned()],
    }
}

/// Most times one name is written out for a fixed number of values; more
/// are shown as `<NAME>...`.
const MAX_REPEATED_NAMES: usize = 8;

/// The names written for one occurrence: a single name stands for each of
/// a fixed number of values, as in `<KEY> <KEY>`.
struct ShownNames<'a> {
    /// The value names set; none means the id as written (the derives set
    /// the name in capitals).
    given: Option<&'a [Str]>,
    id: &'a str,
    count: usize,
}

impl<'a> ShownNames<'a> {
    fn of(arg: &'a Arg) -> Self {
        let given = arg.get_value_names();
        let range = arg.value_range();
        let fixed = range.min_values() == range.max_values();
        let named = given.map_or(1, <[Str]>::len);
        let count = if named == 1 && fixed && (2..=MAX_REPEATED_NAMES).contains(&range.max_values()) {
            range.max_values()
        } else {
            named
        };
        ShownNames { given, id: arg.get_id().as_str(), count }
    }

    /// Appends the `nth` name.
    fn write(&self, out: &mut String, nth: usize) {
        match self.given {
            Some(names) => out.push_str(&names[nth.min(names.len() - 1)]),
            None => out.push_str(self.id),
        }
    }

    /// Appends `<A> <B>`.
    fn write_each(&self, out: &mut String) {
        for nth in 0..self.count {
            if nth > 0 {
                out.push(' ');
            }
            out.push('<');
            self.write(out, nth);
            out.push('>');
        }
    }

    /// Whether an occurrence takes more values than the names show, so the
    /// last is marked as repeated: `<NAME>...`, `<FIELD> <VALUE>...`.
    fn more_than_named(&self, arg: &Arg) -> bool {
        let range = arg.value_range();
        match self.count {
            0 | 1 => range.is_multiple(),
            shown => range.max_values() > shown,
        }
    }
}

/// [`write_positional_usage`] as a string.
#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) fn positional_usage(arg: &Arg, required: bool) -> String {
    let mut out = String::new();
    write_positional_usage(&mut out, arg, required);
    out
}

/// Appends a positional as usage shows it: `<NAME>`, `[NAME]`, `<NAME>...`.
pub(crate) fn write_positional_usage(out: &mut String, arg: &Arg, required: bool) {
    let names = ShownNames::of(arg);
    if names.count > 1 {
        out.push_str(if required { "" } else { "[" });
        names.write_each(out);
        out.push_str(if required { "" } else { "]" });
    } else {
        out.push(if required { '<' } else { '[' });
        names.write(out, 0);
        out.push(if required { '>' } else { ']' });
    }
    if names.more_than_named(arg) {
        out.push_str("...");
    }
}

/// The argument as errors name it: `--name <NAME>`, `-n`, `<FILE>`, and an
/// optional positional in brackets as usage shows it, `[FILE]...`.
pub(crate) fn label(arg: &Arg) -> String {
    let mut out = String::new();
    write_label(&mut out, arg);
    out
}

/// Appends a group as usage and errors show it, `<--a|--b>`: each member
/// that `write_arg` writes, a group among them the same way. Writes nothing,
/// and returns false, when no member is written. `depth` stops a cycle of
/// groups holding each other.
pub(crate) fn write_group(
    out: &mut String,
    cmd: &Command,
    group: &ArgGroup,
    depth: usize,
    write_arg: &mut dyn FnMut(&mut String, &Arg) -> bool,
) -> bool {
    let start = out.len();
    out.push('<');
    let mut any = false;
    for member in group.get_args() {
        let mark = out.len();
        if any {
            out.push('|');
        }
        let written = match (cmd.find_arg(member), cmd.find_group(member)) {
            (Some(arg), _) => write_arg(out, arg),
            (None, Some(inner)) if depth < cmd.get_groups().count() => {
                write_group(out, cmd, inner, depth + 1, write_arg)
            }
            _ => false,
        };
        if written {
            any = true;
        } else {
            out.truncate(mark);
        }
    }
    if any {
        out.push('>');
    } else {
        out.truncate(start);
    }
    any
}

fn write_label(out: &mut String, arg: &Arg) {
    if arg.is_positional() {
        write_positional_usage(out, arg, arg.is_required_set());
    } else {
        write_flag_name(out, arg);
        write_attached_placeholder(out, arg);
    }
}

/// The name an option is called by: its long name, else its short one.
fn write_flag_name(out: &mut String, arg: &Arg) {
    match (arg.get_long(), arg.get_short()) {
        (Some(long), _) => {
            out.push_str("--");
            out.push_str(long);
        }
        (None, Some(short)) => {
            out.push('-');
            out.push(short);
        }
        (None, None) => {}
    }
}

/// The placeholder as written after the option's name: ` <NAME>`, or with
/// `require_equals` `=<NAME>`, and `[=<NAME>]` when the value may be left out.
#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) fn attached_placeholder(arg: &Arg) -> String {
    let mut out = String::new();
    write_attached_placeholder(&mut out, arg);
    out
}

/// Appends the placeholder as written after the option's name: ` <NAME>`,
/// or with `require_equals` `=<NAME>`, and `[=<NAME>]` when the value may be left out.
fn write_attached_placeholder(out: &mut String, arg: &Arg) {
    let start = out.len();
    write_value_placeholder(out, arg);
    if out.len() == start {
        return;
    }
    if !arg.is_require_equals_set() {
        out.insert(start, ' ');
    } else if arg.value_range().min_values() == 0 && out[start..].starts_with('[') && out.ends_with(']') {
        // `[<NAME>]` becomes `[=<NAME>]`.
        out.insert(start + 1, '=');
    } else {
        out.insert(start, '=');
    }
}

/// The argument as the help list shows it: `-n, --name <NAME>`, with long-only
/// options indented to line up with the short ones.
pub(crate) fn write_help_spec(out: &mut String, arg: &Arg, styles: &Styles) {
    if arg.is_positional() {
        styled_with(out, styles.get_literal(), |out| write_positional_usage(out, arg, arg.is_required_set()));
        return;
    }
    match arg.get_short() {
        Some(short) => {
            styled_with(out, styles.get_literal(), |out| {
                out.push('-');
                out.push(short);
            });
            if arg.get_long().is_some() {
                out.push_str(", ");
            }
        }
        None => out.push_str("    "),
    }
    if let Some(long) = arg.get_long() {
        styled_with(out, styles.get_literal(), |out| {
            out.push_str("--");
            out.push_str(long);
        });
    }
    // A counted flag is meant to be repeated.
    if *arg.get_action() == ArgAction::Count {
        out.push_str("...");
    }
    write_styled_placeholder(out, arg, styles);
}

/// The value placeholder after an option's name, in the placeholder style
/// (the separating blank unstyled).
fn write_styled_placeholder(out: &mut String, arg: &Arg, styles: &Styles) {
    let style = styles.get_placeholder();
    if arg.value_range().max_values() > 0 && !arg.is_require_equals_set() {
        out.push(' ');
        styled_with(out, style, |out| write_value_placeholder(out, arg));
    } else {
        styled_with(out, style, |out| write_attached_placeholder(out, arg));
    }
}

/// [`label`] styled as usage shows it: names as literals, values and
/// positionals as placeholders.
pub(crate) fn write_styled_label(out: &mut String, arg: &Arg, styles: &Styles) {
    if arg.is_positional() {
        styled_with(out, styles.get_placeholder(), |out| write_label(out, arg));
        return;
    }
    styled_with(out, styles.get_literal(), |out| write_flag_name(out, arg));
    write_styled_placeholder(out, arg, styles);
}

/// The possible values shown in help and errors (hidden ones left out).
pub(crate) fn visible_possible_values(arg: &Arg) -> Vec<String> {
    arg.get_possible_values()
        .into_iter()
        .filter(|pv| !pv.is_hide_set())
        .map(|pv| pv.get_name().to_owned())
        .collect()
}

/// [`write_shown_value`] as a string.
#[cfg(any(feature = "man", feature = "markdown"))]
pub(crate) fn shown_value(value: &str) -> String {
    let mut out = String::new();
    write_shown_value(&mut out, value);
    out
}

/// Appends a value as `[default: …]` and `[possible values: …]` show it:
/// quoted when it is empty or holds blanks, so that it reads as one value.
pub(crate) fn write_shown_value(out: &mut String, value: &str) {
    if value.is_empty() || value.chars().any(char::is_whitespace) {
        use std::fmt::Write;
        let _ = write!(out, "{value:?}");
    } else {
        out.push_str(value);
    }
}

/// An argument shows as errors name it.
impl std::fmt::Display for Arg {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str(&label(self))
    }
}
