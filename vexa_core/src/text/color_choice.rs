//! `ColorChoice`: whether help and errors are written in colour (as the value
//! of an argument in `model/color_choice.rs`).

use std::fmt;

/// Whether help, usage and error output is written with its styles.
///
/// Set it with [`Command::color`](crate::Command::color); subcommands use
/// their parent's. As a [`ValueEnum`](crate::ValueEnum) it serves as the value of a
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
    pub(crate) fn name(self) -> &'static str {
        match self {
            ColorChoice::Auto => "auto",
            ColorChoice::Always => "always",
            ColorChoice::Never => "never",
        }
    }
}

impl fmt::Display for ColorChoice {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.name())
    }
}
