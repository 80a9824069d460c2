//! The errors the parser and value parsers produce: each a kind with the
//! context its message is written from (see `error/wording.rs`).

use crate::error::{ContextKind as K, ContextValue, Error, ErrorKind};
use crate::model::{Arg, Command, ValueRange};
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
    /// The option belongs to this subcommand, and was given before it.
    OptionOfSubcommand(String),
    /// The text names a subcommand, but came after `--`.
    EscapedSubcommand(String),
}

/// The error of `kind` for `cmd`, with the context the tips add.
fn for_command(mut err: Error, cmd: &Command, tips: &[Tip]) -> Error {
    for tip in tips {
        err = match tip {
            Tip::SimilarArg(name) => err.with(K::SuggestedArg, name.as_str()),
            Tip::SimilarSubcommand(name) => err.with(K::SuggestedSubcommand, name.as_str()),
            Tip::SimilarValue(name) => err.with(K::SuggestedValue, name.as_str()),
            Tip::Escape(_) => err.with(K::TrailingArg, true),
            Tip::OptionOfSubcommand(name) => err.with(K::OwningSubcommand, name.as_str()),
            Tip::EscapedSubcommand(name) => err.with(K::EscapedSubcommand, name.as_str()),
        };
    }
    err.with_built_cmd(cmd)
}

fn count(n: usize) -> ContextValue {
    ContextValue::Number(isize::try_from(n).unwrap_or(isize::MAX))
}

/// The label of the argument a value parser works for.
pub(crate) fn label_of(arg: Option<&Arg>) -> String {
    arg.map_or_else(|| "...".to_owned(), arg_display::label)
}

pub(crate) fn unknown_argument(cmd: &Command, arg: &str, tips: &[Tip]) -> Error {
    for_command(Error::new(ErrorKind::UnknownArgument).with(K::InvalidArg, arg), cmd, tips)
}

pub(crate) fn unrecognized_subcommand(cmd: &Command, name: &str, tips: &[Tip]) -> Error {
    for_command(Error::new(ErrorKind::InvalidSubcommand).with(K::InvalidSubcommand, name), cmd, tips)
}

pub(crate) fn unexpected_value(cmd: &Command, value: &str, arg: &Arg) -> Error {
    let err =
        Error::new(ErrorKind::TooManyValues).with(K::InvalidArg, arg_display::label(arg)).with(K::InvalidValue, value);
    for_command(err, cmd, &[])
}

/// No value for `arg`; `next` is the word after it, when that word was not
/// taken because it looks like an option.
pub(crate) fn missing_value(cmd: &Command, arg: &Arg, next: Option<&str>) -> Error {
    let mut err = Error::new(ErrorKind::InvalidValue)
        .with(K::InvalidArg, arg_display::label(arg))
        .with(K::InvalidValue, "")
        .with(K::ValidValue, arg_display::visible_possible_values(arg));
    let flag = arg.get_long().map(|long| format!("--{long}")).or_else(|| arg.get_short().map(|short| format!("-{short}")));
    if let (Some(next), Some(flag)) = (next, flag) {
        err = err.with(K::AttachedValue, format!("{flag}={next}"));
    }
    for_command(err, cmd, &[])
}

pub(crate) fn no_equals(cmd: &Command, arg: &Arg) -> Error {
    for_command(Error::new(ErrorKind::NoEquals).with(K::InvalidArg, arg_display::label(arg)), cmd, &[])
}

pub(crate) fn wrong_value_count(cmd: &Command, arg: &Arg, expected: ValueRange, got: usize) -> Error {
    let label = arg_display::label(arg);
    let err = if expected.min_values() == expected.max_values() {
        Error::new(ErrorKind::WrongNumberOfValues).with(K::ExpectedNumValues, count(expected.min_values()))
    } else {
        Error::new(ErrorKind::TooFewValues).with(K::MinValues, count(expected.min_values()))
    };
    for_command(err.with(K::InvalidArg, label).with(K::ActualNumValues, count(got)), cmd, &[])
}

pub(crate) fn conflict(cmd: &Command, arg: &str, others: &[String]) -> Error {
    let prior = match others {
        [one] => ContextValue::String(one.clone()),
        several => ContextValue::Strings(several.to_vec()),
    };
    for_command(Error::new(ErrorKind::ArgumentConflict).with(K::InvalidArg, arg).with(K::PriorArg, prior), cmd, &[])
}

pub(crate) fn used_twice(cmd: &Command, arg: &str) -> Error {
    conflict(cmd, arg, &[arg.to_owned()])
}

pub(crate) fn subcommand_conflict(cmd: &Command, subcommand: &str, arg: &str) -> Error {
    let err = Error::new(ErrorKind::ArgumentConflict).with(K::InvalidSubcommand, subcommand).with(K::PriorArg, arg);
    for_command(err, cmd, &[])
}

pub(crate) fn missing_required(cmd: &Command, labels: &[String]) -> Error {
    for_command(Error::new(ErrorKind::MissingRequiredArgument).with(K::InvalidArg, labels.to_vec()), cmd, &[])
}

pub(crate) fn missing_subcommand(cmd: &Command, names: &[&str]) -> Error {
    let name = cmd.get_display_name().unwrap_or_else(|| cmd.get_name());
    let names: Vec<String> = names.iter().map(|name| (*name).to_owned()).collect();
    let err = Error::new(ErrorKind::MissingSubcommand).with(K::InvalidSubcommand, name).with(K::ValidSubcommand, names);
    for_command(err, cmd, &[])
}

pub(crate) fn invalid_value(cmd: &Command, value: &str, arg: Option<&Arg>, possible: &[&str], tips: &[Tip]) -> Error {
    let possible: Vec<String> = possible.iter().map(|value| (*value).to_owned()).collect();
    let err = Error::new(ErrorKind::InvalidValue)
        .with(K::InvalidArg, label_of(arg))
        .with(K::InvalidValue, value)
        .with(K::ValidValue, possible);
    for_command(err, cmd, tips)
}

pub(crate) fn value_validation(cmd: &Command, value: &str, arg: Option<&Arg>, reason: &str) -> Error {
    let err = Error::new(ErrorKind::ValueValidation)
        .with(K::InvalidArg, label_of(arg))
        .with(K::InvalidValue, value)
        .with(K::Custom, reason);
    for_command(err, cmd, &[])
}

pub(crate) fn invalid_utf8(cmd: &Command) -> Error {
    for_command(Error::new(ErrorKind::InvalidUtf8), cmd, &[])
}
