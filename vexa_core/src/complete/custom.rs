//! The completers an application attaches: to an argument with `Arg::add`
//! (`ArgValueCandidates`, `ArgValueCompleter`), to a command with
//! `Command::add` (`SubcommandCandidates`).

use std::ffi::OsStr;
use std::fmt;
use std::sync::Arc;

use super::candidate::CompletionCandidate;

/// Lists every value of an argument; completion keeps those that start
/// with the word at the cursor. Implemented by every
/// `Fn() -> Vec<CompletionCandidate>` and by an application's own types.
pub trait ValueCandidates: Send + Sync {
    /// All the values.
    fn candidates(&self) -> Vec<CompletionCandidate>;
}

impl<F: Fn() -> Vec<CompletionCandidate> + Send + Sync> ValueCandidates for F {
    fn candidates(&self) -> Vec<CompletionCandidate> {
        self()
    }
}

/// Completes a value from what is typed of it (a path, the prefix of a
/// remote name; after `--name=` or an attached short option, the part
/// after those, and likewise what follows them is returned); what it
/// returns is offered as it is. Implemented by every
/// `Fn(&OsStr) -> Vec<CompletionCandidate>` and by an application's own types.
pub trait ValueCompleter: Send + Sync {
    /// The candidates for the word `current`.
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate>;
}

impl<F: Fn(&OsStr) -> Vec<CompletionCandidate> + Send + Sync> ValueCompleter for F {
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        self(current)
    }
}

/// The values of an argument, computed when the user presses TAB:
/// `#[arg(add = ArgValueCandidates::new(list_jobs))]`.
#[derive(Clone)]
pub struct ArgValueCandidates(Arc<dyn ValueCandidates>);

impl ArgValueCandidates {
    /// Asks `candidates` for the values.
    pub fn new(candidates: impl ValueCandidates + 'static) -> Self {
        ArgValueCandidates(Arc::new(candidates))
    }

    /// All the values.
    pub fn candidates(&self) -> Vec<CompletionCandidate> {
        self.0.candidates()
    }
}

/// A completer of an argument's value, given the word at the cursor:
/// `#[arg(add = ArgValueCompleter::new(PathCompleter::file()))]`.
#[derive(Clone)]
pub struct ArgValueCompleter(Arc<dyn ValueCompleter>);

impl ArgValueCompleter {
    /// Asks `completer` for the candidates.
    pub fn new(completer: impl ValueCompleter + 'static) -> Self {
        ArgValueCompleter(Arc::new(completer))
    }

    /// The candidates for the word `current`.
    pub fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        self.0.complete(current)
    }
}

/// Subcommand names offered beside those a command defines (aliases kept in
/// a configuration file, external commands found on `PATH`):
/// `Command::new("git").add(SubcommandCandidates::new(config_aliases))`.
/// Like [`ArgValueCandidates`], those that start with the word at the
/// cursor are offered.
#[derive(Clone)]
pub struct SubcommandCandidates(Arc<dyn ValueCandidates>);

impl SubcommandCandidates {
    /// Asks `candidates` for the names.
    pub fn new(candidates: impl ValueCandidates + 'static) -> Self {
        SubcommandCandidates(Arc::new(candidates))
    }

    /// All the names.
    pub fn candidates(&self) -> Vec<CompletionCandidate> {
        self.0.candidates()
    }
}

impl ValueCandidates for ArgValueCandidates {
    fn candidates(&self) -> Vec<CompletionCandidate> {
        self.0.candidates()
    }
}

impl ValueCompleter for ArgValueCompleter {
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        self.0.complete(current)
    }
}

macro_rules! opaque_debug {
    ($($type:ident),*) => {$(
        impl fmt::Debug for $type {
            fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
                f.write_str(concat!(stringify!($type), "(..)"))
            }
        }
    )*};
}

opaque_debug!(ArgValueCandidates, ArgValueCompleter, SubcommandCandidates);
