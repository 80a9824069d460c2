//! The error messages the parser and value parsers produce.

use super::report::Part::{Invalid, Literal, Text, Valid};
use super::{Error, ErrorKind, Report};
use crate::builder::{Arg, Command, ValueRange};
use crate::output::arg_display;

/// A hint shown under an error.
#[derive(Clone, Debug, PartialEq, Eq)]
pub(crate) enum Tip {
    /// An argument with a close name exists.
    SimilarArg(String),
    /// A subcommand with a close name exists.
    SimilarSubcommand(String),
    /// A possible value with a close name exists.
    SimilarValue(String),
    /// The text looks like an option but could be meant as a value.
    Escape(String),
}

fn finish(report: &mut Report, kind: ErrorKind, tips: &[Tip]) -> Error {
    for tip in tips {
        match tip {
            Tip::SimilarArg(name) => report.tip(&[(Text, "a similar argument exists: '"), (Valid, name), (Text, "'")]),
            Tip::SimilarSubcommand(name) => report.tip(&[(Text, "a similar subcommand exists: '"), (Valid, name), (Text, "'")]),
            Tip::SimilarValue(name) => report.tip(&[(Text, "a similar value exists: '"), (Valid, name), (Text, "'")]),
            Tip::Escape(arg) => report.tip(&[
                (Text, "to pass '"),
                (Valid, arg),
                (Text, "' as a value, use '"),
                (Valid, &format!("-- {arg}")),
                (Text, "'"),
            ]),
        };
    }
    Error::formatted(kind, report.render())
}

fn plural(count: usize) -> &'static str {
    if count == 1 {
        "was"
    } else {
        "were"
    }
}

/// The label of the argument a value parser works for.
pub(crate) fn label_of(arg: Option<&Arg>) -> String {
    arg.map_or_else(|| "...".to_owned(), arg_display::label)
}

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

pub(crate) fn unknown_argument(cmd: &Command, arg: &str, tips: &[Tip]) -> Error {
    let mut report = Report::new(cmd);
    report.text("unexpected argument ").quoted(Invalid, arg).text(" found");
    finish(&mut report, ErrorKind::UnknownArgument, tips)
}

pub(crate) fn unrecognized_subcommand(cmd: &Command, name: &str, tips: &[Tip]) -> Error {
    let mut report = Report::new(cmd);
    report.text("unrecognized subcommand ").quoted(Invalid, name);
    finish(&mut report, ErrorKind::InvalidSubcommand, tips)
}

pub(crate) fn unexpected_value(cmd: &Command, value: &str, arg: &Arg) -> Error {
    let mut report = Report::new(cmd);
    report
        .text("unexpected value ")
        .quoted(Invalid, value)
        .text(" for ")
        .quoted(Literal, &arg_display::label(arg))
        .text(" found; no more were expected");
    finish(&mut report, ErrorKind::TooManyValues, &[])
}

pub(crate) fn missing_value(cmd: &Command, arg: &Arg) -> Error {
    let mut report = Report::new(cmd);
    report
        .text("a value is required for ")
        .quoted(Literal, &arg_display::label(arg))
        .text(" but none was supplied");
    let names = arg_display::visible_possible_values(arg);
    let names: Vec<&str> = names.iter().map(String::as_str).collect();
    list_line(&mut report, "possible values", &names);
    finish(&mut report, ErrorKind::InvalidValue, &[])
}

pub(crate) fn no_equals(cmd: &Command, arg: &Arg) -> Error {
    let mut report = Report::new(cmd);
    report
        .text("equal sign is needed when assigning values to ")
        .quoted(Literal, &arg_display::label(arg));
    finish(&mut report, ErrorKind::NoEquals, &[])
}

pub(crate) fn wrong_value_count(cmd: &Command, arg: &Arg, expected: ValueRange, got: usize) -> Error {
    let mut report = Report::new(cmd);
    let label = arg_display::label(arg);
    let kind = if expected.min_values() == expected.max_values() {
        report
            .text(&format!("{} values required for ", expected.min_values()))
            .quoted(Literal, &label)
            .text(&format!(" but {got} {} provided", plural(got)));
        ErrorKind::WrongNumberOfValues
    } else {
        report
            .text(&format!("{} values required by ", expected.min_values()))
            .quoted(Literal, &label)
            .text(&format!("; only {got} {} provided", plural(got)));
        ErrorKind::TooFewValues
    };
    finish(&mut report, kind, &[])
}

pub(crate) fn conflict(cmd: &Command, arg: &str, others: &[String]) -> Error {
    let mut report = Report::new(cmd);
    report.text("the argument ").quoted(Invalid, arg).text(" cannot be used with");
    if let [one] = others {
        report.text(" ").quoted(Literal, one);
    } else {
        report.text(":");
        indented_lines(&mut report, others);
    }
    finish(&mut report, ErrorKind::ArgumentConflict, &[])
}

fn indented_lines(report: &mut Report, lines: &[String]) {
    for line in lines {
        report.text("\n  ").push(Valid, line);
    }
}

pub(crate) fn used_twice(cmd: &Command, arg: &str) -> Error {
    let mut report = Report::new(cmd);
    report.text("the argument ").quoted(Invalid, arg).text(" cannot be used multiple times");
    finish(&mut report, ErrorKind::ArgumentConflict, &[])
}

pub(crate) fn subcommand_conflict(cmd: &Command, subcommand: &str, arg: &str) -> Error {
    let mut report = Report::new(cmd);
    report
        .text("the subcommand ")
        .quoted(Invalid, subcommand)
        .text(" cannot be used with ")
        .quoted(Literal, arg);
    finish(&mut report, ErrorKind::ArgumentConflict, &[])
}

pub(crate) fn missing_required(cmd: &Command, labels: &[String]) -> Error {
    let mut report = Report::new(cmd);
    if labels.len() == 1 {
        report.text("the following required argument was not provided:");
    } else {
        report.text("the following required arguments were not provided:");
    }
    indented_lines(&mut report, labels);
    finish(&mut report, ErrorKind::MissingRequiredArgument, &[])
}

pub(crate) fn missing_subcommand(cmd: &Command, names: &[&str]) -> Error {
    let mut report = Report::new(cmd);
    report
        .quoted(Invalid, cmd.get_display_name().unwrap_or_else(|| cmd.get_name()))
        .text(" requires a subcommand but one was not provided");
    list_line(&mut report, "subcommands", names);
    finish(&mut report, ErrorKind::MissingSubcommand, &[])
}

pub(crate) fn invalid_value(cmd: &Command, value: &str, arg: Option<&Arg>, possible: &[&str], tips: &[Tip]) -> Error {
    let mut report = Report::new(cmd);
    report
        .text("invalid value ")
        .quoted(Invalid, value)
        .text(" for ")
        .quoted(Literal, &label_of(arg));
    list_line(&mut report, "possible values", possible);
    finish(&mut report, ErrorKind::InvalidValue, tips)
}

pub(crate) fn value_validation(cmd: &Command, value: &str, arg: Option<&Arg>, reason: &str) -> Error {
    let mut report = Report::new(cmd);
    report
        .text("invalid value ")
        .quoted(Invalid, value)
        .text(" for ")
        .quoted(Literal, &label_of(arg))
        .text(": ")
        .text(reason);
    finish(&mut report, ErrorKind::ValueValidation, &[])
}

pub(crate) fn invalid_utf8(cmd: &Command) -> Error {
    let mut report = Report::new(cmd);
    report.text("invalid UTF-8 was detected in one or more arguments");
    finish(&mut report, ErrorKind::InvalidUtf8, &[])
}
