//! Runs each example program the way a user would, and checks what it prints and
//! how it exits. `cargo test` builds the examples before the tests.

use std::path::PathBuf;
use std::process::Command;

fn example(name: &str) -> Command {
    // target/<profile>/deps/examples-<hash> → target/<profile>/examples/<name>
    let mut path: PathBuf = std::env::current_exe().unwrap();
    path.pop();
    path.pop();
    path.push("examples");
    path.push(format!("{name}{}", std::env::consts::EXE_SUFFIX));
    assert!(path.exists(), "example {name} was not built at {}", path.display());
    let mut cmd = Command::new(path);
    cmd.env_remove("COLUMNS").env("NO_COLOR", "1");
    cmd
}

/// (example, arguments, exit code, text that standard output or error must hold)
const RUNS: &[(&str, &[&str], i32, &str)] = &[
    ("git", &["-C", "repo", "-v", "remote", "add", "origin", "https://example.org/r.git"], 0,
     "in repo (verbosity 1)\nremote add origin https://example.org/r.git\n"),
    ("git", &["remote", "rm", "-vv", "origin"], 0, "in . (verbosity 2)\nremote remove origin\n"),
    ("git", &["st", "-s", "-C", "elsewhere"], 0, "in elsewhere (verbosity 0)\nstatus (short)\n"),
    ("git", &["commit", "-am", "first"], 0, "commit -a: first\n"),
    ("git", &["commit"], 2, "the following required argument was not provided:\n  --message <MESSAGE>"),
    ("git", &["remote"], 2, "Usage: git remote [OPTIONS] <COMMAND>"),
    ("git", &["--version"], 0, "git 0.1.0\n"),
    ("cargo_plugin", &["build", "--release"], 0, "building (release)\n"),
    ("cargo_plugin", &["fmt", "--check", "src"], 0, "would run tool-fmt with [\"--check\", \"src\"]\n"),
    ("config_update", &[], 0, "serving /srv/www on 0.0.0.0:8000\n"),
    ("config_update", &["--port", "9090", "--root", "site"], 0, "serving site on 0.0.0.0:9090\n"),
    ("config_update", &["--port", "x"], 2, "invalid value 'x' for '--port <PORT>'"),
    ("derive_parser", &["--count", "2", "world"], 0, "Hello, world!\nHello, world!\n"),
    ("derive_parser", &[], 2, "<NAME>"),
    ("derive_args", &["--width", "80", "--height", "24", "--fullscreen"], 0, "80x24 full screen\n"),
    ("derive_args", &["--width", "80"], 2, "--height <HEIGHT>"),
    ("derive_args", &[], 0, "100x30\n"),
    ("derive_subcommand", &["add", "milk", "--quantity", "2"], 0, "added 2 x milk\n"),
    ("derive_subcommand", &["rm", "milk"], 0, "removed milk\n"),
    ("derive_value_enum", &["--format", "comma"], 0, "format: csv\n"),
    ("derive_value_enum", &["--format", "yaml"], 2, "[possible values: text, json, csv]"),
];

#[test]
fn examples_behave_as_documented() {
    for (name, args, code, expected) in RUNS {
        let out = example(name).args(*args).output().unwrap();
        let stdout = String::from_utf8_lossy(&out.stdout);
        let stderr = String::from_utf8_lossy(&out.stderr);
        assert_eq!(out.status.code(), Some(*code), "{name} {args:?}\nstdout:\n{stdout}\nstderr:\n{stderr}");
        let text = if *code == 0 { &stdout } else { &stderr };
        if *code == 0 && !expected.contains("Usage") {
            assert!(text.ends_with(expected), "{name} {args:?} printed:\n{text}");
        } else {
            assert!(text.contains(expected), "{name} {args:?} printed:\n{text}");
        }
    }
}

#[test]
fn examples_show_their_help() {
    for name in ["git", "cargo_plugin", "config_update", "derive_parser", "derive_args", "derive_subcommand", "derive_value_enum"] {
        let out = example(name).arg("--help").output().unwrap();
        assert_eq!(out.status.code(), Some(0), "{name} --help");
        let help = String::from_utf8(out.stdout).unwrap();
        assert!(help.contains("Usage: "), "{name} --help printed:\n{help}");
    }
}
