//! What a program sees: exit codes, output streams and colour, checked by
//! running this test binary again as a child that parses and exits.

use std::process::Command as Process;

use vexa::{Arg, ArgAction, ColorChoice, Command};

const CHILD_ARGS: &str = "VEXA_EXIT_CODES_CHILD_ARGS";
/// The child's `ColorChoice`, by name.
const CHILD_COLOR: &str = "VEXA_EXIT_CODES_CHILD_COLOR";

fn app() -> Command {
    Command::new("app")
        .version("3.1")
        .arg(Arg::new("count").long("count").value_parser(vexa::value_parser!(u8)))
        .arg(Arg::new("flag").long("flag").action(ArgAction::SetTrue))
}

/// Runs in the child: parses the words given in the environment and prints
/// what it got; errors, help and version exit inside `get_matches_from`.
#[test]
fn child_entry() {
    let Ok(words) = std::env::var(CHILD_ARGS) else { return };
    let args = std::iter::once("app").chain(words.split(' ').filter(|w| !w.is_empty()));
    // `always/plain-help`: colour, but not for help.
    let setting = std::env::var(CHILD_COLOR).unwrap_or_default();
    let (name, plain_help) = match setting.split_once('/') {
        Some((name, _)) => (name, true),
        None => (setting.as_str(), false),
    };
    let color: ColorChoice = if name.is_empty() { ColorChoice::Auto } else { name.parse().unwrap() };
    let matches = app().color(color).disable_colored_help(plain_help).get_matches_from(args);
    println!("CHILD-OK flag={}", matches.get_flag("flag"));
}

struct Run {
    code: i32,
    stdout: String,
    stderr: String,
}

fn run_child(words: &str, no_color: bool) -> Run {
    run_child_in_color(words, no_color, "auto")
}

fn run_child_in_color(words: &str, no_color: bool, color: &str) -> Run {
    let mut child = Process::new(std::env::current_exe().unwrap());
    child.args(["child_entry", "--exact", "--nocapture", "--test-threads=1"]).env(CHILD_ARGS, words).env(CHILD_COLOR, color);
    if no_color {
        child.env("NO_COLOR", "1");
    } else {
        child.env_remove("NO_COLOR");
    }
    let output = child.output().unwrap();
    Run {
        code: output.status.code().unwrap(),
        stdout: String::from_utf8_lossy(&output.stdout).into_owned(),
        stderr: String::from_utf8_lossy(&output.stderr).into_owned(),
    }
}

#[test]
fn usage_errors_go_to_stderr_with_2_and_help_to_stdout_with_0() {
    let cases = [
        ("--flag", 0, "CHILD-OK flag=true", ""),
        ("--help", 0, "Usage: app [OPTIONS]", ""),
        ("-h", 0, "-V, --version", ""),
        ("--version", 0, "app 3.1\n", ""),
        ("--count 300", 2, "", "error: invalid value '300' for '--count <count>': 300 is not in 0..=255"),
        ("--nope", 2, "", "error: unexpected argument '--nope' found"),
        ("--flag --flag", 2, "", "cannot be used multiple times"),
    ];
    for (words, code, out, err) in cases {
        for no_color in [true, false] {
            let run = run_child(words, no_color);
            assert_eq!(run.code, code, "`{words}`: {}{}", run.stdout, run.stderr);
            assert!(run.stdout.contains(out), "`{words}` stdout: {}", run.stdout);
            assert!(run.stderr.contains(err), "`{words}` stderr: {}", run.stderr);
            if code == 2 {
                assert!(!run.stdout.contains("Usage:"), "`{words}`: errors stay off stdout");
                assert!(run.stderr.contains("For more information, try '--help'."), "{}", run.stderr);
            }
            let escapes = run.stdout.contains('\u{1b}') || run.stderr.contains('\u{1b}');
            assert!(!escapes, "`{words}`: no colour when the output is not a terminal");
        }
    }
}

#[test]
fn the_colour_choice_decides_over_terminal_and_no_color() {
    // The child's output is never a terminal.
    // (choice, NO_COLOR set, escapes in help, escapes in errors).
    let cases = [
        ("always", false, true, true),
        ("always", true, true, true),
        ("never", false, false, false),
        ("auto", false, false, false),
        ("always/plain-help", false, false, true),
    ];
    for (color, no_color, help_escapes, error_escapes) in cases {
        let help = run_child_in_color("--help", no_color, color);
        assert_eq!(help.stdout.contains("\u{1b}[1;4mUsage:\u{1b}[0m"), help_escapes, "{color}: {}", help.stdout);
        let err = run_child_in_color("--nope", no_color, color);
        assert_eq!(err.stderr.contains("\u{1b}[1;31merror:\u{1b}[0m"), error_escapes, "{color}: {}", err.stderr);
        assert_eq!((help.code, err.code), (0, 2));
    }
}
