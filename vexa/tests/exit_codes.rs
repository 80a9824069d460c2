//! What a program sees: exit codes, output streams and colour, checked by
//! running this test binary again as a child that parses and exits.

use std::process::Command as Process;

use vexa::{Arg, ArgAction, Command};

const CHILD_ARGS: &str = "VEXA_EXIT_CODES_CHILD_ARGS";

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
    let matches = app().get_matches_from(args);
    println!("CHILD-OK flag={}", matches.get_flag("flag"));
}

struct Run {
    code: i32,
    stdout: String,
    stderr: String,
}

fn run_child(words: &str, no_color: bool) -> Run {
    let mut child = Process::new(std::env::current_exe().unwrap());
    child.args(["child_entry", "--exact", "--nocapture", "--test-threads=1"]).env(CHILD_ARGS, words);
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
        ("--count 300", 2, "", "error: invalid value '300' for '--count <COUNT>': 300 is not in 0..=255"),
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

