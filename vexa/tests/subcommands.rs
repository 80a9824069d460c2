//! Subcommands: lookup, the `help` subcommand, external subcommands,
//! global arguments and deferred definitions.

mod common;

use std::ffi::OsString;
use std::sync::atomic::{AtomicUsize, Ordering};

use common::{check_table, headline, run};
use vexa::error::ErrorKind;
use vexa::{value_parser, Arg, ArgAction, Command};

fn git() -> Command {
    Command::new("git")
        .version("2.0")
        .propagate_version(true)
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).global(true))
        .arg(Arg::new("config").short('c').long("config").global(true))
        .subcommand(
            Command::new("commit")
                .visible_alias("ci")
                .alias("cm")
                .about("Record changes")
                .arg(Arg::new("message").short('m').long("message"))
                .subcommand(Command::new("amend").arg(Arg::new("all").long("all").action(ArgAction::SetTrue))),
        )
        .subcommand(Command::new("checkout").arg(Arg::new("branch")))
        .subcommand(Command::new("status"))
}

#[test]
fn subcommands_by_name_alias_and_nesting() {
    check_table(
        &git(),
        &[
            ("commit -m hi", "verbose=0@default | commit: message=hi verbose=0@default"),
            ("ci -m hi", "verbose=0@default | commit: message=hi verbose=0@default"),
            ("cm", "verbose=0@default | commit: verbose=0@default"),
            ("commit amend --all", "verbose=0@default | commit: verbose=0@default | amend: all=true verbose=0@default"),
            ("comit", "InvalidSubcommand: unrecognized subcommand 'comit'"),
            ("status extra", "UnknownArgument: unexpected argument 'extra' found"),
        ],
    );
    let err = run(&git(), &["comit"]).unwrap_err();
    assert!(err.to_string().contains("tip: a similar subcommand exists: 'commit'"), "{err}");
    let matches = run(&git(), &["ci"]).unwrap();
    assert_eq!(matches.subcommand_name(), Some("commit"));
}

#[test]
fn inferred_subcommands_need_a_unique_prefix() {
    let cmd = git().infer_subcommands(true);
    check_table(
        &cmd,
        &[
            ("st", "verbose=0@default | status: verbose=0@default"),
            ("com", "verbose=0@default | commit: verbose=0@default"),
            ("c", "InvalidSubcommand: unrecognized subcommand 'c'"),
            ("check main", "verbose=0@default | checkout: branch=main verbose=0@default"),
        ],
    );
}

#[test]
fn global_arguments_are_seen_at_every_level() {
    let cmd = git();
    let matches = run(&cmd, &["-v", "commit", "-v", "amend", "-c", "x"]).unwrap();
    let commit = matches.subcommand_matches("commit").unwrap();
    let amend = commit.subcommand_matches("amend").unwrap();
    for (level, m) in [("top", &matches), ("commit", commit), ("amend", amend)] {
        assert_eq!(m.get_count("verbose"), 2, "{level}");
        assert_eq!(m.get_one::<String>("config").map(String::as_str), Some("x"), "{level}");
    }
    let matches = run(&cmd, &["-c", "top", "status", "-c", "sub"]).unwrap();
    assert_eq!(matches.get_one::<String>("config").map(String::as_str), Some("sub"));
    let status = matches.subcommand_matches("status").unwrap();
    assert_eq!(status.get_one::<String>("config").map(String::as_str), Some("sub"));

    let required = Command::new("p")
        .arg(Arg::new("token").long("token").global(true).required(true))
        .subcommand(Command::new("run"));
    assert!(run(&required, &["--token", "t", "run"]).is_ok());
    assert!(run(&required, &["run", "--token", "t"]).is_ok());
    assert_eq!(run(&required, &["run"]).unwrap_err().kind(), ErrorKind::MissingRequiredArgument);
}

#[test]
fn help_subcommand_and_help_flags_show_the_right_level() {
    let cases: [(&[&str], &str); 6] = [
        (&["help"], "Usage: git [OPTIONS] [COMMAND]"),
        (&["help", "help"], "Usage: git help [COMMAND]..."),
        (&["help", "commit"], "Usage: git commit [OPTIONS] [COMMAND]"),
        (&["help", "commit", "amend"], "Usage: git commit amend [OPTIONS]"),
        (&["commit", "--help"], "Usage: git commit [OPTIONS] [COMMAND]"),
        (&["commit", "amend", "-h"], "Usage: git commit amend [OPTIONS]"),
    ];
    for (args, usage) in cases {
        let err = run(&git(), args).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::DisplayHelp, "{args:?}");
        assert!(err.to_string().contains(usage), "{args:?}:\n{err}");
        assert_eq!(err.exit_code(), 0);
    }
    let err = run(&git(), &["help", "nope"]).unwrap_err();
    assert_eq!((err.kind(), headline(&err)), (ErrorKind::InvalidSubcommand, "unrecognized subcommand 'nope'".to_owned()));
    let err = run(&git(), &["commit", "--version"]).unwrap_err();
    assert_eq!((err.kind(), err.to_string()), (ErrorKind::DisplayVersion, "git-commit 2.0\n".to_owned()));
}

#[test]
fn external_subcommands_keep_their_words_under_the_empty_id() {
    let strings = Command::new("cargo").allow_external_subcommands(true).subcommand(Command::new("build"));
    let matches = run(&strings, &["fmt", "--all", "-x", "--", "y"]).unwrap();
    let (name, sub) = matches.subcommand().unwrap();
    assert_eq!(name, "fmt");
    let words: Vec<&String> = sub.get_many::<String>("").unwrap().collect();
    assert_eq!(words, ["--all", "-x", "--", "y"]);
    assert!(sub.contains_id(""));

    // Giving the value parser is enough to allow external subcommands.
    let os = Command::new("cargo").external_subcommand_value_parser(value_parser!(OsString));
    let mut matches = run(&os, &["tool", "a"]).unwrap();
    let (name, mut sub) = matches.remove_subcommand().unwrap();
    let words: Vec<OsString> = sub.remove_many::<OsString>("").unwrap().collect();
    assert_eq!((name.as_str(), words), ("tool", vec![OsString::from("a")]));

    let none = run(&strings, &[]).unwrap();
    assert!(none.subcommand().is_none());
}

static DEFERRED_BUILDS: AtomicUsize = AtomicUsize::new(0);

fn heavy(cmd: Command) -> Command {
    DEFERRED_BUILDS.fetch_add(1, Ordering::SeqCst);
    cmd.arg(Arg::new("level").long("level").value_parser(value_parser!(u8)))
}

#[test]
fn deferred_arguments_are_built_only_when_needed() {
    let cmd = || {
        Command::new("p")
            .subcommand(Command::new("heavy").defer(heavy))
            .subcommand(Command::new("light"))
    };
    run(&cmd(), &["light"]).unwrap();
    assert_eq!(DEFERRED_BUILDS.load(Ordering::SeqCst), 0);
    let matches = run(&cmd(), &["heavy", "--level", "3"]).unwrap();
    assert_eq!(DEFERRED_BUILDS.load(Ordering::SeqCst), 1);
    assert_eq!(matches.subcommand_matches("heavy").unwrap().get_one::<u8>("level"), Some(&3));
    assert!(cmd().render_help().to_string().contains("heavy"));
    let mut full = cmd();
    full.build();
    assert!(full.find_subcommand("heavy").unwrap().get_arguments().any(|arg| arg.get_id() == "level"));
}

#[test]
fn required_else_help_shows_help_with_usage_error_code() {
    let cmd = Command::new("p").arg_required_else_help(true).arg(Arg::new("x").long("x")).about("About p");
    let err = run(&cmd, &[]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
    assert_eq!(err.exit_code(), 2);
    assert!(err.use_stderr());
    assert!(err.to_string().starts_with("About p\n\nUsage: p [OPTIONS]"), "{err}");
    assert!(run(&cmd, &["--x", "1"]).is_ok());
}

/// Arguments that conflict with subcommands are required only when no
/// subcommand is given; an environment value is given for
/// `arg_required_else_help`.
#[test]
fn requirements_of_arguments_that_conflict_with_subcommands() {
    let cmd = Command::new("p")
        .args_conflicts_with_subcommands(true)
        .arg(Arg::new("input").required(true))
        .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue).global(true))
        .subcommand(Command::new("list").arg(Arg::new("all").long("all").action(ArgAction::SetTrue).exclusive(true)));
    check_table(
        &cmd,
        &[
            ("", "MissingRequiredArgument: the following required argument was not provided:\n  <input>"),
            ("list", "verbose=false@default | list: all=false@default verbose=false@default"),
            ("in", "input=in verbose=false@default"),
            ("in list", "ArgumentConflict: the subcommand 'list' cannot be used with '<input>'"),
            ("-v list --all", "verbose=true | list: verbose=true all=true"),
            ("list -v --all", "ArgumentConflict: the argument '-v' cannot be used with '--all'"),
        ],
    );
    // A global given to the subcommand is seen by the parent, but was not given to it.
    let cmd = Command::new("p")
        .arg(Arg::new("dump").long("dump").action(ArgAction::SetTrue).exclusive(true))
        .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue).global(true))
        .subcommand(Command::new("list"));
    check_table(
        &cmd,
        &[
            ("--dump list -v", "dump=true verbose=true | list: verbose=true"),
            ("--dump -v list", "ArgumentConflict: the argument '--dump' cannot be used with '-v'"),
        ],
    );
    std::env::set_var("VEXA_SUBCOMMANDS_TOKEN", "abc");
    let cmd = Command::new("p").arg_required_else_help(true).arg(Arg::new("token").long("token").env("VEXA_SUBCOMMANDS_TOKEN"));
    check_table(&cmd, &[("", "token=abc@env")]);
}

#[test]
fn global_arguments_may_refer_to_their_parents_own_arguments() {
    let cmd = Command::new("p")
        .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue).global(true).conflicts_with("quiet").requires("level"))
        .arg(Arg::new("token").long("token").global(true).required(true).required_unless_present("cfg"))
        .arg(Arg::new("quiet").short('q').action(ArgAction::SetTrue))
        .arg(Arg::new("level").short('l'))
        .arg(Arg::new("cfg").long("cfg"))
        .subcommand(Command::new("s"));
    let missing = "MissingRequiredArgument: the following required argument was not provided:";
    check_table(
        &cmd,
        &[
            ("--cfg c s", "cfg=c verbose=false@default quiet=false@default | s: verbose=false@default"),
            ("-l 1 --cfg c s -v", "level=1 cfg=c verbose=true quiet=false@default | s: verbose=true"),
            ("-q --cfg c s -v", "ArgumentConflict: the argument '-q' cannot be used with '-v'"),
            ("--cfg c s -v", &format!("{missing}\n  -l <level>")),
            ("s", &format!("{missing}\n  --token <token>")),
            ("s --token t", "verbose=false@default quiet=false@default token=t | s: token=t verbose=false@default"),
        ],
    );
}

#[test]
fn deferred_about_texts_are_listed_however_help_is_asked_for() {
    let cmd = Command::new("p").subcommand(Command::new("s").defer(|sub| sub.about("Deferred about")));
    for args in [&["--help"][..], &["help"]] {
        let help = run(&cmd, args).unwrap_err().to_string();
        assert!(help.contains("  s     Deferred about\n"), "{args:?}:\n{help}");
    }
    let required = cmd.clone().arg_required_else_help(true);
    assert!(run(&required, &[]).unwrap_err().to_string().contains("Deferred about"));
}

#[test]
fn a_deferred_hide_keeps_a_subcommand_from_being_suggested() {
    let cmd = Command::new("p")
        .subcommand(Command::new("build"))
        .subcommand(Command::new("secret").defer(|sub| sub.hide(true)))
        .subcommand(Command::new("status"));
    let tip = |typed: &str| {
        let text = run(&cmd, &[typed]).unwrap_err().to_string();
        text.lines().find_map(|line| line.strip_prefix("  tip: ")).map(str::to_owned)
    };
    assert_eq!(tip("secre"), None);
    assert_eq!(tip("statu").as_deref(), Some("a similar subcommand exists: 'status'"));
    assert!(run(&cmd, &["secret"]).is_ok());
}
