//! `ValueEnum`: a type whose values are a fixed list of possible values.

use super::possible_value::PossibleValue;

/// A type with a fixed set of values, each with a possible value for the
/// command line.
pub trait ValueEnum: Sized + Clone {
    /// All variants, in the order help lists them.
    fn value_variants<'a>() -> &'a [Self];

    /// The variant `input` names, by name or alias, optionally ignoring case.
    fn from_str(input: &str, ignore_case: bool) -> Result<Self, String> {
        Self::value_variants()
            .iter()
            .find(|variant| variant.to_possible_value().is_some_and(|pv| pv.matches(input, ignore_case)))
            .cloned()
            .ok_or_else(|| format!("invalid variant: {input}"))
    }

    /// The variant's possible value; `None` for a variant that is skipped.
    fn to_possible_value(&self) -> Option<PossibleValue>;
}
