//! Run-time completion as applications write it: completers attached to
//! derived fields and commands, completer types of their own, paths with a
//! filter, and the program answering its shell (`CompleteEnv`).

use std::ffi::{OsStr, OsString};
use std::path::{Path, PathBuf};
use std::process::Command as Process;

use vexa::complete::engine::{complete, ArgValueCompleter, PathCompleter, SubcommandCandidates, ValueCandidates, ValueCompleter};
use vexa::complete::{ArgValueCandidates, CompletionCandidate};
use vexa::{CommandFactory, Parser, Subcommand};

fn branches() -> Vec<CompletionCandidate> {
    vec![CompletionCandidate::new("main").help(Some("default branch".into())), CompletionCandidate::new("next")]
}

/// Aliases a configuration file would define.
fn config_aliases() -> Vec<CompletionCandidate> {
    vec![CompletionCandidate::new("rr").help(Some("alias for `run --release`".into()))]
}

/// A completer type of the application's own: the remotes it knows.
struct Remotes(Vec<&'static str>);

impl ValueCompleter for Remotes {
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        let current = current.to_string_lossy();
        self.0.iter().filter(|remote| remote.starts_with(&*current)).map(|remote| CompletionCandidate::new(remote)).collect()
    }
}

/// All the values at once, from the application's own type.
struct Jobs;

impl ValueCandidates for Jobs {
    fn candidates(&self) -> Vec<CompletionCandidate> {
        ["build", "bench", "deploy"].map(CompletionCandidate::new).to_vec()
    }
}

#[derive(Parser, Debug)]
#[command(name = "vc", add = SubcommandCandidates::new(config_aliases))]
struct Cli {
    #[arg(long, add = ArgValueCandidates::new(branches))]
    branch: Option<String>,
    #[arg(long, add = ArgValueCompleter::new(Remotes(vec!["origin", "upstream"])))]
    remote: Option<String>,
    #[arg(long, add = ArgValueCompleter::new(PathCompleter::file().filter(is_toml)))]
    config: Option<PathBuf>,
    #[command(subcommand)]
    command: Option<Cmd>,
}

#[derive(Subcommand, Debug)]
enum Cmd {
    Run {
        #[arg(add = ArgValueCandidates::new(Jobs))]
        job: String,
    },
}

fn is_toml(path: &Path) -> bool {
    path.extension().is_some_and(|extension| extension == "toml")
}

/// A directory of its own for one test.
fn scratch(name: &str) -> PathBuf {
    let dir = std::env::temp_dir().join(format!("vexa-runtime-completion-{}-{name}", std::process::id()));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(&dir).unwrap();
    dir
}

/// The values offered for `line` (its last word, empty after a space), the
/// files of `--config` found in `dir`.
fn values(line: &str, dir: &Path) -> Vec<String> {
    let mut words: Vec<OsString> = line.split(' ').map(OsString::from).collect();
    if line.ends_with(' ') {
        *words.last_mut().unwrap() = OsString::new();
    }
    let index = words.len() - 1;
    // The same completer, reading `dir` instead of the process's directory
    // (an argument keeps one extension of each type: this one replaces the first).
    let in_dir = ArgValueCompleter::new(PathCompleter::file().filter(is_toml).current_dir(dir));
    let mut cmd = Cli::command().mut_arg("config", |arg| arg.add(in_dir));
    complete(&mut cmd, words, index, Some(dir)).iter().map(|c| c.get_value().to_string_lossy().into_owned()).collect()
}

#[test]
fn completers_on_derived_fields_and_commands() {
    let dir = scratch("derived");
    for file in ["a.toml", "b.txt", "sub/c.toml", ".hidden.toml"] {
        let path = dir.join(file);
        std::fs::create_dir_all(path.parent().unwrap()).unwrap();
        std::fs::write(path, "").unwrap();
    }
    let rows: &[(&str, &[&str])] = &[
        ("vc --branch ", &["main", "next"]),
        ("vc --branch=n", &["--branch=next"]),
        ("vc --remote up", &["upstream"]),
        ("vc --config ", &["a.toml", "sub/"]),
        ("vc --config sub/", &["sub/c.toml"]),
        ("vc --config .", &[".hidden.toml"]),
        ("vc r", &["run", "rr"]),
        ("vc run b", &["build", "bench"]),
    ];
    for (line, expected) in rows {
        assert_eq!(values(line, &dir), *expected, "{line}");
    }
    // The extensions change nothing in parsing, and can be read back.
    let cli = Cli::try_parse_from(["vc", "--branch", "anything", "run", "x"]).unwrap();
    assert_eq!(cli.branch.as_deref(), Some("anything"));
    let cmd = Cli::command();
    let branch = cmd.get_arguments().find(|arg| arg.get_id() == "branch").unwrap();
    assert_eq!(branch.get::<ArgValueCandidates>().map(|c| c.candidates().len()), Some(2));
    assert!(branch.get::<ArgValueCompleter>().is_none());
    assert_eq!(cmd.get::<SubcommandCandidates>().map(|c| c.candidates().len()), Some(1));
    let _ = std::fs::remove_dir_all(dir);
}

#[test]
fn path_completer_kinds_and_base_directory() {
    let dir = scratch("paths");
    std::fs::create_dir_all(dir.join("docs")).unwrap();
    std::fs::write(dir.join("notes.txt"), "").unwrap();
    #[cfg(unix)]
    std::fs::write(dir.join(<OsString as std::os::unix::ffi::OsStringExt>::from_vec(b"caf\xe9".to_vec())), "").unwrap();
    let found = |completer: PathCompleter, word: &str| -> Vec<OsString> {
        completer.current_dir(&dir).complete(word.as_ref()).iter().map(|c| c.get_value().to_owned()).collect()
    };
    let mut all: Vec<OsString> = vec!["docs/".into(), "notes.txt".into()];
    #[cfg(unix)]
    all.insert(0, <OsString as std::os::unix::ffi::OsStringExt>::from_vec(b"caf\xe9".to_vec()));
    assert_eq!(found(PathCompleter::any(), ""), all);
    assert_eq!(found(PathCompleter::dir(), ""), ["docs/"]);
    assert_eq!(found(PathCompleter::file().filter(|path| path.extension().is_some_and(|e| e == "txt")), ""), ["docs/", "notes.txt"]);
    assert_eq!(found(PathCompleter::any(), "n"), ["notes.txt"]);
    assert_eq!(found(PathCompleter::any(), "missing/"), Vec::<OsString>::new());
    let _ = std::fs::remove_dir_all(dir);
}

fn hostile(env: &[(&str, &str)], args: &[&str]) -> std::process::Output {
    let mut process = Process::new(env!("CARGO_BIN_EXE_hostile"));
    process.env_remove("COMPLETE").args(args);
    for (name, value) in env {
        process.env(name, value);
    }
    process.output().unwrap()
}

#[test]
fn the_program_answers_only_when_asked() {
    // Unset or empty: the program runs as usual (and prints its usage).
    for env in [&[][..], &[("COMPLETE", "")][..]] {
        let out = hostile(env, &[]);
        assert_eq!(out.status.code(), Some(2));
        assert!(String::from_utf8_lossy(&out.stderr).contains("usage: hostile"));
    }
    let out = hostile(&[("COMPLETE", "bash")], &[]);
    assert_eq!(out.status.code(), Some(0));
    assert!(String::from_utf8_lossy(&out.stdout).contains("complete -F _hostile_complete 'hostile'"));
    let out = hostile(&[("COMPLETE", "tcsh")], &[]);
    assert_eq!(out.status.code(), Some(2));
    assert!(out.stdout.is_empty());
    // A completer that panics: no candidate, no message, success.
    let out = hostile(&[("COMPLETE", "fish")], &["--", "hostile", "--boom", ""]);
    assert_eq!((out.status.code(), &out.stdout[..], &out.stderr[..]), (Some(0), &b"-\t\t\n"[..], &b""[..]));
}

#[test]
fn powershell_and_elvish_answers_keep_code_out() {
    let out = hostile(&[("COMPLETE", "powershell"), ("_VEXA_COMPLETE_INDEX", "2")], &["--", "hostile", "--dyn"]);
    let text = String::from_utf8_lossy(&out.stdout).into_owned();
    let inserted: Vec<&str> = text.lines().skip(1).map(|line| line.split('\t').next().unwrap()).collect();
    assert!(inserted.contains(&"'$(touch PWNED)'") && inserted.contains(&"'it''s \"q\"'") && inserted.contains(&"colon:x"), "{text}");
    let out = hostile(&[("COMPLETE", "elvish")], &["--", "hostile", "--dyn", "a"]);
    assert!(String::from_utf8_lossy(&out.stdout).starts_with("-\ta\t\na b\t$(touch PWNED)"));
}

/// The paths applications name these items by.
#[allow(unused_imports)]
mod paths {
    use vexa::complete::engine::{
        ArgValueCandidates as _, ArgValueCompleter as _, CompletionCandidate as _, PathCompleter as _, SubcommandCandidates as _,
        ValueCandidates as _, ValueCompleter as _,
    };
    use vexa::complete::env::CompleteEnv as _;
    use vexa::complete::{ArgValueCandidates as _, ArgValueCompleter as _, CompleteEnv as _, CompletionCandidate as _, Shell as _};
}
