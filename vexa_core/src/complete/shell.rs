//! `Shell`: the shells completion scripts are written for.

use std::fmt;
use std::path::Path;
use std::str::FromStr;

use crate::model::PossibleValue;
use crate::model::value_enum::ValueEnum;

/// A shell a completion script can be generated for.
///
/// It is a [`ValueEnum`], so `completions <SHELL>` is one
/// `#[arg(value_enum)] shell: Shell` field; it is also read from its name
/// and shown by it.
///
/// ```
/// use vexa::complete::Shell;
///
/// let shell: Shell = "pwsh".parse().unwrap();
/// assert_eq!((shell, shell.to_string()), (Shell::PowerShell, "powershell".to_owned()));
/// assert!("tcsh".parse::<Shell>().is_err());
/// ```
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

    /// The shell a path to its program names, by the program's file name
    /// (`/usr/bin/zsh`, `C:\\…\\pwsh.exe`); `None` for any other program.
    ///
    /// ```
    /// use vexa::complete::Shell;
    ///
    /// assert_eq!(Shell::from_shell_path("/usr/local/bin/fish"), Some(Shell::Fish));
    /// assert_eq!(Shell::from_shell_path("pwsh.exe"), Some(Shell::PowerShell));
    /// assert_eq!(Shell::from_shell_path("/bin/tcsh"), None);
    /// ```
    pub fn from_shell_path(path: impl AsRef<Path>) -> Option<Shell> {
        let path = path.as_ref();
        let name = match path.extension() {
            Some(extension) if extension.eq_ignore_ascii_case("exe") => path.file_stem(),
            _ => path.file_name(),
        };
        match name?.to_str()? {
            "bash" => Some(Shell::Bash),
            "zsh" => Some(Shell::Zsh),
            "fish" => Some(Shell::Fish),
            "pwsh" | "powershell" | "powershell_ise" => Some(Shell::PowerShell),
            "elvish" => Some(Shell::Elvish),
            _ => None,
        }
    }

    /// The user's shell, from `$SHELL`; `None` when it is unset or not one
    /// of these.
    ///
    /// ```
    /// use vexa::complete::Shell;
    ///
    /// let shell = Shell::from_env().unwrap_or(Shell::Bash);
    /// # let _ = shell;
    /// ```
    pub fn from_env() -> Option<Shell> {
        Shell::from_shell_path(std::env::var_os("SHELL")?)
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
