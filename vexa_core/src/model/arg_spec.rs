//! `arg!`: an argument written as its usage, `-c, --config <FILE> "help"`.

use super::action::ArgAction;
use super::arg::Arg;
use super::range::ValueRange;

/// Defines an [`Arg`] the way help shows it.
///
/// The pieces, in this order, each optional:
/// - `id:` the id (else the long name, the short name, or the value name);
/// - `-c` a short name, `--config` (or `--"config-file"`) a long name;
/// - `<FILE>` a value that must be given with the option, `[FILE]` one that
///   may be left out; for a positional, `<FILE>` makes it required and
///   `[FILE]` optional; several name several values: `--pair <A> <B>` takes
///   two, `--span <FROM> [TO]` one or two;
/// - `...` repeatable: a flag counts, an option or positional collects values;
/// - `"help"` the help text.
///
/// A flag is set when present; an option is not required unless
/// `.required(true)` follows.
///
/// ```
/// use vexa::{arg, value_parser, ArgAction, Command};
///
/// let cmd = Command::new("app")
///     .arg(arg!(-c --config <FILE> "Use this configuration"))
///     .arg(arg!(-v --verbose ... "Say more"))
///     .arg(arg!(--port <PORT> "Listen here").value_parser(value_parser!(u16)))
///     .arg(arg!(--"dry-run" "Change nothing"))
///     .arg(arg!(<INPUT> "The input"))
///     .arg(arg!([OUTPUT] ... "Where to write"));
/// let matches = cmd.get_matches_from(["app", "-vv", "--port", "80", "--dry-run", "in", "a", "b"]);
/// assert_eq!(matches.get_count("verbose"), 2);
/// assert_eq!(matches.get_one::<u16>("port"), Some(&80));
/// assert!(matches.get_flag("dry-run"));
/// assert_eq!(matches.get_one::<String>("INPUT").map(String::as_str), Some("in"));
/// assert_eq!(matches.get_many::<String>("OUTPUT").unwrap().count(), 2);
///
/// let cmd = Command::new("app").arg(arg!(--span <FROM> [TO] "A range"));
/// let matches = cmd.get_matches_from(["app", "--span", "3", "9"]);
/// assert_eq!(matches.get_many::<String>("span").unwrap().collect::<Vec<_>>(), ["3", "9"]);
/// ```
#[macro_export]
macro_rules! arg {
    ($id:ident : $($rest:tt)*) => {
        $crate::__arg_spec!($crate::__ArgSpec::default().id(::core::stringify!($id)); $($rest)*)
    };
    ($($rest:tt)*) => {
        $crate::__arg_spec!($crate::__ArgSpec::default(); $($rest)*)
    };
}

/// Reads the pieces of an `arg!` one at a time.
#[doc(hidden)]
#[macro_export]
macro_rules! __arg_spec {
    ($spec:expr; ) => { $spec.finish() };
    ($spec:expr; --$long:ident $($rest:tt)*) => { $crate::__arg_spec!($spec.long(::core::stringify!($long)); $($rest)*) };
    ($spec:expr; --$long:literal $($rest:tt)*) => { $crate::__arg_spec!($spec.long($long); $($rest)*) };
    ($spec:expr; -$short:ident $($rest:tt)*) => { $crate::__arg_spec!($spec.short(::core::stringify!($short)); $($rest)*) };
    ($spec:expr; -$short:literal $($rest:tt)*) => { $crate::__arg_spec!($spec.short($short); $($rest)*) };
    ($spec:expr; <$value:ident> $($rest:tt)*) => { $crate::__arg_spec!($spec.value(::core::stringify!($value), true); $($rest)*) };
    ($spec:expr; <$value:literal> $($rest:tt)*) => { $crate::__arg_spec!($spec.value($value, true); $($rest)*) };
    ($spec:expr; [$value:ident] $($rest:tt)*) => { $crate::__arg_spec!($spec.value(::core::stringify!($value), false); $($rest)*) };
    ($spec:expr; [$value:literal] $($rest:tt)*) => { $crate::__arg_spec!($spec.value($value, false); $($rest)*) };
    ($spec:expr; ... $($rest:tt)*) => { $crate::__arg_spec!($spec.repeated(); $($rest)*) };
    ($spec:expr; $help:literal) => { $spec.help($help).finish() };
}

/// The pieces of an `arg!` read so far.
#[doc(hidden)]
#[derive(Default)]
pub struct ArgSpec {
    id: Option<&'static str>,
    short: Option<char>,
    long: Option<&'static str>,
    /// The value names, each with whether its value must be given.
    values: Vec<(&'static str, bool)>,
    repeated: bool,
    help: Option<&'static str>,
}

/// A short name as `arg!` takes it: `-c` (an identifier) or `-'1'`, `-"1"`.
#[doc(hidden)]
pub trait ShortName {
    /// The character.
    fn short_char(self) -> char;
}

impl ShortName for char {
    fn short_char(self) -> char {
        self
    }
}

impl ShortName for &str {
    fn short_char(self) -> char {
        let mut chars = self.chars();
        match (chars.next(), chars.next()) {
            (Some(c), None) => c,
            _ => panic!("arg!: the short name `-{self}` must be one character"),
        }
    }
}

impl ArgSpec {
    /// The id.
    pub fn id(mut self, id: &'static str) -> Self {
        self.id = Some(id);
        self
    }

    /// A short name.
    pub fn short(mut self, short: impl ShortName) -> Self {
        self.short = Some(short.short_char());
        self
    }

    /// A long name.
    pub fn long(mut self, long: &'static str) -> Self {
        self.long = Some(long);
        self
    }

    /// A value with its name; `required`: written `<NAME>`, else `[NAME]`.
    pub fn value(mut self, name: &'static str, required: bool) -> Self {
        self.values.push((name, required));
        self
    }

    /// Written with `...`.
    pub fn repeated(mut self) -> Self {
        self.repeated = true;
        self
    }

    /// The help text.
    pub fn help(mut self, help: &'static str) -> Self {
        self.help = Some(help);
        self
    }

    /// The argument the pieces describe.
    pub fn finish(self) -> Arg {
        let value_name = self.values.first().map(|&(name, _)| name);
        let short = self.short.map(String::from);
        let id = self.id.or(self.long).map(str::to_owned).or(short).or(value_name.map(str::to_owned));
        let arg = Arg::new(id.unwrap_or_default()).short(self.short).long(self.long).help(self.help);
        if self.values.is_empty() {
            return arg.action(if self.repeated { ArgAction::Count } else { ArgAction::SetTrue });
        }
        let positional = self.short.is_none() && self.long.is_none();
        let action = if self.repeated { ArgAction::Append } else { ArgAction::Set };
        let mut arg = arg.value_names(self.values.iter().map(|&(name, _)| name)).action(action);
        // Each `<NAME>` is a value that must be given, each `[NAME]` one that
        // may be left out; a positional given at all takes one at least.
        let required = self.values.iter().filter(|&&(_, required)| required).count();
        let most = self.values.len();
        if positional {
            arg = arg.required(required > 0);
        }
        let least = if positional { required.max(1) } else { required };
        let range: ValueRange = if positional && self.repeated { (least..).into() } else { (least..=most).into() };
        if range != ValueRange::new(1) {
            arg = arg.num_args(range);
        }
        arg
    }
}
