//! A task runner: task names then their arguments, with everything after
//! the first task handed on as written (`--release` included), variables
//! set with `--set NAME VALUE` (two values an occurrence), modes that
//! exclude each other, and a working directory that needs a task file.

use crate::support::{check_errors, check_parses};
use std::path::PathBuf;
use vexa::{ArgAction, ArgGroup, Parser};

/// Run the tasks of a project
#[derive(Parser, Debug, PartialEq, Default)]
#[command(name = "tasker", version = "1.36.0", group(ArgGroup::new("mode").args(["list", "summary", "dump", "show"])))]
pub struct Tasker {
    /// The task file
    #[arg(short = 'f', long = "taskfile", value_name = "FILE")]
    taskfile: Option<PathBuf>,
    /// Run in this directory
    #[arg(short = 'd', long, value_name = "DIR", requires = "taskfile")]
    working_directory: Option<PathBuf>,
    /// Set a variable
    #[arg(long, value_names = ["NAME", "VALUE"], num_args = 2, action = ArgAction::Append)]
    set: Vec<String>,
    /// Print what would run without running it
    #[arg(short = 'n', long)]
    dry_run: bool,
    /// List the tasks
    #[arg(short, long)]
    list: bool,
    /// Print the names of the tasks on one line
    #[arg(long)]
    summary: bool,
    /// Print the task file
    #[arg(long)]
    dump: bool,
    /// Print the source of a task
    #[arg(short, long, value_name = "TASK")]
    show: Option<String>,
    /// The shell the tasks run in
    #[arg(long, default_value = "sh")]
    shell: String,
    /// An argument for the shell
    #[arg(long, allow_hyphen_values = true, default_values = ["-eu", "-c"])]
    shell_arg: Vec<String>,
    /// Tasks to run and their arguments
    #[arg(trailing_var_arg = true, allow_hyphen_values = true, value_name = "TASK")]
    arguments: Vec<String>,
}

fn tasker(arguments: &[&str]) -> Tasker {
    Tasker {
        shell: "sh".into(),
        shell_arg: vec!["-eu".into(), "-c".into()],
        arguments: arguments.iter().map(|a| a.to_string()).collect(),
        ..Tasker::default()
    }
}

#[test]
fn command_lines() {
    check_parses(
        "tasker",
        vec![
            ("", tasker(&[])),
            ("build", tasker(&["build"])),
            ("build --release -v", tasker(&["build", "--release", "-v"])),
            ("-n test unit -- -q", Tasker { dry_run: true, ..tasker(&["test", "unit", "--", "-q"]) }),
            ("--set mode fast --set out dist deploy", Tasker { set: ["mode", "fast", "out", "dist"].map(String::from).to_vec(), ..tasker(&["deploy"]) }),
            ("--sett x", tasker(&["--sett", "x"])),
            ("-l", Tasker { list: true, ..tasker(&[]) }),
            ("--show build", Tasker { show: Some("build".into()), ..tasker(&[]) }),
            ("-f ci/tasks -d ci lint", Tasker { taskfile: Some("ci/tasks".into()), working_directory: Some("ci".into()), ..tasker(&["lint"]) }),
            ("--shell bash --shell-arg -c run", Tasker { shell: "bash".into(), shell_arg: vec!["-c".into()], ..tasker(&["run"]) }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Tasker>(
        "tasker",
        &[
            ("--list --dump", "error: the argument '--list' cannot be used with '--dump'"),
            ("-l --show x", "error: the argument '--list' cannot be used with '--show <TASK>'"),
            ("-d ci lint", "error: the following required argument was not provided:\n  --taskfile <FILE>"),
            ("--set mode", "error: 2 values required for '--set <NAME> <VALUE>' but 1 was provided"),
        ],
    );
}
