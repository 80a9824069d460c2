//! `Shell`: the shells completion scripts are written for.

use std::fmt;
use std::str::FromStr;

use crate::builder::PossibleValue;
use crate::builder::value_enum::ValueEnum;

/// A shell a completion script can be generated for.
///
/// It is a [`ValueEnum`], so `completions <SHELL>` is one
/// `#[arg(value_enum)] shell: Shell` field.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum Shell {
    /// GNU Bash.
    Bash,
    /// The Z shell.
    Zsh,
    /// The friendly interactive shell.
    Fish,
    /// PowerShell (Windows PowerShell and PowerShell 7).
    PowerShell,
    /// Elvish.
    Elvish,
}

impl Shell {
    /// The shell's name on the command line, as in `completions zsh`.
    pub fn name(self) -> &'static str {
        match self {
            Shell::Bash => "bash",
            Shell::Zsh => "zsh",
            Shell::Fish => "fish",
            Shell::PowerShell => "powershell",
            Shell::Elvish => "elvish",
        }
    }

    fn help(self) -> &'static str {
        match self {
            Shell::Bash => "Bash: source the script, or put it in bash-completion's completions directory",
            Shell::Zsh => "Zsh: put the script in a directory of $fpath as _PROGRAM",
            Shell::Fish => "Fish: put the script in ~/.config/fish/completions/PROGRAM.fish",
            Shell::PowerShell => "PowerShell: dot-source the script from your profile",
            Shell::Elvish => "Elvish: put the script in a module and use it from rc.elv",
        }
    }
}

impl ValueEnum for Shell {
    fn value_variants<'a>() -> &'a [Self] {
        &[Shell::Bash, Shell::Zsh, Shell::Fish, Shell::PowerShell, Shell::Elvish]
    }

    fn to_possible_value(&self) -> Option<PossibleValue> {
        let value = PossibleValue::new(self.name()).help(self.help());
        Some(if *self == Shell::PowerShell { value.alias("pwsh") } else { value })
    }
}

impl FromStr for Shell {
    type Err = String;

    fn from_str(name: &str) -> Result<Self, String> {
        <Shell as ValueEnum>::from_str(name, true)
    }
}

impl fmt::Display for Shell {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.name())
    }
}
