//! Writing an error's message from its kind and context. The library's own
//! errors and an application's come out the same because both are written
//! here.

use super::report::Part::{Invalid, Literal, Text, Valid};
use super::{ContextKind, ContextValue, Error, ErrorKind, Report};

/// The first line (or lines) of the message; the kind's description when the
/// context lacks what the kind's message needs.
pub(super) fn body(report: &mut Report, err: &Error) {
    let ctx = Context(err);
    if !write_body(report, err.kind(), &ctx) {
        report.text(&err.kind().to_string());
    }
}

/// The `tip:` lines: similar names, how to pass a value that looks like an
/// option, then the application's own tips.
pub(super) fn tips(report: &mut Report, err: &Error) {
    let ctx = Context(err);
    let similar = [
        (ContextKind::SuggestedArg, "argument"),
        (ContextKind::SuggestedSubcommand, "subcommand"),
        (ContextKind::SuggestedCommand, "command"),
        (ContextKind::SuggestedValue, "value"),
    ];
    for (kind, what) in similar {
        for name in ctx.texts(kind) {
            report.tip(&[(Text, &format!("a similar {what} exists: '")), (Valid, name), (Text, "'")]);
        }
    }
    if let (Some(ContextValue::Bool(true)), Some(arg)) =
        (err.get(ContextKind::TrailingArg), ctx.text(ContextKind::InvalidArg))
    {
        report.tip(&[
            (Text, "to pass '"),
            (Valid, arg),
            (Text, "' as a value, use '"),
            (Valid, &format!("-- {arg}")),
            (Text, "'"),
        ]);
    }
    if let (Some(owner), Some(arg)) = (ctx.text(ContextKind::OwningSubcommand), ctx.text(ContextKind::InvalidArg)) {
        report.tip(&[
            (Text, "'"),
            (Valid, arg),
            (Text, "' is an option of '"),
            (Valid, owner),
            (Text, "'; put it after the subcommand"),
        ]);
    }
    if let Some(name) = ctx.text(ContextKind::EscapedSubcommand) {
        report.tip(&[
            (Text, "'"),
            (Valid, name),
            (Text, "' is a subcommand; '"),
            (Valid, "--"),
            (Text, "' made it a plain argument"),
        ]);
    }
    if let Some(form) = ctx.text(ContextKind::AttachedValue) {
        let value = form.split_once('=').map_or(form, |(_, value)| value);
        report.tip(&[(Text, "to pass '"), (Valid, value), (Text, "' as a value, use '"), (Valid, form), (Text, "'")]);
    }
    match err.get(ContextKind::Suggested) {
        Some(ContextValue::StyledStrs(tips)) => tips.iter().for_each(|tip| {
            report.styled_tip(tip.clone());
        }),
        Some(ContextValue::StyledStr(tip)) => {
            report.styled_tip(tip.clone());
        }
        _ => {}
    }
}

/// Typed reads of an error's context.
struct Context<'a>(&'a Error);

impl Context<'_> {
    fn text(&self, kind: ContextKind) -> Option<&str> {
        match self.0.get(kind)? {
            ContextValue::String(text) => Some(text),
            _ => None,
        }
    }

    fn texts(&self, kind: ContextKind) -> Vec<&str> {
        self.0.get(kind).map(ContextValue::texts).unwrap_or_default()
    }

    fn number(&self, kind: ContextKind) -> Option<isize> {
        match self.0.get(kind)? {
            ContextValue::Number(count) => Some(*count),
            _ => None,
        }
    }

    /// The text of the error's source (`Error::with_source`).
    fn source(&self) -> Option<String> {
        std::error::Error::source(self.0).map(ToString::to_string)
    }
}

/// Writes the message of `kind`; false when the context is not enough.
fn write_body(report: &mut Report, kind: ErrorKind, ctx: &Context) -> bool {
    use ContextKind as K;
    let arg = ctx.text(K::InvalidArg);
    let value = ctx.text(K::InvalidValue);
    match kind {
        ErrorKind::InvalidValue => {
            let Some(arg) = arg else { return false };
            match value {
                None | Some("") => {
                    report.text("a value is required for ").quoted(Literal, arg).text(" but none was supplied");
                }
                Some(value) => {
                    report.text("invalid value ").quoted(Invalid, value).text(" for ").quoted(Literal, arg);
                    from_env(report, ctx);
                }
            }
            list_line(report, "possible values", &ctx.texts(K::ValidValue));
        }
        ErrorKind::ValueValidation => {
            let (Some(arg), Some(value)) = (arg, value) else { return false };
            report.text("invalid value ").quoted(Invalid, value).text(" for ").quoted(Literal, arg);
            from_env(report, ctx);
            let source = ctx.source();
            if let Some(reason) = ctx.text(K::Custom).map(str::to_owned).or(source) {
                report.text(": ").text(&reason);
            }
        }
        ErrorKind::UnknownArgument => {
            let Some(arg) = arg else { return false };
            report.text("unexpected argument ").quoted(Invalid, arg).text(" found");
        }
        ErrorKind::InvalidSubcommand => {
            let Some(name) = ctx.text(K::InvalidSubcommand) else { return false };
            report.text("unrecognized subcommand ").quoted(Invalid, name);
        }
        ErrorKind::NoEquals => {
            let Some(arg) = arg else { return false };
            report.text("equal sign is needed when assigning values to ").quoted(Literal, arg);
        }
        ErrorKind::TooManyValues => {
            let (Some(arg), Some(value)) = (arg, value) else { return false };
            report
                .text("unexpected value ")
                .quoted(Invalid, value)
                .text(" for ")
                .quoted(Literal, arg)
                .text(" found; no more were expected");
        }
        ErrorKind::WrongNumberOfValues => {
            let (Some(arg), Some(expected), Some(got)) =
                (arg, ctx.number(K::ExpectedNumValues), ctx.number(K::ActualNumValues))
            else {
                return false;
            };
            report
                .text(&format!("{expected} values required for "))
                .quoted(Literal, arg)
                .text(&format!(" but {got} {} provided", were(got)));
        }
        ErrorKind::TooFewValues => {
            let (Some(arg), Some(min), Some(got)) = (arg, ctx.number(K::MinValues), ctx.number(K::ActualNumValues))
            else {
                return false;
            };
            report
                .text(&format!("{min} values required by "))
                .quoted(Literal, arg)
                .text(&format!("; only {got} {} provided", were(got)));
        }
        ErrorKind::ArgumentConflict => return write_conflict(report, ctx),
        ErrorKind::MissingRequiredArgument => {
            let missing = ctx.texts(K::InvalidArg);
            if missing.is_empty() {
                return false;
            }
            let noun = if missing.len() == 1 { "argument was" } else { "arguments were" };
            report.text(&format!("the following required {noun} not provided:"));
            indented_lines(report, &missing);
        }
        ErrorKind::MissingSubcommand => {
            let Some(name) = ctx.text(K::InvalidSubcommand) else { return false };
            report.quoted(Invalid, name).text(" requires a subcommand but one was not provided");
            list_line(report, "subcommands", &ctx.texts(K::ValidSubcommand));
        }
        ErrorKind::InvalidUtf8 => {
            report.text("invalid UTF-8 was detected in one or more arguments");
        }
        _ => return false,
    }
    true
}

/// ` (from VAR)` after the argument, when its value came from the environment.
fn from_env(report: &mut Report, ctx: &Context) {
    if let Some(var) = ctx.text(ContextKind::EnvVariable) {
        report.text(" (from ").push(Literal, var).text(")");
    }
}

/// `the argument 'A' cannot be used with 'B'`, with several: one per line;
/// the same argument twice; or a subcommand given with an argument.
fn write_conflict(report: &mut Report, ctx: &Context) -> bool {
    let prior = ctx.texts(ContextKind::PriorArg);
    if let Some(subcommand) = ctx.text(ContextKind::InvalidSubcommand) {
        let [arg] = prior.as_slice() else { return false };
        report.text("the subcommand ").quoted(Invalid, subcommand).text(" cannot be used with ").quoted(Literal, arg);
        return true;
    }
    let Some(arg) = ctx.text(ContextKind::InvalidArg) else { return false };
    report.text("the argument ").quoted(Invalid, arg);
    match prior.as_slice() {
        [] => report.text(" cannot be used with one or more of the other specified arguments"),
        [same] if *same == arg => report.text(" cannot be used multiple times"),
        [one] => report.text(" cannot be used with ").quoted(Literal, one),
        several => {
            report.text(" cannot be used with:");
            indented_lines(report, several);
            report
        }
    };
    true
}

fn were(count: isize) -> &'static str {
    if count == 1 {
        "was"
    } else {
        "were"
    }
}

/// `\n  [heading: a, b]` after the first line; nothing for an empty list.
fn list_line(report: &mut Report, heading: &str, items: &[&str]) {
    if items.is_empty() {
        return;
    }
    report.text(&format!("\n  [{heading}: "));
    for (i, item) in items.iter().enumerate() {
        if i > 0 {
            report.text(", ");
        }
        report.push(Valid, item);
    }
    report.text("]");
}

fn indented_lines(report: &mut Report, lines: &[&str]) {
    for line in lines {
        report.text("\n  ").push(Valid, line);
    }
}
