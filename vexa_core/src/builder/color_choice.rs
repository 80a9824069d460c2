//! `ColorChoice`: whether help and errors are written in colour.

use std::fmt;
use std::str::FromStr;

use super::possible_value::PossibleValue;
use crate::builder::value_enum::ValueEnum;

/// Whether help, usage and error output is written with its styles.
///
/// Set it with [`Command::color`](crate::Command::color); subcommands use
/// their parent's. As a [`ValueEnum`] it serves as the value of a
/// `--color <WHEN>` option too:
///
/// ```
/// use vexa::{value_parser, Arg, ColorChoice, Command};
///
/// let matches = Command::new("app")
///     .arg(Arg::new("color").long("color").value_parser(value_parser!(ColorChoice)))
///     .get_matches_from(["app", "--color", "never"]);
/// assert_eq!(matches.get_one::<ColorChoice>("color"), Some(&ColorChoice::Never));
/// ```
#[derive(Clone, Copy, Debug, Default, PartialEq, Eq, Hash)]
pub enum ColorChoice {
    /// Colour when the output goes to a terminal, by the usual conventions:
    /// the first rule that applies decides.
    ///
    /// 1. `CLICOLOR_FORCE` set to anything but empty or `0`: colour, even
    ///    into a pipe or a file;
    /// 2. output that is not a terminal (a pipe, a file): no colour;
    /// 3. `NO_COLOR` set to anything but empty, `CLICOLOR=0` or `TERM=dumb`:
    ///    no colour;
    /// 4. otherwise colour.
    ///
    /// Each stream is judged on its own: help on standard output and errors
    /// on standard error.
    #[default]
    Auto,
    /// Always colour, on a terminal or not, whatever the environment says.
    Always,
    /// Never colour, whatever the environment says.
    Never,
}

impl ColorChoice {
    /// The names `--color` takes: `auto`, `always`, `never`.
    fn name(self) -> &'static str {
        match self {
            ColorChoice::Auto => "auto",
            ColorChoice::Always => "always",
            ColorChoice::Never => "never",
        }
    }
}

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

impl fmt::Display for ColorChoice {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.name())
    }
}

impl FromStr for ColorChoice {
    type Err = String;

    fn from_str(text: &str) -> Result<Self, String> {
        <ColorChoice as ValueEnum>::from_str(text, false)
    }
}
