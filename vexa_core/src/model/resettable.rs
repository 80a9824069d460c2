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
// `None` has exactly one meaning. Texts kept by the builder take a
// `&'static str` as it is; a borrowed text that is not `'static` is given
// as a `String` (`text.to_owned()`).
/// A literal kept as it is, or `None` to clear the setting.
macro_rules! static_text_resettable {
    ($($target:ident),*) => {$(
        impl IntoResettable<$target> for &'static str {
            fn into_resettable(self) -> Resettable<$target> {
                Resettable::Value($target::from_static(self))
            }
        }

        impl IntoResettable<$target> for Option<&'static str> {
            fn into_resettable(self) -> Resettable<$target> {
                from_option(self.map($target::from_static))
            }
        }
    )*};
}

static_text_resettable!(Str, StyledStr);

impl<'a> IntoResettable<OsString> for &'a str {
    fn into_resettable(self) -> Resettable<OsString> {
        Resettable::Value(self.into())
    }
}

impl<'a> IntoResettable<OsString> for Option<&'a str> {
    fn into_resettable(self) -> Resettable<OsString> {
        from_option(self.map(Into::into))
    }
}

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

owned_text_resettable!(Str: String, &String, Str, &Str, Box<str>, Cow<'static, str>);
owned_text_resettable!(StyledStr: String, &String, Str, StyledStr);
owned_text_resettable!(OsString: String, &String, &OsStr, OsString);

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
