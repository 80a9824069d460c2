//! The viewer's output is a valid replacement of its input: every example of vexa,
//! the demo, the end-to-end programs and the end-to-end test files are expanded,
//! and the expansions, compiled against `vexa` without its derives, behave exactly
//! like the originals (exit code, standard output and error of each command line;
//! the same test results).
//!
//! A scratch workspace in the test's temporary directory holds two packages: the
//! originals (copies of the sources, with derives) and their expansions (no
//! derives). The viewer reads the package metadata of each copy from the
//! originals' `Cargo.toml`, whose version comes from the workspace. Each package is
//! built (and its test files run) by one `cargo test`, into a target directory of
//! its own workspace, so the outer build is never shared or waited on.
//!
//! Left out: `bench_parse` and `bench_scale` are built but not run (they print
//! timings); test files that need the end-to-end crate's library or binaries
//! (`compile_fail`, `terminal`) or read files from outside it (`engine_build`,
//! `engine_toolchains`, `package_installs`, `vocabularies`, `derive_docs`,
//! `skip_literals`), and files that define macros, whose derives may be inside a
//! macro body.

use std::collections::BTreeSet;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Command, Output};

/// Command lines of each program (in addition to no arguments and `--help`).
const RUNS: &[(&str, &[&str])] = &[
    ("git", &["-C", "repo", "-v", "remote", "add", "origin", "https://example.org/r.git"]),
    ("git", &["remote", "rm", "-vv", "origin"]),
    ("git", &["st", "-s", "-C", "elsewhere"]),
    ("git", &["commit", "-am", "first"]),
    ("git", &["commit"]),
    ("git", &["remote"]),
    ("git", &["--version"]),
    ("git", &["remote", "add", "--help"]),
    ("cargo_plugin", &["build", "--release"]),
    ("cargo_plugin", &["fmt", "--check", "src"]),
    ("config_update", &["--port", "9090", "--root", "site"]),
    ("config_update", &["--port", "x"]),
    ("derive_parser", &["--count", "2", "world"]),
    ("derive_parser", &["--version"]),
    ("derive_args", &["--width", "80", "--height", "24", "--fullscreen"]),
    ("derive_args", &["--width", "80"]),
    ("derive_subcommand", &["add", "milk", "--quantity", "2"]),
    ("derive_subcommand", &["rm", "milk"]),
    ("derive_subcommand", &["clear", "extra"]),
    ("derive_value_enum", &["--format", "comma"]),
    ("derive_value_enum", &["--format", "yaml"]),
    ("demo", &["--version"]),
    ("demo", &["-v", "pack", "--level", "best", "src", "docs", "-o", "out.tar"]),
    ("demo", &["pack", "--help"]),
    ("demo", &["ls", "a.tar", "--limit", "3"]),
    ("demo", &["--color", "sometimes", "list", "a.tar"]),
    ("demo", &["unpack", "a.tar", "--force"]),
    ("demo", &["completions", "zsh"]),
    ("demo", &["man"]),
    ("demo", &["markdown"]),
    ("vserve", &["-p", "81", "-m", "hello", "site"]),
    ("vserve", &["--port", "99999"]),
];

/// Programs that are built but not run.
const NOT_RUN: &[&str] = &["bench_parse", "bench_scale"];

/// Test files that need more than `vexa`. Files that define macros are left out too
/// (see `derives_through_macros`).
const NOT_COPIED: &[&str] = &[
    "compile_fail",
    "terminal",
    "engine_build",
    "engine_toolchains",
    "package_installs",
    "vocabularies",
    "derive_docs",
    "skip_literals",
];

/// Whether a file may derive through its own `macro_rules!`: the viewer leaves
/// macro bodies alone, so such a file cannot compile without the derives.
fn derives_through_macros(path: &Path) -> bool {
    fs::read_to_string(path).unwrap().contains("macro_rules!")
}

struct Sources {
    bins: Vec<(String, PathBuf)>,
    tests: Vec<(String, PathBuf)>,
}

fn repo() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).parent().unwrap().to_path_buf()
}

fn rust_files(dir: &Path) -> Vec<(String, PathBuf)> {
    let mut files: Vec<(String, PathBuf)> = fs::read_dir(dir)
        .unwrap_or_else(|e| panic!("cannot read {}: {e}", dir.display()))
        .map(|entry| entry.unwrap().path())
        .filter(|path| path.extension().is_some_and(|e| e == "rs"))
        .map(|path| (path.file_stem().unwrap().to_string_lossy().into_owned(), path))
        .collect();
    files.sort();
    files
}

fn sources() -> Sources {
    let repo = repo();
    let mut bins = rust_files(&repo.join("vexa/examples"));
    bins.push(("demo".to_string(), repo.join("demo/src/main.rs")));
    bins.extend(rust_files(&repo.join("tests/src/bin")));
    let tests = rust_files(&repo.join("tests/tests"))
        .into_iter()
        .filter(|(name, path)| !NOT_COPIED.contains(&name.as_str()) && !derives_through_macros(path))
        .collect();
    Sources { bins, tests }
}

/// Writes `text` unless the file already holds it, so that rebuilds stay incremental.
fn write(path: &Path, text: &str) {
    fs::create_dir_all(path.parent().unwrap()).unwrap();
    if fs::read_to_string(path).ok().as_deref() != Some(text) {
        fs::write(path, text).unwrap();
    }
}

/// The scratch package `name`; `derive` is `"\"derive\", "` or empty. The other
/// features of `vexa` are those the demo and the end-to-end crate use.
fn manifest(name: &str, derive: &str, sources: &Sources, extra_package_keys: &str) -> String {
    let vexa = repo().join("vexa");
    let mut text = format!(
        "[package]\nname = \"{name}\"\n{extra_package_keys}edition = \"2021\"\npublish = false\nautobins = false\n\
         autotests = false\n\n[dependencies]\nvexa = {{ path = {:?}, features = [{derive}\"complete\", \"man\", \"markdown\"] }}\n",
        vexa.display().to_string()
    );
    for (bin, _) in &sources.bins {
        text += &format!("\n[[bin]]\nname = \"{bin}\"\npath = \"src/bin/{bin}.rs\"\ntest = false\n");
    }
    for (test, _) in &sources.tests {
        text += &format!("\n[[test]]\nname = \"{test}\"\npath = \"tests/{test}.rs\"\n");
    }
    text
}

/// Whether a `#[derive(...)]` line of `source` names a vexa derive.
fn has_vexa_derive(source: &str) -> bool {
    source.lines().filter(|l| l.contains("#[derive(")).any(|l| {
        ["Parser", "Args", "Subcommand", "ValueEnum"].iter().any(|name| l.contains(name))
    })
}

/// Runs the viewer on `file`, with no package variables in its environment.
fn expand(file: &Path) -> String {
    let mut viewer = Command::new(env!("CARGO_BIN_EXE_vexa-expand"));
    for var in ["CARGO_PKG_NAME", "CARGO_PKG_VERSION", "CARGO_PKG_AUTHORS", "CARGO_PKG_DESCRIPTION", "CARGO_MANIFEST_DIR"] {
        viewer.env_remove(var);
    }
    let out = viewer.arg(file).output().unwrap();
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert!(out.status.success() && stderr.is_empty(), "vexa-expand {} failed:\n{stderr}", file.display());
    String::from_utf8(out.stdout).unwrap()
}

/// `cargo test` of one package of the scratch workspace: builds its programs and
/// runs its test files. Returns the test results ("test name ... ok" lines) and
/// the warnings of the build.
fn build_and_test(workspace: &Path, package: &str) -> (BTreeSet<String>, Vec<String>) {
    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    let out = Command::new(cargo)
        .args(["test", "--offline", "--no-fail-fast", "--message-format=short", "-p", package, "--manifest-path"])
        .arg(workspace.join("Cargo.toml"))
        .env("CARGO_TARGET_DIR", workspace.join("target"))
        .env_remove("CARGO_PKG_NAME")
        .output()
        .unwrap();
    let stdout = String::from_utf8_lossy(&out.stdout);
    let stderr = String::from_utf8_lossy(&out.stderr);
    assert!(out.status.success(), "{package} does not build or its tests fail:\n{stderr}\n{stdout}");
    let results = stdout.lines().filter(|l| l.starts_with("test ") && l.contains(" ... ")).map(str::to_string).collect();
    let warnings = stderr.lines().filter(|l| l.contains(": warning: ") && !imports_only_derives(l)).map(str::to_string).collect();
    (results, warnings)
}

/// Whether a warning is about `use` items that only the removed derives used
/// (`use vexa::{Args, Parser};`): they are the user's, and unused only in an
/// expansion.
fn imports_only_derives(warning: &str) -> bool {
    let Some((_, names)) = warning.split_once(": warning: unused import") else { return false };
    let names: Vec<&str> = names.split('`').skip(1).step_by(2).collect();
    !names.is_empty() && names.iter().all(|n| ["Parser", "Args", "Subcommand", "ValueEnum"].contains(n))
}

/// Keeps the package's programs under `into`, before the other package's build
/// writes programs of the same names.
fn keep_programs(workspace: &Path, sources: &Sources, into: &Path) {
    fs::create_dir_all(into).unwrap();
    for (bin, _) in &sources.bins {
        let name = format!("{bin}{}", std::env::consts::EXE_SUFFIX);
        fs::copy(workspace.join("target/debug").join(&name), into.join(&name)).unwrap();
    }
}

fn run(program: &Path, args: &[&str]) -> Output {
    Command::new(program).args(args).env_remove("COLUMNS").env_remove("VSERVE_PORT").env("NO_COLOR", "1").output().unwrap()
}

fn describe(out: &Output) -> String {
    format!(
        "exit {:?}\n--- stdout\n{}--- stderr\n{}",
        out.status.code(),
        String::from_utf8_lossy(&out.stdout),
        String::from_utf8_lossy(&out.stderr)
    )
}

#[test]
fn expansions_compile_without_the_derives_and_behave_like_the_originals() {
    let sources = sources();
    let workspace = Path::new(env!("CARGO_TARGET_TMPDIR")).join("expand-replacement");
    write(
        &workspace.join("Cargo.toml"),
        "[workspace]\nmembers = [\"originals\", \"expanded\"]\nresolver = \"2\"\n\n[workspace.package]\nversion = \"3.1.4\"\n",
    );
    // The originals keep the end-to-end crate's name, which their help texts show.
    let package_keys = "version.workspace = true\nauthors = [\"Ann Example <ann@example.org>\", \"Bo\"]\n\
                        description = \"Checks that expansions replace derives\"\n";
    write(&workspace.join("originals/Cargo.toml"), &manifest("vexa_tests", "\"derive\", ", &sources, package_keys));
    write(&workspace.join("expanded/Cargo.toml"), &manifest("vexa_expanded", "", &sources, package_keys));

    let mut wrongly_unchanged = Vec::new();
    let copies = sources.bins.iter().map(|(n, p)| (format!("src/bin/{n}.rs"), p)).chain(sources.tests.iter().map(|(n, p)| (format!("tests/{n}.rs"), p)));
    for (relative, original) in copies {
        let source = fs::read_to_string(original).unwrap();
        let copy = workspace.join("originals").join(&relative);
        write(&copy, &source);
        let expanded = expand(&copy);
        if (expanded == source) == has_vexa_derive(&source) {
            wrongly_unchanged.push(relative.clone());
        }
        write(&workspace.join("expanded").join(&relative), &expanded);
    }
    assert!(wrongly_unchanged.is_empty(), "files with derives must change, others not: {wrongly_unchanged:?}");

    let (original_results, _) = build_and_test(&workspace, "vexa_tests");
    keep_programs(&workspace, &sources, &workspace.join("run/originals"));
    let (expanded_results, warnings) = build_and_test(&workspace, "vexa_expanded");
    keep_programs(&workspace, &sources, &workspace.join("run/expanded"));
    assert!(warnings.is_empty(), "the expansions compile with warnings:\n{}", warnings.join("\n\n"));
    assert!(!original_results.is_empty(), "no test ran");
    assert_eq!(expanded_results, original_results, "the expanded test files have other results");

    let mut command_lines: Vec<(&str, Vec<&str>)> = RUNS.iter().map(|(n, a)| (*n, a.to_vec())).collect();
    for (bin, _) in &sources.bins {
        command_lines.extend([(bin.as_str(), vec![]), (bin.as_str(), vec!["--help"])]);
    }
    let mut report = String::new();
    for (bin, args) in command_lines.iter().filter(|(bin, _)| !NOT_RUN.contains(bin)) {
        let program = format!("{bin}{}", std::env::consts::EXE_SUFFIX);
        let original = run(&workspace.join("run/originals").join(&program), args);
        let expanded = run(&workspace.join("run/expanded").join(&program), args);
        if (original.status.code(), &original.stdout, &original.stderr) != (expanded.status.code(), &expanded.stdout, &expanded.stderr) {
            report += &format!("\n{bin} {args:?}\noriginal: {}\nexpanded: {}", describe(&original), describe(&expanded));
        }
    }
    assert!(report.is_empty(), "expanded programs behave otherwise:{report}");
}
