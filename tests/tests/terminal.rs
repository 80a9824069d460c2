//! What a user of a derived program sees in a terminal and around it: help
//! wrapped to the terminal's width (checked in a real terminal, tmux), colour by
//! the usual conventions, and output to streams that fail.

use std::process::{Command, Output, Stdio};
use std::sync::atomic::{AtomicUsize, Ordering};
use std::time::{Duration, Instant};

/// Numbers terminals and commands, so that none is mistaken for another.
static SERIAL: AtomicUsize = AtomicUsize::new(0);

const VSERVE: &str = env!("CARGO_BIN_EXE_vserve");

fn vserve(args: &[&str]) -> Command {
    let mut cmd = Command::new(VSERVE);
    cmd.args(args);
    for var in ["COLUMNS", "NO_COLOR", "CLICOLOR", "CLICOLOR_FORCE", "VSERVE_PORT", "VSERVE_MAX_TERM_WIDTH"] {
        cmd.env_remove(var);
    }
    cmd
}

fn text(output: &Output) -> (String, String) {
    (String::from_utf8_lossy(&output.stdout).into_owned(), String::from_utf8_lossy(&output.stderr).into_owned())
}

#[cfg(target_os = "linux")]
#[test]
fn help_and_version_written_to_a_full_device_fail() {
    for arg in ["--help", "--version"] {
        let full = std::fs::OpenOptions::new().write(true).open("/dev/full").unwrap();
        let output = vserve(&[arg]).stdout(full).output().unwrap();
        let (_, stderr) = text(&output);
        assert_eq!(output.status.code(), Some(1), "{arg}: {stderr}");
        assert!(stderr.starts_with("error: cannot write to standard output: No space left on device"), "{stderr}");
    }
}

#[test]
fn help_written_to_a_closed_pipe_ends_quietly() {
    let mut child = vserve(&["--help"]).stdout(Stdio::piped()).stderr(Stdio::piped()).spawn().unwrap();
    drop(child.stdout.take());
    let output = child.wait_with_output().unwrap();
    assert_eq!(output.status.code(), Some(0));
    assert_eq!(text(&output).1, "");
}

#[test]
fn colour_is_forced_or_refused_by_the_environment() {
    // (environment, whether the help to a pipe has escapes)
    let cases: &[(&[(&str, &str)], bool)] = &[
        (&[], false),
        (&[("CLICOLOR_FORCE", "1")], true),
        (&[("CLICOLOR_FORCE", "0")], false),
        (&[("CLICOLOR_FORCE", "1"), ("NO_COLOR", "1")], true),
    ];
    for (env, coloured) in cases {
        let output = vserve(&["--help"]).envs(env.iter().copied()).output().unwrap();
        let (stdout, _) = text(&output);
        assert_eq!(stdout.contains('\u{1b}'), *coloured, "{env:?}:\n{stdout}");
        let output = vserve(&["--port", "x"]).envs(env.iter().copied()).output().unwrap();
        assert_eq!(text(&output).1.contains('\u{1b}'), *coloured, "{env:?}: errors follow the same rule");
    }
}

#[test]
fn help_to_a_pipe_wraps_at_columns_or_100() {
    let longest = |output: Output| text(&output).0.lines().map(|l| l.chars().count()).max().unwrap();
    // (COLUMNS, the range the widest line must fall in)
    for (columns, widest) in [(None, 90..=100), (Some("50"), 40..=50), (Some("200"), 90..=100)] {
        let mut cmd = vserve(&["--help"]);
        cmd.envs(columns.map(|c| ("COLUMNS", c)));
        let at = longest(cmd.output().unwrap());
        assert!(widest.contains(&at), "COLUMNS={columns:?}: {at}");
    }
}

/// A terminal of a given size, run by tmux; `None` when tmux is not installed
/// (the test command installs it and sets `VEXA_REQUIRE_TMUX` so that it is
/// never skipped there).
struct Terminal {
    socket: std::path::PathBuf,
}

impl Terminal {
    fn open(columns: usize) -> Option<Terminal> {
        if Command::new("tmux").arg("-V").output().is_err() {
            assert!(std::env::var_os("VEXA_REQUIRE_TMUX").is_none(), "tmux is required but not installed");
            eprintln!("tmux is not installed: terminal tests skipped");
            return None;
        }
        let name = format!("vexa-test-{}-{}.sock", std::process::id(), SERIAL.fetch_add(1, Ordering::Relaxed));
        let term = Terminal { socket: std::env::temp_dir().join(name) };
        let status = term
            .tmux(&["new-session", "-d", "-x", &columns.to_string(), "-y", "60", "-s", "t", "sh"])
            .status()
            .unwrap();
        assert!(status.success());
        Some(term)
    }

    fn tmux(&self, args: &[&str]) -> Command {
        let mut cmd = Command::new("tmux");
        cmd.arg("-S").arg(&self.socket).args(["-f", "/dev/null"]).args(args);
        cmd.env_remove("TMUX");
        cmd
    }

    /// Runs `line` in the terminal's shell and returns the screen once the
    /// command has ended, its exit status shown as `DONE-<status>` on the last
    /// line; with `escapes`, the screen keeps its colour sequences.
    fn run(&self, line: &str, escapes: bool) -> String {
        let mark = format!("END{}", SERIAL.fetch_add(1, Ordering::Relaxed));
        let line = format!("clear; {line}; echo {mark} \"DONE\"-$?");
        self.tmux(&["send-keys", "-t", "t", &line, "Enter"]).status().unwrap();
        let start = Instant::now();
        loop {
            let mut capture = vec!["capture-pane", "-p", "-J", "-t", "t"];
            if escapes {
                capture.push("-e");
            }
            let out = self.tmux(&capture).output().unwrap();
            let screen = String::from_utf8_lossy(&out.stdout).into_owned();
            if let Some(end) = screen.find(&format!("{mark} DONE-")) {
                return screen[..end].to_owned() + &screen[end + mark.len() + 1..];
            }
            assert!(start.elapsed() < Duration::from_secs(20), "no answer in the terminal:\n{screen}");
            std::thread::sleep(Duration::from_millis(50));
        }
    }
}

impl Drop for Terminal {
    fn drop(&mut self) {
        let _ = self.tmux(&["kill-server"]).status();
        let _ = std::fs::remove_file(&self.socket);
    }
}

fn env_free(line: &str) -> String {
    format!("env -u COLUMNS -u NO_COLOR -u CLICOLOR -u CLICOLOR_FORCE TERM=xterm-256color {line}")
}

fn widest_line(screen: &str) -> usize {
    screen.lines().filter(|l| !l.contains("DONE-")).map(|l| l.trim_end().chars().count()).max().unwrap()
}

#[test]
fn help_fits_the_terminal_it_is_shown_in() {
    for columns in [60, 80] {
        let Some(term) = Terminal::open(columns) else { return };
        let screen = term.run(&env_free(&format!("{VSERVE} --help")), false);
        let widest = widest_line(&screen);
        assert!(widest <= columns, "{columns} columns, a line of {widest}:\n{screen}");
        assert!(widest > columns - 15, "{columns} columns: help does not use the width:\n{screen}");
        assert!(screen.contains("DONE-0"), "{screen}");
    }
}

#[test]
fn help_on_a_wide_terminal_is_as_wide_as_on_a_normal_one_unless_the_program_says() {
    let Some(term) = Terminal::open(200) else { return };
    // (the program's max_term_width, the width its help's widest line takes)
    for (max, widest) in [(None, 86..=100), (Some(150), 101..=150), (Some(0), 101..=200)] {
        let env = max.map_or(String::new(), |m| format!("VSERVE_MAX_TERM_WIDTH={m}"));
        let screen = term.run(&format!("{} {env} {VSERVE} --help", env_free("")), false);
        assert!(widest.contains(&widest_line(&screen)), "max_term_width {max:?} at 200 columns:\n{screen}");
        assert!(screen.contains("DONE-0"), "{screen}");
    }
}

#[test]
fn help_is_coloured_in_a_terminal_unless_told_otherwise() {
    let Some(term) = Terminal::open(80) else { return };
    // (environment, whether the screen shows colour)
    for (env, coloured) in [("", true), ("NO_COLOR=1", false), ("CLICOLOR=0", false), ("TERM=dumb", false)] {
        let screen = term.run(&format!("{} {env} {VSERVE} --help", env_free("")), true);
        assert_eq!(screen.contains("\u{1b}["), coloured, "`{env}`:\n{screen}");
        let screen = term.run(&format!("{} {env} {VSERVE} --port x", env_free("")), true);
        assert_eq!(screen.contains("\u{1b}["), coloured, "`{env}`, an error:\n{screen}");
    }
}

#[test]
fn help_piped_from_a_terminal_does_not_take_its_width() {
    let Some(term) = Terminal::open(60) else { return };
    let screen = term.run(&env_free(&format!("{VSERVE} --help | cat > /tmp/vexa-pipe-{}.txt", std::process::id())), false);
    assert!(screen.contains("DONE-0"), "{screen}");
    let file = format!("/tmp/vexa-pipe-{}.txt", std::process::id());
    let help = std::fs::read_to_string(&file).unwrap();
    std::fs::remove_file(&file).unwrap();
    let widest = help.lines().map(|l| l.chars().count()).max().unwrap();
    assert!(widest > 60 && widest <= 100, "wrapped at {widest}:\n{help}");
    assert!(!help.contains('\u{1b}'), "no colour into a pipe:\n{help}");
}

#[test]
fn errors_name_the_variable_a_value_came_from_and_how_to_pass_a_hyphen_value() {
    // (environment, arguments, the message's first line, its tip)
    type Case<'a> = (&'a [(&'a str, &'a str)], &'a [&'a str], &'a str, &'a str);
    let cases: &[Case] = &[
        (&[("VSERVE_PORT", "abc")], &[],
         "error: invalid value 'abc' for '--port <PORT>' (from VSERVE_PORT): invalid digit found in string", ""),
        (&[("VSERVE_PORT", "abc")], &["--port", "99999"],
         "error: invalid value '99999' for '--port <PORT>': 99999 is not in 0..=65535", ""),
        (&[], &["--message", "-x"],
         "error: a value is required for '--message <MESSAGE>' but none was supplied",
         "  tip: to pass '-x' as a value, use '--message=-x'"),
        (&[], &["-m", "--port"],
         "error: a value is required for '--message <MESSAGE>' but none was supplied",
         "  tip: to pass '--port' as a value, use '--message=--port'"),
        (&[], &["-x"], "error: unexpected argument '-x' found", "  tip: to pass '-x' as a value, use '-- -x'"),
    ];
    for (env, args, first, tip) in cases {
        let output = vserve(args).envs(env.iter().copied()).output().unwrap();
        let (_, stderr) = text(&output);
        assert_eq!(output.status.code(), Some(2), "{args:?}: {stderr}");
        assert_eq!(stderr.lines().next(), Some(*first), "{args:?}:\n{stderr}");
        if tip.is_empty() {
            assert!(!stderr.contains("tip:"), "{args:?}:\n{stderr}");
        } else {
            assert!(stderr.lines().any(|line| line == *tip), "{args:?}:\n{stderr}");
        }
    }
    for value in ["--message=-x", "-m-x"] {
        let output = vserve(&[value]).output().unwrap();
        assert_eq!(text(&output).0, "serving . on port 8080\nmessage: -x\n", "{value}");
    }
}
