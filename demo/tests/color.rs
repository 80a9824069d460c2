//! `--color` governs the demo's own help and usage errors, wherever it stands on
//! the command line and whatever the environment says.

use std::process::Command;

/// Runs the demo with colour forced by the environment (`CLICOLOR_FORCE`), which
/// only `--color never` may overrule; returns (exit status, what it printed).
fn demo(args: &[&str]) -> (Option<i32>, String) {
    let output = Command::new(env!("CARGO_BIN_EXE_vexa-demo"))
        .args(args)
        .env("CLICOLOR_FORCE", "1")
        .env_remove("NO_COLOR")
        .env_remove("VEXA_DEMO_QUIET")
        .output()
        .unwrap();
    let text = String::from_utf8_lossy(&output.stdout).into_owned() + &String::from_utf8_lossy(&output.stderr);
    (output.status.code(), text)
}

#[test]
fn color_never_takes_the_colour_out_of_help_and_errors() {
    // (arguments, exit status, whether the output is coloured, what it shows)
    let cases: &[(&[&str], i32, bool, &str)] = &[
        (&["--help"], 0, true, "Packs and unpacks archives"),
        (&["--color", "never", "--help"], 0, false, "Packs and unpacks archives"),
        (&["--color=never", "-h"], 0, false, "Packs and unpacks archives"),
        (&["pack", "--color", "never", "--help"], 0, false, "Pack files into an archive"),
        (&["list", "--help", "--color", "never"], 0, false, "List the contents of an archive"),
        (&["--color", "always", "--color", "never", "list"], 2, false, "'--color <COLOR>' cannot be used multiple times"),
        (&["--color", "never", "pack"], 2, false, "error: the following required argument was not provided"),
        (&["pack", "a", "--level", "slow", "--color=never"], 2, false, "error: invalid value 'slow' for '--level <LEVEL>'"),
        (&["--color", "never", "unpakc"], 2, false, "error: unrecognized subcommand 'unpakc'"),
        (&["pack"], 2, true, "the following required argument was not provided"),
        // After `--` the words are files, not options.
        (&["pack", "--level", "slow", "--", "--color", "never"], 2, true, "invalid value 'slow'"),
        // An invalid choice is reported; the environment's colour stays.
        (&["--color", "sometimes", "pack", "a"], 2, true, "invalid value 'sometimes' for '--color <COLOR>'"),
    ];
    for &(args, status, coloured, shown) in cases {
        let (code, text) = demo(args);
        assert_eq!(code, Some(status), "{args:?}:\n{text}");
        assert_eq!(text.contains('\u{1b}'), coloured, "{args:?}:\n{text}");
        assert!(without_colour(&text).contains(shown), "{args:?}:\n{text}");
    }
}

#[test]
fn the_program_runs_with_the_colour_it_was_given() {
    let (code, text) = demo(&["--color", "never", "pack", "src", "-o", "out.tar"]);
    assert_eq!(code, Some(0), "{text}");
    assert_eq!(text, "verbosity: 0, colour: Never\npacking 1 input(s) into out.tar at level Default\n");
}

/// The text without its colour sequences (`ESC [ digits and ; m`).
fn without_colour(text: &str) -> String {
    let mut plain = String::new();
    let mut rest = text;
    while let Some(start) = rest.find("\u{1b}[") {
        plain.push_str(&rest[..start]);
        let after = &rest[start + 2..];
        let end = after.find(|c: char| !c.is_ascii_digit() && c != ';').unwrap_or(after.len());
        rest = after[end..].strip_prefix('m').unwrap_or(&after[end..]);
    }
    plain + rest
}

/// The screen of a terminal (tmux, 120 columns) in which `line` ran, colour
/// sequences kept; `None` when tmux is not installed and the test command did not
/// require it (`VEXA_REQUIRE_TMUX`).
fn on_a_terminal(name: &str, line: &str) -> Option<String> {
    if Command::new("tmux").arg("-V").output().is_err() {
        assert!(std::env::var_os("VEXA_REQUIRE_TMUX").is_none(), "tmux is required but not installed");
        eprintln!("SKIPPED: tmux is not installed");
        return None;
    }
    let socket = std::env::temp_dir().join(format!("vexa-demo-{}-{name}.sock", std::process::id()));
    let tmux = |args: &[&str]| {
        let mut cmd = Command::new("tmux");
        cmd.arg("-S").arg(&socket).args(["-f", "/dev/null"]).args(args).env_remove("TMUX");
        cmd.output().unwrap()
    };
    let script = format!("env -u NO_COLOR -u CLICOLOR -u CLICOLOR_FORCE TERM=xterm-256color {line}; echo DONE-$?; sleep 60");
    assert!(tmux(&["new-session", "-d", "-x", "120", "-y", "60", "-s", "t", &script]).status.success());
    let start = std::time::Instant::now();
    let screen = loop {
        let screen = String::from_utf8_lossy(&tmux(&["capture-pane", "-p", "-e", "-J", "-t", "t"]).stdout).into_owned();
        if screen.contains("DONE-") || start.elapsed() > std::time::Duration::from_secs(20) {
            break screen;
        }
        std::thread::sleep(std::time::Duration::from_millis(50));
    };
    tmux(&["kill-server"]);
    let _ = std::fs::remove_file(&socket);
    Some(screen)
}

#[test]
fn on_a_terminal_help_and_errors_are_coloured_unless_color_never() {
    let demo = env!("CARGO_BIN_EXE_vexa-demo");
    // (name, arguments, whether the screen is coloured, its exit status)
    let cases = [
        ("help", "--help", true, "DONE-0"),
        ("help-never", "--color never --help", false, "DONE-0"),
        ("error", "pack", true, "DONE-2"),
        ("error-never", "pack --color=never", false, "DONE-2"),
    ];
    for (name, args, coloured, done) in cases {
        let Some(screen) = on_a_terminal(name, &format!("{demo} {args}")) else { return };
        assert!(screen.contains(done), "{args}:\n{screen}");
        assert_eq!(screen.contains("\u{1b}["), coloured, "{args}:\n{screen}");
    }
}
