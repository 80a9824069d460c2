//! Parsers that pass another parser's result through a function.

use std::ffi::{OsStr, OsString};

use super::{rejected, BoxError, TypedValueParser};
use crate::model::{Arg, Command, PossibleValue};
use crate::error::Error;

/// `parser`'s value passed through `func`.
#[derive(Clone, Debug)]
pub struct MapValueParser<P, F> {
    parser: P,
    func: F,
}

impl<P, F, T> MapValueParser<P, F>
where
    P: TypedValueParser,
    F: Fn(P::Value) -> T + Clone + Send + Sync + 'static,
    T: Send + Sync + Clone + 'static,
{
    pub(crate) fn new(parser: P, func: F) -> Self {
        MapValueParser { parser, func }
    }
}

impl<P, F, T> TypedValueParser for MapValueParser<P, F>
where
    P: TypedValueParser,
    F: Fn(P::Value) -> T + Clone + Send + Sync + 'static,
    T: Send + Sync + Clone + 'static,
{
    type Value = T;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        self.parser.parse_ref(cmd, arg, value).map(&self.func)
    }

    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<T, Error> {
        self.parser.parse(cmd, arg, value).map(&self.func)
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.parser.possible_values()
    }
}

/// `parser`'s value passed through the fallible `func`.
#[derive(Clone, Debug)]
pub struct TryMapValueParser<P, F> {
    parser: P,
    func: F,
}

impl<P, F, T, E> TryMapValueParser<P, F>
where
    P: TypedValueParser,
    F: Fn(P::Value) -> Result<T, E> + Clone + Send + Sync + 'static,
    T: Send + Sync + Clone + 'static,
    E: Into<BoxError>,
{
    pub(crate) fn new(parser: P, func: F) -> Self {
        TryMapValueParser { parser, func }
    }
}

impl<P, F, T, E> TypedValueParser for TryMapValueParser<P, F>
where
    P: TypedValueParser,
    F: Fn(P::Value) -> Result<T, E> + Clone + Send + Sync + 'static,
    T: Send + Sync + Clone + 'static,
    E: Into<BoxError>,
{
    type Value = T;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let parsed = self.parser.parse_ref(cmd, arg, value)?;
        (self.func)(parsed).map_err(|err| rejected(cmd, &value.to_string_lossy(), arg, err.into()))
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.parser.possible_values()
    }
}
