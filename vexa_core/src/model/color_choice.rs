//! `ColorChoice` as the value of an argument: its possible values and `FromStr`.

use std::str::FromStr;

use super::possible_value::PossibleValue;
use super::value_enum::ValueEnum;
use crate::text::ColorChoice;

impl ValueEnum for ColorChoice {
    fn value_variants<'a>() -> &'a [Self] {
        &[ColorChoice::Auto, ColorChoice::Always, ColorChoice::Never]
    }

    fn to_possible_value(&self) -> Option<PossibleValue> {
        let help = match self {
            ColorChoice::Auto => "Use colour on a terminal",
            ColorChoice::Always => "Always use colour",
            ColorChoice::Never => "Never use colour",
        };
        Some(PossibleValue::new(self.name()).help(help))
    }
}

impl FromStr for ColorChoice {
    type Err = String;

    fn from_str(text: &str) -> Result<Self, String> {
        <ColorChoice as ValueEnum>::from_str(text, false)
    }
}
