//! The documentation, built as the README tells users to build it, shows the
//! modules behind features; built as docs.rs builds it (`--cfg docsrs`), each
//! of them is marked with the feature it needs.

use std::path::{Path, PathBuf};
use std::process::Command;

/// The modules each feature adds, and the feature.
const GATED: [(&str, &str); 4] =
    [("_derive", "derive"), ("complete", "complete"), ("man", "man"), ("markdown", "markdown")];

fn workspace() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).parent().unwrap().to_path_buf()
}

/// The arguments of the README's `cargo doc …` command, without `--open`.
fn readme_doc_args() -> Vec<String> {
    let readme = std::fs::read_to_string(workspace().join("README.md")).unwrap();
    let line = readme
        .lines()
        .find(|line| line.starts_with("cargo doc "))
        .expect("the README shows no `cargo doc` command");
    line.split_whitespace().skip(1).filter(|arg| *arg != "--open").map(str::to_owned).collect()
}

/// Runs the README's command into `target` (its old pages removed first, so
/// that only this build's are found) with `rustdocflags`, and returns where
/// the pages of `vexa` are.
fn build_docs(target: &Path, rustdocflags: Option<&str>) -> PathBuf {
    let _ = std::fs::remove_dir_all(target.join("doc"));
    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    let mut command = Command::new(cargo);
    command.current_dir(workspace()).args(readme_doc_args()).arg("--offline").env("CARGO_TARGET_DIR", target);
    match rustdocflags {
        // The feature marks need nightly's `doc_cfg`; this enables it on a stable toolchain.
        Some(flags) => command.env("RUSTDOCFLAGS", flags).env("RUSTC_BOOTSTRAP", "1"),
        None => command.env_remove("RUSTDOCFLAGS"),
    };
    let output = command.output().expect("cannot run cargo");
    assert!(output.status.success(), "cargo doc failed:\n{}", String::from_utf8_lossy(&output.stderr));
    let stderr = String::from_utf8_lossy(&output.stderr);
    assert!(!stderr.contains("warning"), "cargo doc warned:\n{stderr}");
    target.join("doc").join("vexa")
}

#[test]
fn the_documentation_shows_every_feature_and_marks_it() {
    let target = Path::new(env!("CARGO_TARGET_TMPDIR")).join("rustdoc");

    let pages = build_docs(&target, None);
    for (module, _) in GATED {
        assert!(pages.join(module).join("index.html").is_file(), "no page of the module {module}");
    }

    // The crate's page lists each module with its mark (the modules' own pages
    // carry it too, but older rustdoc leaves it off the pages of re-exported ones).
    let pages = build_docs(&target, Some("--cfg docsrs"));
    let index = std::fs::read_to_string(pages.join("index.html")).unwrap();
    for (module, feature) in GATED {
        let link = format!("class=\"mod\" href=\"{module}/index.html\"");
        let at = index.find(&link).unwrap_or_else(|| panic!("the crate's page does not list {module}"));
        // The entry ends where its description begins (`<dd>` or, in older rustdoc, `desc`).
        let end = ["</dt>", "desc"].iter().filter_map(|end| index[at..].find(end)).min();
        let entry = &index[at..at + end.unwrap_or(index.len() - at)];
        let mark = format!("Available on crate feature `{feature}` only");
        assert!(entry.contains(&mark), "{module} is not marked with the feature {feature}: {entry}");
    }
}
