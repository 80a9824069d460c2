//! `Generator`: what writes a completion script, the five shells as
//! generators, and the functions that run one on a command.

use std::io::{self, Write};
use std::path::{Path, PathBuf};

use super::model::Tree;
use super::{bash, elvish, fish, powershell, zsh, Shell};
use crate::model::Command;

/// Writes the completion script of a command for one shell (or any other
/// format an application defines).
///
/// ```
/// use std::io::Write;
/// use vexa::complete::{generate_to, Generator};
/// use vexa::Command;
///
/// /// The subcommands, one a line, for a launcher that reads them.
/// struct Names;
///
/// impl Generator for Names {
///     fn file_name(&self, name: &str) -> String {
///         format!("{name}.names")
///     }
///     fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
///         for sub in cmd.get_subcommands() {
///             let _ = writeln!(buf, "{}", sub.get_name());
///         }
///     }
/// }
///
/// let dir = std::env::temp_dir().join(format!("vexa-names-{}", std::process::id()));
/// std::fs::create_dir_all(&dir).unwrap();
/// let mut cmd = Command::new("prog").subcommand(Command::new("run"));
/// let path = generate_to(Names, &mut cmd, "prog", &dir).unwrap();
/// assert_eq!(std::fs::read_to_string(&path).unwrap(), "run\nhelp\n");
/// # std::fs::remove_dir_all(&dir).unwrap();
/// ```
pub trait Generator {
    /// The conventional file name of the script for the program `name`.
    fn file_name(&self, name: &str) -> String;

    /// Writes the script of `cmd` to `buf`. The command is built (as
    /// [`generate`] does before it calls this), and its bin name, else its
    /// name, is the program the shell completes.
    fn generate(&self, cmd: &Command, buf: &mut dyn Write);
}

/// The shells as [`Generator`]s of their own, for code that names one.
///
/// ```
/// use vexa::complete::{shells::Zsh, try_generate, Generator};
/// use vexa::Command;
///
/// let mut script = Vec::new();
/// try_generate(Zsh, &mut Command::new("prog"), "prog", &mut script).unwrap();
/// assert!(script.starts_with(b"#compdef prog"));
/// assert_eq!(Zsh.file_name("prog"), "_prog");
/// ```
pub mod shells {
    /// GNU Bash: `NAME.bash`.
    #[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
    pub struct Bash;
    /// The Z shell: `_NAME`.
    #[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
    pub struct Zsh;
    /// The friendly interactive shell: `NAME.fish`.
    #[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
    pub struct Fish;
    /// PowerShell: `_NAME.ps1`.
    #[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
    pub struct PowerShell;
    /// Elvish: `NAME.elv`.
    #[derive(Clone, Copy, Debug, Default, PartialEq, Eq)]
    pub struct Elvish;
}

impl Generator for Shell {
    fn file_name(&self, name: &str) -> String {
        match self {
            Shell::Bash => format!("{name}.bash"),
            Shell::Zsh => format!("_{name}"),
            Shell::Fish => format!("{name}.fish"),
            Shell::PowerShell => format!("_{name}.ps1"),
            Shell::Elvish => format!("{name}.elv"),
        }
    }

    fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
        // A command not built yet is built on a copy, so that the script
        // holds the automatic help flags and subcommand as parsing does.
        let built;
        let cmd = if cmd.built {
            cmd
        } else {
            let mut copy = cmd.clone();
            copy.build();
            built = copy;
            &built
        };
        let bin = cmd.get_bin_name().unwrap_or(cmd.get_name()).to_owned();
        let tree = Tree::new(cmd, bin);
        let script = match self {
            Shell::Bash => bash::script(&tree),
            Shell::Zsh => zsh::script(&tree),
            Shell::Fish => fish::script(&tree),
            Shell::PowerShell => powershell::script(&tree),
            Shell::Elvish => elvish::script(&tree),
        };
        // A failed write reaches `try_generate` through the buffer it gave.
        let _ = buf.write_all(script.as_bytes());
    }
}

macro_rules! shell_generators {
    ($($name:ident),*) => {$(
        impl Generator for shells::$name {
            fn file_name(&self, name: &str) -> String {
                Shell::$name.file_name(name)
            }

            fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
                Shell::$name.generate(cmd, buf)
            }
        }
    )*};
}

shell_generators!(Bash, Zsh, Fish, PowerShell, Elvish);

/// Writes the completion script of `cmd` for `gen` to `buf`; `bin_name`
/// is the program name the shell completes.
///
/// The command is built first (automatic help flags, the `help`
/// subcommand, global arguments passed down), as when it parses. When the
/// script cannot be written the program ends, as printed help does: with a
/// message on stderr and exit status 1, or quietly when the reader has
/// closed the pipe. [`try_generate`] returns the failure instead.
///
/// ```no_run
/// use vexa::complete::{generate, Shell};
/// use vexa::{value_parser, Arg, Command};
///
/// fn cli() -> Command {
///     Command::new("prog").subcommand(Command::new("completions").arg(Arg::new("shell").value_parser(value_parser!(Shell))))
/// }
///
/// let matches = cli().get_matches();
/// if let Some(("completions", sub)) = matches.subcommand() {
///     let shell = *sub.get_one::<Shell>("shell").unwrap();
///     generate(shell, &mut cli(), "prog", &mut std::io::stdout());
/// }
/// ```
pub fn generate<G: Generator, S: Into<String>>(gen: G, cmd: &mut Command, bin_name: S, buf: &mut dyn Write) {
    match try_generate(gen, cmd, bin_name, buf) {
        Ok(()) => {}
        Err(err) if err.kind() == io::ErrorKind::BrokenPipe => std::process::exit(0),
        Err(err) => {
            let _ = writeln!(io::stderr(), "error: cannot write the completion script: {err}");
            std::process::exit(1)
        }
    }
}

/// Writes the completion script as [`generate`] does, and returns the
/// first failure to write it.
///
/// ```
/// use vexa::complete::{shells::Fish, try_generate};
/// use vexa::Command;
///
/// let mut script = Vec::new();
/// try_generate(Fish, &mut Command::new("prog"), "prog", &mut script).unwrap();
/// assert!(String::from_utf8(script).unwrap().contains("complete -c 'prog'"));
/// ```
pub fn try_generate<G: Generator, S: Into<String>>(gen: G, cmd: &mut Command, bin_name: S, buf: &mut dyn Write) -> io::Result<()> {
    cmd.set_bin_name(bin_name.into());
    cmd.build();
    let mut recorded = Recorded { inner: buf, error: None };
    gen.generate(cmd, &mut recorded);
    match recorded.error {
        Some(err) => Err(err),
        None => recorded.inner.flush(),
    }
}

/// Writes the completion script into the directory `out_dir` under the
/// generator's file name, and returns the file's path: what a build
/// script calls.
///
/// ```no_run
/// // build.rs
/// use vexa::complete::{generate_to, Shell};
/// use vexa::ValueEnum;
///
/// # fn cli() -> vexa::Command { vexa::Command::new("prog") }
/// fn main() -> std::io::Result<()> {
///     let out_dir = std::env::var_os("OUT_DIR").unwrap();
///     for &shell in Shell::value_variants() {
///         let path = generate_to(shell, &mut cli(), "prog", &out_dir)?;
///         println!("cargo:warning=completion file is generated: {}", path.display());
///     }
///     Ok(())
/// }
/// ```
pub fn generate_to<G: Generator, S: Into<String>, T: AsRef<Path>>(
    gen: G,
    cmd: &mut Command,
    bin_name: S,
    out_dir: T,
) -> io::Result<PathBuf> {
    let bin_name = bin_name.into();
    let path = out_dir.as_ref().join(gen.file_name(&bin_name));
    let mut file = io::BufWriter::new(std::fs::File::create(&path)?);
    try_generate(gen, cmd, bin_name, &mut file)?;
    Ok(path)
}

/// A writer that keeps the first failure of the writer it wraps, for
/// generators that write without looking at the results.
struct Recorded<'a> {
    inner: &'a mut dyn Write,
    error: Option<io::Error>,
}

impl Recorded<'_> {
    /// Keeps a failure (but an interruption, which `write_all` retries)
    /// and hands the generator one of the same kind.
    fn keep<T>(&mut self, result: io::Result<T>) -> io::Result<T> {
        result.map_err(|err| {
            let kind = err.kind();
            if kind != io::ErrorKind::Interrupted && self.error.is_none() {
                self.error = Some(err);
            }
            kind.into()
        })
    }
}

impl Write for Recorded<'_> {
    fn write(&mut self, bytes: &[u8]) -> io::Result<usize> {
        let result = self.inner.write(bytes);
        self.keep(result)
    }

    fn flush(&mut self) -> io::Result<()> {
        let result = self.inner.flush();
        self.keep(result)
    }
}
