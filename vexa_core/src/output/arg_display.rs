//! How an argument is written in usage, help and errors: `-n, --name <NAME>`.

use crate::builder::{Arg, ArgAction, Styles};
use crate::output::styled::StyledStr;

/// The value placeholders of one occurrence, e.g. `<NAME>`, `<NAME>...`,
/// `[<NAME>]` or `<FROM> <TO>`.
pub(crate) fn value_placeholder(arg: &Arg) -> String {
    let range = arg.value_range();
    let names = shown_names(arg);
    if range.max_values() == 0 {
        return String::new();
    }
    let mut body = names.iter().map(|name| format!("<{name}>")).collect::<Vec<_>>().join(" ");
    if more_than_named(arg, &names) {
        body.push_str("...");
    }
    if range.min_values() == 0 {
        format!("[{body}]")
    } else {
        body
    }
}

/// The value names set, or the id in capitals.
pub(crate) fn value_names(arg: &Arg) -> Vec<String> {
    match arg.get_value_names() {
        Some(names) => names.iter().map(|name| name.as_str().to_owned()).collect(),
        None => vec![arg.get_id().as_str().to_ascii_uppercase()],
    }
}

/// Most times one name is written out for a fixed number of values; more
/// are shown as `<NAME>...`.
const MAX_REPEATED_NAMES: usize = 8;

/// The names written for one occurrence: a single name stands for each of
/// a fixed number of values, as in `<KEY> <KEY>`.
fn shown_names(arg: &Arg) -> Vec<String> {
    let names = value_names(arg);
    let range = arg.value_range();
    let fixed = range.min_values() == range.max_values();
    match names.as_slice() {
        [name] if fixed && (2..=MAX_REPEATED_NAMES).contains(&range.max_values()) => {
            vec![name.clone(); range.max_values()]
        }
        _ => names,
    }
}

/// A positional in usage: `<NAME>`, `[NAME]`, `<NAME>...`.
pub(crate) fn positional_usage(arg: &Arg, required: bool) -> String {
    let names = shown_names(arg);
    let inner = if names.len() > 1 {
        names.iter().map(|name| format!("<{name}>")).collect::<Vec<_>>().join(" ")
    } else if required {
        format!("<{}>", names[0])
    } else {
        format!("[{}]", names[0])
    };
    let inner = if names.len() > 1 && !required { format!("[{inner}]") } else { inner };
    if more_than_named(arg, &names) {
        format!("{inner}...")
    } else {
        inner
    }
}

/// Whether an occurrence takes more values than `names` shows, so the last
/// is marked as repeated: `<NAME>...`, `<FIELD> <VALUE>...`.
fn more_than_named(arg: &Arg, names: &[String]) -> bool {
    let range = arg.value_range();
    match names.len() {
        0 | 1 => range.is_multiple(),
        shown => range.max_values() > shown,
    }
}

/// The argument as errors name it: `--name <NAME>`, `-n`, `<FILE>`, and an
/// optional positional in brackets as usage shows it, `[FILE]...`.
pub(crate) fn label(arg: &Arg) -> String {
    if arg.is_positional() {
        return positional_usage(arg, arg.is_required_set());
    }
    with_placeholder(arg, flag_name(arg))
}

/// The name an option is called by: its long name, else its short one.
fn flag_name(arg: &Arg) -> String {
    match (arg.get_long(), arg.get_short()) {
        (Some(long), _) => format!("--{long}"),
        (None, Some(short)) => format!("-{short}"),
        (None, None) => String::new(),
    }
}

fn with_placeholder(arg: &Arg, mut flag: String) -> String {
    flag.push_str(&attached_placeholder(arg));
    flag
}

/// The placeholder as written after the option's name: ` <NAME>`, or with
/// `require_equals` `=<NAME>`, and `[=<NAME>]` when the value may be left out.
pub(crate) fn attached_placeholder(arg: &Arg) -> String {
    let placeholder = value_placeholder(arg);
    if placeholder.is_empty() {
        return placeholder;
    }
    if !arg.is_require_equals_set() {
        return format!(" {placeholder}");
    }
    match placeholder.strip_prefix('[').and_then(|inner| inner.strip_suffix(']')) {
        Some(inner) if arg.value_range().min_values() == 0 => format!("[={inner}]"),
        _ => format!("={placeholder}"),
    }
}

/// The argument as the help list shows it: `-n, --name <NAME>`, with long-only
/// options indented to line up with the short ones.
pub(crate) fn help_spec(arg: &Arg, styles: &Styles) -> StyledStr {
    let mut out = StyledStr::new();
    if arg.is_positional() {
        out.push_styled(styles.get_literal(), &positional_usage(arg, arg.is_required_set()));
        return out;
    }
    match arg.get_short() {
        Some(short) => {
            out.push_styled(styles.get_literal(), &format!("-{short}"));
            if arg.get_long().is_some() {
                out.push_str(", ");
            }
        }
        None => out.push_str("    "),
    }
    if let Some(long) = arg.get_long() {
        out.push_styled(styles.get_literal(), &format!("--{long}"));
    }
    // A counted flag is meant to be repeated.
    if *arg.get_action() == ArgAction::Count {
        out.push_str("...");
    }
    push_placeholder(&mut out, arg, styles);
    out
}

/// The value placeholder after an option's name, in the placeholder style
/// (the separating blank unstyled).
fn push_placeholder(out: &mut StyledStr, arg: &Arg, styles: &Styles) {
    let placeholder = attached_placeholder(arg);
    if let Some(text) = placeholder.strip_prefix(' ') {
        out.push_str(" ");
        out.push_styled(styles.get_placeholder(), text);
    } else {
        out.push_styled(styles.get_placeholder(), &placeholder);
    }
}

/// [`label`] styled as usage shows it: names as literals, values and
/// positionals as placeholders.
pub(crate) fn styled_label(arg: &Arg, styles: &Styles) -> StyledStr {
    let mut out = StyledStr::new();
    if arg.is_positional() {
        out.push_styled(styles.get_placeholder(), &label(arg));
        return out;
    }
    out.push_styled(styles.get_literal(), &flag_name(arg));
    push_placeholder(&mut out, arg, styles);
    out
}

/// The possible values shown in help and errors (hidden ones left out).
pub(crate) fn visible_possible_values(arg: &Arg) -> Vec<String> {
    arg.get_possible_values()
        .into_iter()
        .filter(|pv| !pv.is_hide_set())
        .map(|pv| pv.get_name().to_owned())
        .collect()
}

/// A value as `[default: …]` and `[possible values: …]` show it: quoted when
/// it is empty or holds blanks, so that it reads as one value.
pub(crate) fn shown_value(value: &str) -> String {
    if value.is_empty() || value.chars().any(char::is_whitespace) {
        format!("{value:?}")
    } else {
        value.to_owned()
    }
}

/// An argument shows as errors name it.
impl std::fmt::Display for Arg {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str(&label(self))
    }
}
