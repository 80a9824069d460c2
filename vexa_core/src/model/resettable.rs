//! `Resettable`: a builder setting that can be given a value or cleared.
//!
//! Builder methods take `impl IntoResettable<T>` so that both `"text"` and
//! `None` are accepted, e.g. `.long_about(None)`.

use std::borrow::Cow;
use std::ffi::{OsStr, OsString};

use super::action::ArgAction;
use super::id::Id;
use super::value_hint::ValueHint;
use super::range::ValueRange;
use crate::text::styled::StyledStr;
use crate::text::Str;

/// A setting's new state: a value, or back to unset.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum Resettable<T> {
    /// Set the value.
    Value(T),
    /// Clear the setting.
    Reset,
}

impl<T> Resettable<T> {
    /// The value, or `None` for a reset.
    pub fn into_option(self) -> Option<T> {
        match self {
            Resettable::Value(value) => Some(value),
            Resettable::Reset => None,
        }
    }
}

/// Conversion into a [`Resettable`] setting.
///
/// Text settings take anything that converts into a [`Str`], an
/// application's own types included:
///
/// ```
/// use vexa::builder::Str;
/// use vexa::Command;
///
/// struct Version { major: u32, minor: u32 }
///
/// impl From<Version> for Str {
///     fn from(version: Version) -> Str {
///         format!("{}.{}", version.major, version.minor).into()
///     }
/// }
///
/// let cmd = Command::new("app").long_version(Version { major: 2, minor: 7 });
/// assert_eq!(cmd.get_long_version(), Some("2.7"));
/// ```
#[diagnostic::on_unimplemented(
    note = "this setting takes a `{T}` (or `None` to reset it): a `char` is written in single quotes (`short = 'n'`), text in double quotes, numbers and `true`/`false` bare"
)]
pub trait IntoResettable<T> {
    /// The setting this value stands for.
    fn into_resettable(self) -> Resettable<T>;
}

impl<T> IntoResettable<T> for Resettable<T> {
    fn into_resettable(self) -> Resettable<T> {
        self
    }
}

fn from_option<T>(value: Option<T>) -> Resettable<T> {
    match value {
        Some(value) => Resettable::Value(value),
        None => Resettable::Reset,
    }
}

// Only `Option<&str>` is implemented among the option forms so that a bare
// `None` has exactly one meaning. Texts kept by the builder take whatever
// converts into a `Str`: a `&'static str` as it is, a run-time text, or an
// application's own type with `impl From<T> for Str`; a borrowed text that
// is not `'static` is given as a `String` (`text.to_owned()`).
/// Any text, as a plain text setting.
impl<T: Into<Str>> IntoResettable<Str> for T {
    fn into_resettable(self) -> Resettable<Str> {
        Resettable::Value(self.into())
    }
}

/// Any text, as a help text setting (a literal stays borrowed).
impl<T: Into<Str>> IntoResettable<StyledStr> for T {
    fn into_resettable(self) -> Resettable<StyledStr> {
        Resettable::Value(StyledStr::from(self.into()))
    }
}

/// A literal kept as it is, or `None` to clear the setting.
macro_rules! static_text_option_resettable {
    ($($target:ident),*) => {$(
        impl IntoResettable<$target> for Option<&'static str> {
            fn into_resettable(self) -> Resettable<$target> {
                from_option(self.map($target::from_static))
            }
        }
    )*};
}

static_text_option_resettable!(Str, StyledStr);

/// A borrowed text of any lifetime, copied (for a name computed at run
/// time), or `None` to clear the setting.
macro_rules! copied_text_resettable {
    ($($target:ty),*) => {$(
        impl<'a> IntoResettable<$target> for &'a str {
            fn into_resettable(self) -> Resettable<$target> {
                Resettable::Value(self.into())
            }
        }

        impl<'a> IntoResettable<$target> for Option<&'a str> {
            fn into_resettable(self) -> Resettable<$target> {
                from_option(self.map(Into::into))
            }
        }
    )*};
}

copied_text_resettable!(String, OsString);

/// Texts made at run time, taken as they are or copied.
macro_rules! owned_text_resettable {
    ($target:ty: $($source:ty),*) => {$(
        impl IntoResettable<$target> for $source {
            fn into_resettable(self) -> Resettable<$target> {
                Resettable::Value(self.into())
            }
        }
    )*};
}

owned_text_resettable!(StyledStr: StyledStr);
owned_text_resettable!(OsString: String, &String, &OsStr, OsString);
owned_text_resettable!(String: String, &String, Box<str>);

impl IntoResettable<String> for Str {
    fn into_resettable(self) -> Resettable<String> {
        Resettable::Value(self.into_cow().into_owned())
    }
}

impl IntoResettable<String> for &Str {
    fn into_resettable(self) -> Resettable<String> {
        Resettable::Value(self.as_str().to_owned())
    }
}

impl<'a> IntoResettable<String> for Cow<'a, str> {
    fn into_resettable(self) -> Resettable<String> {
        Resettable::Value(self.into_owned())
    }
}

impl IntoResettable<StyledStr> for &StyledStr {
    fn into_resettable(self) -> Resettable<StyledStr> {
        Resettable::Value(self.clone())
    }
}

/// A setting taken as the value itself, or as an `Option` of it.
macro_rules! value_or_option_resettable {
    ($($target:ty),*) => {$(
        impl IntoResettable<$target> for $target {
            fn into_resettable(self) -> Resettable<$target> {
                Resettable::Value(self)
            }
        }
        impl IntoResettable<$target> for Option<$target> {
            fn into_resettable(self) -> Resettable<$target> {
                from_option(self)
            }
        }
    )*};
}

value_or_option_resettable!(char, usize, ArgAction, ValueHint, Id);

impl IntoResettable<Id> for &'static str {
    fn into_resettable(self) -> Resettable<Id> {
        Resettable::Value(Id::from(self))
    }
}

impl<R: Into<ValueRange>> IntoResettable<ValueRange> for R {
    fn into_resettable(self) -> Resettable<ValueRange> {
        Resettable::Value(self.into())
    }
}
