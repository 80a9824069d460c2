//! `PathCompleter`: paths completed by the program from the word at the
//! cursor, for values where the shell's own file completion is not wanted
//! (a filter, another base directory).

use std::ffi::{OsStr, OsString};
use std::fmt;
use std::path::{Path, PathBuf};
use std::sync::Arc;

use super::super::candidate::CompletionCandidate;
use super::super::custom::ValueCompleter;
use crate::parser::os_str::slice;

/// Which paths a completer offers.
type PathFilter = Arc<dyn Fn(&Path) -> bool + Send + Sync>;

#[derive(Clone, Copy, PartialEq, Eq)]
enum Entries {
    Any,
    Files,
    Dirs,
}

/// Completes the word at the cursor as a path: the entries of the
/// directory it names that start with its last component, a directory
/// with a `/` after it (so that completion goes on inside), names starting
/// with `.` only once the word's last component does.
///
/// ```no_run
/// use vexa::complete::engine::{ArgValueCompleter, PathCompleter};
/// use vexa::Arg;
///
/// let config = Arg::new("config")
///     .long("config")
///     .add(ArgValueCompleter::new(PathCompleter::file().filter(|path| path.extension().is_some_and(|e| e == "toml"))));
/// ```
#[derive(Clone)]
pub struct PathCompleter {
    entries: Entries,
    filter: Option<PathFilter>,
    current_dir: Option<PathBuf>,
}

impl PathCompleter {
    /// Files and directories.
    pub fn any() -> Self {
        PathCompleter { entries: Entries::Any, filter: None, current_dir: None }
    }

    /// Files (directories are offered to go into).
    pub fn file() -> Self {
        PathCompleter { entries: Entries::Files, ..PathCompleter::any() }
    }

    /// Directories only.
    pub fn dir() -> Self {
        PathCompleter { entries: Entries::Dirs, ..PathCompleter::any() }
    }

    /// Offers only the paths `filter` accepts (directories offered to go
    /// into a file's directory are always kept).
    #[must_use]
    pub fn filter(mut self, filter: impl Fn(&Path) -> bool + Send + Sync + 'static) -> Self {
        self.filter = Some(Arc::new(filter));
        self
    }

    /// Completes a relative word from `dir` instead of the process's
    /// current directory.
    #[must_use]
    pub fn current_dir(mut self, dir: impl Into<PathBuf>) -> Self {
        self.current_dir = Some(dir.into());
        self
    }

    /// Whether `path` (a directory when `is_dir`) is offered.
    fn offers(&self, path: &Path, is_dir: bool) -> bool {
        let wanted = match self.entries {
            Entries::Any => true,
            Entries::Files if is_dir => return true,
            Entries::Files => true,
            Entries::Dirs => is_dir,
        };
        wanted && self.filter.as_ref().is_none_or(|filter| filter(path))
    }

    /// The directory the word's parent part names, as the process reaches it.
    fn search_dir(&self, parent: &OsStr) -> PathBuf {
        let parent = Path::new(parent);
        let home = std::env::var_os("HOME");
        let expanded = match (parent.strip_prefix("~"), home) {
            (Ok(rest), Some(home)) => PathBuf::from(home).join(rest),
            _ => parent.to_path_buf(),
        };
        match &self.current_dir {
            Some(base) if expanded.is_relative() => base.join(expanded),
            _ if expanded.as_os_str().is_empty() => PathBuf::from("."),
            _ => expanded,
        }
    }
}

impl Default for PathCompleter {
    fn default() -> Self {
        PathCompleter::any()
    }
}

impl fmt::Debug for PathCompleter {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("PathCompleter").field("current_dir", &self.current_dir).finish_non_exhaustive()
    }
}

impl ValueCompleter for PathCompleter {
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        let split = current.as_encoded_bytes().iter().rposition(|&b| b == b'/').map_or(0, |at| at + 1);
        let parent = slice(current, 0, split).to_owned();
        let name = slice(current, split, current.len());
        let Ok(entries) = std::fs::read_dir(self.search_dir(&parent)) else { return Vec::new() };
        let mut found: Vec<(OsString, bool)> = Vec::new();
        for entry in entries.flatten() {
            let file_name = entry.file_name();
            let entry_bytes = file_name.as_encoded_bytes();
            if !entry_bytes.starts_with(name.as_encoded_bytes()) || (entry_bytes.starts_with(b".") && !name.as_encoded_bytes().starts_with(b".")) {
                continue;
            }
            let is_dir = entry.path().is_dir();
            if self.offers(&entry.path(), is_dir) {
                found.push((file_name, is_dir));
            }
        }
        found.sort();
        found
            .into_iter()
            .map(|(file_name, is_dir)| {
                let mut value = parent.clone();
                value.push(file_name);
                if is_dir {
                    value.push("/");
                }
                CompletionCandidate::new(value)
            })
            .collect()
    }
}
