//! `CompleteEnv`: run-time completion, the program answering its shell.
//!
//! One line at the top of `main` does it all. With the environment variable
//! (`COMPLETE` unless renamed) set to a shell's name and no other word on
//! the command line, the program prints the shell's registration script:
//! a function that, at each TAB, calls the program back with the words typed
//! so far (after `--`) and the cursor's word index (in `_VEXA_COMPLETE_INDEX`).
//! Called so, it prints the candidates in that shell's format. Either way it
//! exits; with the variable unset or empty it returns and the program runs.
//!
//! The answer is data, one candidate a line, the first line saying what the
//! shell completes by itself (`-`, `files`, `dirs`, `commands`, `users`,
//! `hosts`), the part of the word that completion goes on from, and the
//! prefix the shell puts before what it finds. The registration functions
//! only read these lines: nothing a program or its completers return is run
//! as shell code. A candidate holding a line break or a tab cannot be one
//! line and is left out.

mod bash;
mod elvish;
mod fish;
mod powershell;
mod zsh;

use std::ffi::{OsStr, OsString};
use std::io::{self, Write};
use std::path::{Path, PathBuf};

use super::engine::{offer_at, CompletionCandidate, Offer, ShellValues};
use super::Shell;
use crate::builder::Command;

/// The environment variable naming the cursor's word to the program.
const INDEX_VAR: &str = "_VEXA_COMPLETE_INDEX";

/// Run-time completion: `CompleteEnv::with_factory(Cli::command).complete()`
/// as the first line of `main`, and in the shell's start-up file:
///
/// | shell | start-up file | line |
/// |---|---|---|
/// | bash | `~/.bashrc` | `source <(COMPLETE=bash prog)` |
/// | zsh | `~/.zshrc` | `source <(COMPLETE=zsh prog)` |
/// | fish | `~/.config/fish/config.fish` | `COMPLETE=fish prog \| source` |
/// | PowerShell | `$PROFILE` | `$env:COMPLETE = "powershell"; prog \| Out-String \| Invoke-Expression; Remove-Item Env:\COMPLETE` |
/// | elvish | `~/.config/elvish/rc.elv` | `eval (E:COMPLETE=elvish prog \| slurp)` |
///
/// ```no_run
/// use vexa::complete::CompleteEnv;
/// use vexa::{Arg, Command};
///
/// fn command() -> Command {
///     Command::new("prog").arg(Arg::new("name"))
/// }
///
/// CompleteEnv::with_factory(command).var("PROG_COMPLETE").complete();
/// let matches = command().get_matches();
/// ```
pub struct CompleteEnv<F> {
    factory: F,
    var: String,
    bin: Option<String>,
    completer: Option<String>,
}

impl<F: Fn() -> Command> CompleteEnv<F> {
    /// Completion of the command `factory` builds (e.g. `Cli::command`),
    /// called only when completing.
    pub fn with_factory(factory: F) -> Self {
        CompleteEnv { factory, var: "COMPLETE".to_owned(), bin: None, completer: None }
    }

    /// The environment variable that turns completion on (`COMPLETE`); a
    /// name of letters, digits and `_`.
    #[must_use]
    pub fn var(mut self, var: impl Into<String>) -> Self {
        self.var = var.into();
        self
    }

    /// The command name completion is registered for (the file name of the
    /// program as started, else the command's bin name or name).
    #[must_use]
    pub fn bin(mut self, bin: impl Into<String>) -> Self {
        self.bin = Some(bin.into());
        self
    }

    /// The program the shell calls back (the program as started: a name
    /// found on `PATH`, or its path made absolute).
    #[must_use]
    pub fn completer(mut self, completer: impl Into<String>) -> Self {
        self.completer = Some(completer.into());
        self
    }

    /// Completes when asked to and exits (0, or 1 when the answer cannot be
    /// written, or 2 for an unknown shell name); returns otherwise.
    pub fn complete(self) {
        let current_dir = std::env::current_dir().ok();
        match self.try_complete(std::env::args_os(), current_dir.as_deref()) {
            Ok(false) => {}
            Ok(true) => std::process::exit(0),
            Err(err) => {
                let _ = writeln!(io::stderr(), "error: {err}");
                std::process::exit(if err.kind() == io::ErrorKind::InvalidInput { 2 } else { 1 });
            }
        }
    }

    /// Completes when the variable is set, writing to standard output, for
    /// the command line `args` (the program first) started in
    /// `current_dir`: whether it did.
    pub fn try_complete(self, args: impl IntoIterator<Item = impl Into<OsString>>, current_dir: Option<&Path>) -> io::Result<bool> {
        let Some(shell) = std::env::var_os(&self.var).filter(|value| !value.is_empty()) else { return Ok(false) };
        let index = std::env::var_os(INDEX_VAR);
        let args: Vec<OsString> = args.into_iter().map(Into::into).collect();
        let answer = self.answer(&shell, index.as_deref(), &args, current_dir)?;
        let mut out = io::stdout().lock();
        out.write_all(&answer)?;
        out.flush()?;
        Ok(true)
    }

    /// What the program prints for `shell` (the variable's value), the
    /// index variable and the command line `args`.
    fn answer(&self, shell: &OsStr, index: Option<&OsStr>, args: &[OsString], current_dir: Option<&Path>) -> io::Result<Vec<u8>> {
        let shell = shell_named(shell)?;
        let words = match args.get(1).map(OsString::as_os_str) {
            Some(dashes) if dashes == "--" => &args[2..],
            _ => &args[args.len().min(1)..],
        };
        if words.is_empty() {
            return self.registration(shell, args.first().map(OsString::as_os_str), current_dir).map(String::into_bytes);
        }
        let index = index.and_then(|index| index.to_str()?.parse::<usize>().ok()).unwrap_or(words.len() - 1);
        let mut cmd = (self.factory)();
        Ok(quietly(|| match shell {
            Shell::Bash => bash::answer(&mut cmd, words, index),
            _ => {
                let words = &words[..index.saturating_add(1).min(words.len())];
                let offer = offer_at(&mut cmd, words, index);
                match shell {
                    Shell::Zsh => zsh::answer(&offer),
                    Shell::PowerShell => powershell::answer(&offer),
                    _ => whole_words(&offer),
                }
            }
        }))
    }

    /// The script that registers completion of the program in `shell`.
    fn registration(&self, shell: Shell, started_as: Option<&OsStr>, current_dir: Option<&Path>) -> io::Result<String> {
        if !is_name(&self.var) {
            let message = format!("the completion variable `{}` is not a name of letters, digits and `_`", self.var);
            return Err(io::Error::new(io::ErrorKind::InvalidInput, message));
        }
        let started = started_as.map(Path::new);
        let bin = self.bin.clone().or_else(|| started?.file_name()?.to_str().map(str::to_owned)).unwrap_or_else(|| {
            let cmd = (self.factory)();
            cmd.get_bin_name().unwrap_or(cmd.get_name()).to_owned()
        });
        let completer = self.completer.clone().or_else(|| completer_path(started?, current_dir)).unwrap_or_else(|| bin.clone());
        let names = Registration { bin: &bin, completer: &completer, var: &self.var };
        Ok(match shell {
            Shell::Bash => bash::register(&names),
            Shell::Zsh => zsh::register(&names),
            Shell::Fish => fish::register(&names),
            Shell::PowerShell => powershell::register(&names),
            _ => elvish::register(&names),
        })
    }
}

/// Whether `var` can be named in every shell's code as it is.
fn is_name(var: &str) -> bool {
    var.starts_with(|c: char| c.is_ascii_alphabetic() || c == '_') && var.chars().all(|c| c.is_ascii_alphanumeric() || c == '_')
}

/// What a registration script names.
struct Registration<'a> {
    /// The command completed.
    bin: &'a str,
    /// The program called back.
    completer: &'a str,
    /// The variable set to the shell's name when calling back.
    var: &'a str,
}

impl Registration<'_> {
    /// `template` filled with the holes the bash, zsh and fish registrations
    /// share: the shell function `{fn_prefix}{bin}_complete`, and the command and
    /// program written as `quote` writes a word of that shell.
    fn fill(&self, template: &str, fn_prefix: &str, quote: fn(&str) -> String) -> String {
        super::fill(
            template,
            &[
                ("bin", &super::comment_text(self.bin)),
                ("fn", &format!("{fn_prefix}{}_complete", super::identifier(self.bin))),
                ("var", self.var),
                ("index", INDEX_VAR),
                ("completer", &quote(self.completer)),
                ("bin_word", &quote(self.bin)),
            ],
        )
    }
}

fn shell_named(name: &OsStr) -> io::Result<Shell> {
    let known = || <Shell as crate::ValueEnum>::value_variants().iter().map(|shell| shell.name()).collect::<Vec<_>>().join(", ");
    name.to_str().and_then(|name| name.parse::<Shell>().ok()).ok_or_else(|| {
        let message = format!("unknown shell '{}' to complete in (one of: {})", name.to_string_lossy(), known());
        io::Error::new(io::ErrorKind::InvalidInput, message)
    })
}

/// The program as the shell should call it back: a bare name as it is (found
/// on `PATH`), a path made absolute.
fn completer_path(started: &Path, current_dir: Option<&Path>) -> Option<String> {
    let text = started.to_str()?;
    if !text.contains(std::path::MAIN_SEPARATOR) && !text.contains('/') {
        return Some(text.to_owned());
    }
    let absolute: PathBuf = match current_dir {
        Some(dir) if started.is_relative() => dir.join(started),
        _ => started.to_path_buf(),
    };
    // `components` leaves out the `.` of `./prog`.
    absolute.components().collect::<PathBuf>().to_str().map(str::to_owned)
}

/// `answer()`, with the panic messages of completers kept off the terminal.
fn quietly(answer: impl FnOnce() -> Vec<u8>) -> Vec<u8> {
    let hook = std::panic::take_hook();
    std::panic::set_hook(Box::new(|_| {}));
    let answer = answer();
    std::panic::set_hook(hook);
    answer
}

/// The first line of the answer: what the shell completes by itself, the
/// part of the word it goes on from, and the prefix it puts before what it
/// finds (which bash, having split the word, may not want: `prefix`).
fn header(offer: &Offer, prefix: &OsStr) -> Vec<u8> {
    let action = match offer.shell {
        None => "-",
        Some(ShellValues::Files) => "files",
        Some(ShellValues::Dirs) => "dirs",
        Some(ShellValues::Commands) => "commands",
        Some(ShellValues::Users) => "users",
        Some(ShellValues::Hosts) => "hosts",
    };
    let (current, prefix) = (offer.current.as_encoded_bytes(), prefix.as_encoded_bytes());
    let mut line = action.as_bytes().to_vec();
    if one_field(current) && one_field(prefix) {
        for field in [current, prefix] {
            line.push(b'\t');
            line.extend_from_slice(field);
        }
    } else {
        line = b"-\t\t".to_vec();
    }
    line.push(b'\n');
    line
}

fn one_field(bytes: &[u8]) -> bool {
    !bytes.iter().any(|&b| b == b'\n' || b == b'\t')
}

/// The candidates that fit on a line, in their order.
fn lines(candidates: &[CompletionCandidate]) -> impl Iterator<Item = &CompletionCandidate> {
    candidates.iter().filter(|candidate| one_field(candidate.get_value().as_encoded_bytes()))
}

/// The answer as fish and elvish read it: each candidate as the whole word
/// (the prefix and the value) and its help, `value<TAB>help`.
fn whole_words(offer: &Offer) -> Vec<u8> {
    let mut out = header(offer, &offer.prefix);
    for candidate in lines(&offer.candidates) {
        out.extend_from_slice(offer.prefix.as_encoded_bytes());
        out.extend_from_slice(candidate.get_value().as_encoded_bytes());
        end_line(&mut out, b'\t', candidate);
    }
    out
}

/// Ends a candidate's line: its help after `separator` if it has any.
fn end_line(out: &mut Vec<u8>, separator: u8, candidate: &CompletionCandidate) {
    let help = help_text(candidate);
    if !help.is_empty() {
        out.push(separator);
        out.extend_from_slice(help.as_bytes());
    }
    out.push(b'\n');
}

/// A candidate's help on one line, without tabs.
fn help_text(candidate: &CompletionCandidate) -> String {
    let plain = candidate.get_help().map(|help| help.to_plain()).unwrap_or_default();
    let line = plain.lines().map(str::trim).find(|line| !line.is_empty()).unwrap_or_default();
    line.replace('\t', " ")
}


#[cfg(test)]
mod tests;
