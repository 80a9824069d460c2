//! Work a program links only when it asks for it: each switch here is set by
//! the builder setting that needs its work, so the work's code is reachable
//! from that setting alone, and a program that never calls the setting does
//! not carry it. Global arguments (copying them into subcommands and their
//! values between levels, about 29 KiB of `bench/small`), external
//! subcommands, values split at a delimiter, arguments overriding others,
//! the case of letters beyond ASCII (its tables are about 13 KiB), settings
//! deferred until a command is built, conditions on an argument's value,
//! counting occurrences (the parser of counts), subcommands selected by a
//! flag, leaving refused values out when errors are ignored, and values
//! read from the environment.

use std::ffi::{OsStr, OsString};
use std::sync::{Arc, OnceLock};

use crate::error::Error;
use crate::matches::{ArgMatches, MatchedArg, SubCommand};
use crate::model::possible_value::eq_ignore_unicode_case;
use crate::few::Few;
use crate::model::{is_same_value, Arg, Command, ValueParser};
use crate::parser::cursor::Cursor;
use crate::parser::external;
use crate::parser::globals::{self, ParentOccurrences};
use crate::parser::subcommands;
use crate::parser::os_str::split_delimited;
use crate::parser::pending::{self, Occurrence, Pending};
use crate::parser::resolve;

/// The functions behind global arguments, on the way of every command built
/// and parsed once some argument is global.
pub(crate) struct GlobalWork {
    /// A command's global arguments, to be shared by its subcommands.
    pub(crate) shared: fn(&Command) -> Option<Arc<[Arg]>>,
    /// Hands a subcommand its parent's global arguments.
    pub(crate) receive: fn(&mut Command, &Arc<[Arg]>),
    /// Copies the parent's global arguments into a command being built.
    pub(crate) add_parent_globals: fn(&mut Command),
    /// The global arguments given to a command, for its subcommand.
    pub(crate) collect: fn(&Command, &Pending) -> Vec<ParentOccurrences>,
    /// Starts a subcommand's occurrences with what its parents gave.
    pub(crate) seed: fn(&Command, &mut Pending, Vec<ParentOccurrences>),
    /// The global arguments not given on a command's part of the line.
    pub(crate) not_given_here: fn(&Command, &Pending) -> Vec<usize>,
    /// Gives a parent the global values its subcommand settled on.
    pub(crate) lift: fn(&Command, &mut ArgMatches, &ArgMatches),
}

static GLOBAL_WORK: OnceLock<&'static GlobalWork> = OnceLock::new();

/// Turns the work of global arguments on, for good: called when an argument
/// is made global.
#[inline(never)]
pub(crate) fn enable_globals() {
    static ALL: GlobalWork = GlobalWork {
        shared: Command::shared_globals,
        receive: Command::receive_globals,
        add_parent_globals: Command::add_parent_globals,
        collect: globals::collect,
        seed: globals::seed,
        not_given_here: globals::not_given_here,
        lift: globals::lift,
    };
    GLOBAL_WORK.get_or_init(|| &ALL);
}

/// The work of global arguments, once some argument has been made global;
/// `None` before, when no argument can be global and there is nothing to do.
pub(crate) fn global_work() -> Option<&'static GlobalWork> {
    GLOBAL_WORK.get().copied()
}

/// Parses an external subcommand: its name and the words after it.
pub(crate) type ExternalParse = fn(&Command, OsString, &mut Cursor) -> Result<SubCommand, Error>;

static EXTERNAL: OnceLock<ExternalParse> = OnceLock::new();

/// Turns external subcommands on, for good: called when a command allows them.
#[inline(never)]
pub(crate) fn enable_external() {
    EXTERNAL.get_or_init(|| external::parse);
}

/// How external subcommands are parsed, once a command allows them.
pub(crate) fn external_parse() -> Option<ExternalParse> {
    EXTERNAL.get().copied()
}

/// Splits a value at a delimiter.
pub(crate) type Split = fn(&OsStr, char) -> Vec<OsString>;

static SPLIT: OnceLock<Split> = OnceLock::new();

/// Turns splitting at a delimiter on, for good: called when an argument is
/// given one.
#[inline(never)]
pub(crate) fn enable_split() {
    SPLIT.get_or_init(|| split_delimited);
}

/// How a value is split at a delimiter, once an argument has one.
pub(crate) fn split() -> Option<Split> {
    SPLIT.get().copied()
}

/// Clears what a newly given argument overrides.
pub(crate) type ClearOverridden = fn(&mut Pending, &Command, usize);

static OVERRIDES: OnceLock<ClearOverridden> = OnceLock::new();

/// Turns overriding on, for good: called when an argument is given others
/// to override.
#[inline(never)]
pub(crate) fn enable_overrides() {
    OVERRIDES.get_or_init(|| pending::clear_overridden);
}

/// How overridden arguments are cleared, once an argument overrides others.
pub(crate) fn clear_overridden() -> Option<ClearOverridden> {
    OVERRIDES.get().copied()
}

/// Compares two texts regardless of case, letters beyond ASCII included.
pub(crate) type UnicodeCase = fn(&str, &str) -> bool;

static UNICODE_CASE: OnceLock<UnicodeCase> = OnceLock::new();

/// Turns comparing any letters regardless of case on, for good: called when
/// an argument, or a caller of `PossibleValue::matches`, ignores case.
#[inline(never)]
pub(crate) fn enable_unicode_case() {
    UNICODE_CASE.get_or_init(|| eq_ignore_unicode_case);
}

/// How texts beyond ASCII are compared regardless of case, once asked for.
pub(crate) fn unicode_case() -> Option<UnicodeCase> {
    UNICODE_CASE.get().copied()
}

/// Runs a command's deferred settings.
pub(crate) type RunDeferred = fn(&mut Command);

static DEFERRED: OnceLock<RunDeferred> = OnceLock::new();

/// Turns deferred settings on, for good: called when a command defers some.
#[inline(never)]
pub(crate) fn enable_deferred() {
    DEFERRED.get_or_init(|| Command::run_deferred);
}

/// How deferred settings are run, once a command defers some.
pub(crate) fn run_deferred() -> Option<RunDeferred> {
    DEFERRED.get().copied()
}

/// Whether a value given to an argument is the value a condition names.
pub(crate) type SameValue = fn(Option<&Arg>, &OsStr, &OsStr) -> bool;

static VALUE_CONDITIONS: OnceLock<SameValue> = OnceLock::new();

/// Turns conditions on values on, for good: called by the settings that
/// make a requirement or a default depend on another argument's value.
#[inline(never)]
pub(crate) fn enable_value_conditions() {
    VALUE_CONDITIONS.get_or_init(|| is_same_value);
}

/// How a condition's value is compared, once some setting has one.
pub(crate) fn same_value() -> Option<SameValue> {
    VALUE_CONDITIONS.get().copied()
}

/// Makes the parser of counts.
pub(crate) type CountParser = fn() -> ValueParser;

static COUNT: OnceLock<CountParser> = OnceLock::new();

/// Turns counting on, for good: called when an argument counts.
#[inline(never)]
pub(crate) fn enable_count() {
    COUNT.get_or_init(|| ValueParser::count);
}

/// How the parser of counts is made, once an argument counts.
pub(crate) fn count_parser() -> Option<CountParser> {
    COUNT.get().copied()
}

/// Finds the subcommand whose flag a word is, with the rest of a cluster.
pub(crate) type SubcommandFlag = fn(&Command, &OsStr) -> Option<(usize, Option<OsString>)>;

static SUBCOMMAND_FLAGS: OnceLock<SubcommandFlag> = OnceLock::new();

/// Turns subcommands selected by a flag on, for good: called when a
/// subcommand gets a flag or a flag's alias.
#[inline(never)]
pub(crate) fn enable_subcommand_flags() {
    SUBCOMMAND_FLAGS.get_or_init(|| subcommands::find_flag);
}

/// How a subcommand is found by its flag, once one has a flag.
pub(crate) fn subcommand_flag() -> Option<SubcommandFlag> {
    SUBCOMMAND_FLAGS.get().copied()
}

/// What parsing that ignores errors does beyond the rest.
pub(crate) struct Lenient {
    /// Leaves out of an occurrence the values its parser refuses.
    pub(crate) keep_valid_values: fn(&mut Occurrence, &Command, &Arg),
    /// Leaves out of a positional's words the values its parser refuses.
    pub(crate) keep_valid_words: fn(&mut Few<OsString>, &Command, &Arg),
}

static LENIENT: OnceLock<&'static Lenient> = OnceLock::new();

/// Turns leaving refused values out on, for good: called when a command
/// ignores errors.
#[inline(never)]
pub(crate) fn enable_lenient() {
    static ALL: Lenient =
        Lenient { keep_valid_values: pending::keep_valid_values, keep_valid_words: pending::keep_valid_words };
    LENIENT.get_or_init(|| &ALL);
}

/// What parsing that ignores errors does, once a command ignores them.
pub(crate) fn lenient() -> Option<&'static Lenient> {
    LENIENT.get().copied()
}

/// The functions behind values from the environment.
pub(crate) struct EnvWork {
    /// The value an argument's variable gives, if any.
    pub(crate) value: fn(&Command, &Arg) -> Option<OsString>,
    /// That value as the argument's result.
    pub(crate) matched: fn(&Command, &Arg) -> Result<Option<MatchedArg>, Error>,
}

static ENV: OnceLock<&'static EnvWork> = OnceLock::new();

/// Turns reading the environment on, for good: called when an argument
/// names a variable.
#[cfg_attr(not(feature = "env"), allow(dead_code))]
#[inline(never)]
pub(crate) fn enable_env() {
    static ALL: EnvWork = EnvWork { value: resolve::read_env_value, matched: resolve::matched_from_env };
    ENV.get_or_init(|| &ALL);
}

/// Reading the environment, once an argument names a variable (never
/// without the `env` feature, which gives `Arg::env`).
#[inline]
pub(crate) fn env_work() -> Option<&'static EnvWork> {
    if !cfg!(feature = "env") {
        return None;
    }
    ENV.get().copied()
}
