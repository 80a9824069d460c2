//! The package metadata a derive reads (`CARGO_PKG_NAME` and the like): from the
//! environment where set, else from the `Cargo.toml` nearest to the file.

use std::ffi::OsStr;
use std::fs;
use std::path::{Path, PathBuf};

use crate::manifest::{read_table, Value};

/// (variable, manifest key) of each piece of metadata.
const VARIABLES: [(&str, &str); 4] = [
    ("CARGO_PKG_NAME", "name"),
    ("CARGO_PKG_VERSION", "version"),
    ("CARGO_PKG_AUTHORS", "authors"),
    ("CARGO_PKG_DESCRIPTION", "description"),
];

/// The metadata variables for expanding `file`.
pub fn for_file(file: &Path) -> Vec<(String, String)> {
    let from_env = !run_by_cargo_for_this_tool();
    let manifest = nearest_manifest(file).and_then(|path| PackageKeys::read(&path));
    VARIABLES
        .iter()
        .filter_map(|(variable, key)| {
            let value = std::env::var(variable).ok().filter(|_| from_env);
            let value = value.or_else(|| manifest.as_ref()?.value(key))?;
            Some((variable.to_string(), value))
        })
        .collect()
}

/// `cargo run -p vexa-expand` sets the package variables to this tool's own; those
/// say nothing about the file.
fn run_by_cargo_for_this_tool() -> bool {
    std::env::var_os("CARGO_MANIFEST_DIR").as_deref() == Some(OsStr::new(env!("CARGO_MANIFEST_DIR")))
}

fn nearest_manifest(file: &Path) -> Option<PathBuf> {
    let file = fs::canonicalize(file).ok()?;
    file.ancestors().skip(1).map(|dir| dir.join("Cargo.toml")).find(|m| m.is_file())
}

/// A package's keys, with those it inherits from its workspace looked up there.
struct PackageKeys {
    own: Vec<(String, Value)>,
    workspace: Vec<(String, Value)>,
}

impl PackageKeys {
    fn read(manifest: &Path) -> Option<PackageKeys> {
        let own = read_table(&fs::read_to_string(manifest).ok()?, "package")?;
        let workspace = if own.iter().any(|(_, v)| *v == Value::Inherited) {
            workspace_package(manifest).unwrap_or_default()
        } else {
            Vec::new()
        };
        Some(PackageKeys { own, workspace })
    }

    /// The key's value as Cargo passes it on: authors joined by `:`.
    fn value(&self, key: &str) -> Option<String> {
        let mut value = lookup(&self.own, key)?;
        if *value == Value::Inherited {
            value = lookup(&self.workspace, key)?;
        }
        match value {
            Value::Text(text) => Some(text.clone()),
            Value::List(items) => Some(items.join(":")),
            Value::Inherited => None,
        }
    }
}

fn lookup<'a>(keys: &'a [(String, Value)], key: &str) -> Option<&'a Value> {
    keys.iter().find(|(k, _)| k == key).map(|(_, v)| v)
}

/// The `[workspace.package]` table of the workspace root above `manifest`: the first
/// manifest (the package's own included) that has a `[workspace]` table.
fn workspace_package(manifest: &Path) -> Option<Vec<(String, Value)>> {
    manifest.parent()?.ancestors().map(|dir| dir.join("Cargo.toml")).filter(|m| m.is_file()).find_map(|m| {
        let text = fs::read_to_string(&m).ok()?;
        read_table(&text, "workspace")?;
        Some(read_table(&text, "workspace.package").unwrap_or_default())
    })
}
