//! Parsers from `FromStr` types and from plain functions `fn(&str) -> Result<T, E>`.

use std::ffi::OsStr;
use std::fmt;
use std::marker::PhantomData;
use std::str::FromStr;

use super::builtin::require_utf8;
use super::{rejected, BoxError, TypedValueParser};
use crate::model::{Arg, Command};
use crate::command_error::messages;
use crate::error::Error;

/// Parses with `T::from_str`; the error's text becomes the reason shown.
pub struct FromStrValueParser<T>(PhantomData<fn() -> T>);

impl<T> FromStrValueParser<T>
where
    T: FromStr + Clone + Send + Sync + 'static,
    T::Err: fmt::Display,
{
    /// The parser for `T`.
    pub fn new() -> Self {
        FromStrValueParser(PhantomData)
    }
}

impl<T> Default for FromStrValueParser<T>
where
    T: FromStr + Clone + Send + Sync + 'static,
    T::Err: fmt::Display,
{
    fn default() -> Self {
        Self::new()
    }
}

impl<T> Clone for FromStrValueParser<T> {
    fn clone(&self) -> Self {
        FromStrValueParser(PhantomData)
    }
}

impl<T> fmt::Debug for FromStrValueParser<T> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "FromStrValueParser<{}>", std::any::type_name::<T>())
    }
}

impl<T> TypedValueParser for FromStrValueParser<T>
where
    T: FromStr + Clone + Send + Sync + 'static,
    T::Err: fmt::Display,
{
    type Value = T;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = require_utf8(cmd, value)?;
        text.parse::<T>().map_err(|err| messages::value_validation(cmd, text, arg, &err.to_string()))
    }
}

/// A function from the text to a value or an error is a value parser.
impl<F, T, E> TypedValueParser for F
where
    F: Fn(&str) -> Result<T, E> + Clone + Send + Sync + 'static,
    T: Send + Sync + Clone + 'static,
    E: Into<BoxError>,
{
    type Value = T;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = require_utf8(cmd, value)?;
        (self)(text).map_err(|err| rejected(cmd, text, arg, err.into()))
    }
}
