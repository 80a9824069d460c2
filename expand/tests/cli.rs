//! What the viewer prints and how it exits: errors with their place, the package
//! metadata it hands the derives, and its usage.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Command, Output};

const PACKAGE_VARIABLES: [&str; 5] =
    ["CARGO_PKG_NAME", "CARGO_PKG_VERSION", "CARGO_PKG_AUTHORS", "CARGO_PKG_DESCRIPTION", "CARGO_MANIFEST_DIR"];

/// A package directory of its own under the test's temporary directory.
fn package(name: &str, manifest: &str, source: &str) -> PathBuf {
    let dir = Path::new(env!("CARGO_TARGET_TMPDIR")).join("expand-cli").join(name);
    fs::create_dir_all(dir.join("src")).unwrap();
    fs::write(dir.join("Cargo.toml"), manifest).unwrap();
    fs::write(dir.join("src/main.rs"), source).unwrap();
    dir.join("src/main.rs")
}

fn viewer(vars: &[(&str, &str)]) -> Command {
    let mut cmd = Command::new(env!("CARGO_BIN_EXE_vexa-expand"));
    for var in PACKAGE_VARIABLES {
        cmd.env_remove(var);
    }
    cmd.envs(vars.iter().copied());
    cmd
}

fn text(out: &Output) -> (String, String) {
    (String::from_utf8_lossy(&out.stdout).into_owned(), String::from_utf8_lossy(&out.stderr).into_owned())
}

const AUTHORED: &str = "use vexa::Parser;\n\n#[derive(Parser)]\n#[command(version, author, about)]\nstruct Cli {}\n\nfn main() {}\n";

#[test]
fn a_failed_derive_is_shown_with_its_place_and_fails_the_run() {
    let file = package(
        "failing",
        "[package]\nname = \"failing\"\nversion = \"0.1.0\"\n",
        "use vexa::Parser;\n\nfn main() {\n    #[derive(Parser)]\n    struct Cli {\n        #[arg(lung)]\n        x: u32,\n    }\n}\n",
    );
    let out = viewer(&[]).arg(&file).output().unwrap();
    let (stdout, stderr) = text(&out);
    assert_eq!(out.status.code(), Some(1), "{stderr}");
    let place = format!("  --> {}:6:15\n", file.display());
    assert!(stderr.starts_with("error: attribute `lung` requires a value\n") && stderr.contains(&place), "{stderr}");
    assert!(stdout.contains("::core::compile_error!"), "the derive's own output is still shown:\n{stdout}");

    let out = viewer(&[]).arg(file.with_file_name("missing.rs")).output().unwrap();
    assert_eq!(out.status.code(), Some(1));
    assert!(text(&out).1.starts_with("error: cannot read "), "{}", text(&out).1);
}

#[test]
fn metadata_comes_from_the_nearest_manifest_and_its_workspace() {
    let root = Path::new(env!("CARGO_TARGET_TMPDIR")).join("expand-cli").join("workspace");
    fs::create_dir_all(&root).unwrap();
    fs::write(
        root.join("Cargo.toml"),
        "[workspace]\nmembers = [\"member\"]\n\n[workspace.package]\nversion = \"7.8.9\"\nauthors = [\"Ann\", \"Bo\"]\n",
    )
    .unwrap();
    let file = package(
        "workspace/member",
        "[package]\nname = \"member-tool\"\nversion.workspace = true\nauthors = { workspace = true }\n\
         description = \"Does member things\"\n",
        AUTHORED,
    );
    let out = viewer(&[]).arg(&file).output().unwrap();
    let (stdout, stderr) = text(&out);
    assert!(out.status.success(), "{stderr}");
    for expected in ["\"member-tool\"", "\"7.8.9\"", "Ann", "Bo", "\"Does member things\""] {
        assert!(stdout.contains(expected), "{expected} is missing:\n{stdout}");
    }
}

#[test]
fn metadata_in_the_environment_comes_first_unless_cargo_set_it_for_the_viewer() {
    let source = "#[derive(vexa::Parser)]\n#[command(version)]\nstruct Cli {}\n";
    let file = package("from-env", "[package]\nname = \"manifest-name\"\nversion = \"1.0.0\"\n", source);
    let out = viewer(&[("CARGO_PKG_NAME", "env-name"), ("CARGO_PKG_VERSION", "2.0.0")]).arg(&file).output().unwrap();
    let (stdout, _) = text(&out);
    assert!(stdout.contains("\"env-name\"") && stdout.contains("\"2.0.0\"") && !stdout.contains("manifest-name"), "{stdout}");

    // `cargo run -p vexa-expand` describes the viewer's own package; the file's wins.
    let own = [("CARGO_PKG_NAME", "vexa-expand"), ("CARGO_MANIFEST_DIR", env!("CARGO_MANIFEST_DIR"))];
    let (stdout, _) = text(&viewer(&own).arg(&file).output().unwrap());
    assert!(stdout.contains("\"manifest-name\"") && !stdout.contains("\"vexa-expand\""), "{stdout}");
}

#[test]
fn usage() {
    let out = viewer(&[]).output().unwrap();
    assert_eq!(out.status.code(), Some(2));
    assert!(text(&out).1.starts_with("Usage: vexa-expand FILE.rs"));
    let out = viewer(&[]).arg("--help").output().unwrap();
    assert!(out.status.success() && text(&out).0.starts_with("Usage: vexa-expand FILE.rs"));
}
