//! Parsers over a fixed set of possible values: `ValueEnum` types and string lists.

use std::ffi::OsStr;
use std::fmt;
use std::marker::PhantomData;

use super::builtin::require_utf8;
use super::TypedValueParser;
use crate::model::{Arg, Command, PossibleValue};
use crate::command_error::messages::{self, Tip};
use crate::model::value_enum::ValueEnum;
use crate::error::Error;
use crate::suggest;

/// Finds the possible value `value` selects, by name or alias, honouring
/// the argument's `ignore_case`; returns its position among `values`.
fn select(cmd: &Command, arg: Option<&Arg>, value: &OsStr, values: &[PossibleValue]) -> Result<usize, Error> {
    let text = require_utf8(cmd, value)?;
    let ignore_case = arg.is_some_and(Arg::is_ignore_case_set);
    if let Some(found) = values.iter().position(|pv| pv.matches_as_set(text, ignore_case)) {
        return Ok(found);
    }
    let visible: Vec<&str> = values.iter().filter(|pv| !pv.is_hide_set()).map(PossibleValue::get_name).collect();
    let tips: Vec<Tip> = suggest::closest(text, visible.iter().copied()).map(Tip::SimilarValue).into_iter().collect();
    Err(messages::invalid_value(cmd, text, arg, &visible, &tips))
}

/// Parses the possible values of a [`ValueEnum`] type into the variant.
pub struct EnumValueParser<E>(PhantomData<fn() -> E>);

impl<E: ValueEnum + Clone + Send + Sync + 'static> EnumValueParser<E> {
    /// The parser for `E`.
    pub fn new() -> Self {
        EnumValueParser(PhantomData)
    }
}

impl<E: ValueEnum + Clone + Send + Sync + 'static> Default for EnumValueParser<E> {
    fn default() -> Self {
        Self::new()
    }
}

impl<E> Clone for EnumValueParser<E> {
    fn clone(&self) -> Self {
        EnumValueParser(PhantomData)
    }
}

impl<E> fmt::Debug for EnumValueParser<E> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "EnumValueParser<{}>", std::any::type_name::<E>())
    }
}

impl<E: ValueEnum + Clone + Send + Sync + 'static> TypedValueParser for EnumValueParser<E> {
    type Value = E;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<E, Error> {
        // Skipped variants have no possible value and can never be chosen.
        let (variants, values): (Vec<&E>, Vec<PossibleValue>) = E::value_variants()
            .iter()
            .filter_map(|variant| variant.to_possible_value().map(|pv| (variant, pv)))
            .unzip();
        let found = select(cmd, arg, value, &values)?;
        Ok(variants[found].clone())
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(E::value_variants().iter().filter_map(ValueEnum::to_possible_value)))
    }
}

/// Accepts one of a list of strings, storing the chosen name as a `String`.
#[derive(Clone, Debug)]
pub struct PossibleValuesParser(Vec<PossibleValue>);

impl PossibleValuesParser {
    /// The parser for these values.
    pub fn new(values: impl IntoIterator<Item = impl Into<PossibleValue>>) -> Self {
        PossibleValuesParser(values.into_iter().map(Into::into).collect())
    }
}

impl TypedValueParser for PossibleValuesParser {
    type Value = String;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        let found = select(cmd, arg, value, &self.0)?;
        Ok(self.0[found].get_name().to_owned())
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(self.0.iter().cloned()))
    }
}
