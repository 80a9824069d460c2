//! Requirements, conflicts, groups and value checks after parsing.

mod common;

use common::{check_table, run};
use vexa::error::ErrorKind;
use vexa::builder::PossibleValue;
use vexa::{Arg, ArgAction, ArgGroup, Command};

fn flag(id: &'static str) -> Arg {
    Arg::new(id).long(id).action(ArgAction::SetTrue)
}

fn opt(id: &'static str) -> Arg {
    Arg::new(id).long(id)
}

/// Drops the `x=false@default` noise of unset flags from a dump.
fn given(cmd: &Command, line: &str) -> String {
    let args: Vec<&str> = line.split_whitespace().collect();
    common::outcome(cmd, &args)
        .split(' ')
        .filter(|part| !part.ends_with("=false@default"))
        .collect::<Vec<_>>()
        .join(" ")
}

fn check_given(cmd: &Command, cases: &[(&str, &str)]) {
    for (line, expected) in cases {
        assert_eq!(given(cmd, line), *expected, "{}: `{line}`", cmd.get_name());
    }
}

#[test]
fn required_and_conditional_requirements() {
    let cmd = Command::new("p")
        .arg(opt("name").required(true).default_value("anon"))
        .arg(opt("out").required(true))
        .arg(flag("stdout"))
        .arg(opt("config").required_unless_present_any(["preset", "stdout"]))
        .arg(opt("preset"))
        .arg(opt("format"))
        .arg(opt("schema").required_if_eq("format", "json"))
        .arg(opt("user").required_unless_present_all(["stdout", "preset"]));
    check_given(
        &cmd,
        &[
            (
                "",
                "MissingRequiredArgument: the following required arguments were not provided:\n  --out <out>\n  --config <config>\n  --user <user>",
            ),
            ("--out o --config c --user u", "out=o config=c user=u name=anon@default"),
            ("--out o --preset p --user u", "out=o preset=p user=u name=anon@default"),
            ("--out o --stdout --preset p", "out=o stdout=true preset=p name=anon@default"),
            (
                "--out o --stdout --user u --format json",
                "MissingRequiredArgument: the following required argument was not provided:\n  --schema <schema>",
            ),
            ("--out o --stdout --user u --format toml", "out=o stdout=true user=u format=toml name=anon@default"),
        ],
    );
}

#[test]
fn requires_and_conflicts() {
    let cmd = Command::new("p")
        .arg(flag("tls").requires("cert"))
        .arg(opt("cert"))
        .arg(opt("mode").requires_if("custom", "spec"))
        .arg(opt("spec"))
        .arg(flag("quiet").conflicts_with("verbose"))
        .arg(flag("verbose"))
        .arg(flag("json").conflicts_with_all(["yaml", "fmt"]))
        .arg(flag("yaml"))
        .arg(flag("toml"))
        .arg(flag("only").exclusive(true))
        .group(ArgGroup::new("fmt").args(["yaml", "toml"]));
    check_given(
        &cmd,
        &[
            ("--tls", "MissingRequiredArgument: the following required argument was not provided:\n  --cert <cert>"),
            ("--tls --cert c", "tls=true cert=c"),
            ("--mode custom", "MissingRequiredArgument: the following required argument was not provided:\n  --spec <spec>"),
            ("--mode plain", "mode=plain"),
            ("--quiet --verbose", "ArgumentConflict: the argument '--quiet' cannot be used with '--verbose'"),
            ("--verbose --quiet", "ArgumentConflict: the argument '--verbose' cannot be used with '--quiet'"),
            ("--json --yaml", "ArgumentConflict: the argument '--json' cannot be used with '--yaml'"),
            ("--json --toml", "ArgumentConflict: the argument '--json' cannot be used with '--toml'"),
            ("--only", "only=true"),
            ("--only --json", "ArgumentConflict: the argument '--only' cannot be used with '--json'"),
        ],
    );
}

/// Flags of one cluster share a position; the conflict names the one read first.
#[test]
fn a_conflict_in_a_cluster_names_the_flag_written_first() {
    let cmd = Command::new("p")
        .arg(flag("upgrade").short('u'))
        .arg(flag("search").short('s').conflicts_with("upgrade"))
        .arg(flag("info").short('i'));
    check_given(
        &cmd,
        &[
            ("-su", "ArgumentConflict: the argument '--search' cannot be used with '--upgrade'"),
            ("-us", "ArgumentConflict: the argument '--upgrade' cannot be used with '--search'"),
            ("-isu", "ArgumentConflict: the argument '--search' cannot be used with '--upgrade'"),
        ],
    );
}

#[test]
fn groups_require_conflict_and_record_members() {
    let cmd = Command::new("p")
        .arg(flag("major"))
        .arg(flag("minor"))
        .arg(opt("set"))
        .arg(flag("dry"))
        .arg(opt("log").group("output"))
        .group(ArgGroup::new("version").args(["major", "minor", "set"]).required(true))
        .group(ArgGroup::new("extras").args(["dry"]).multiple(true).requires("log").conflicts_with("minor"));
    check_given(
        &cmd,
        &[
            (
                "",
                "MissingRequiredArgument: the following required argument was not provided:\n  <--major|--minor|--set <set>>",
            ),
            ("--major", "major=true version=major"),
            ("--set 1.2", "set=1.2 version=set"),
            ("--major --minor", "ArgumentConflict: the argument '--major' cannot be used with '--minor'"),
            ("--major --dry", "MissingRequiredArgument: the following required argument was not provided:\n  --log <log>"),
            ("--major --dry --log x", "major=true dry=true log=x version=major extras=dry output=log"),
            ("--minor --dry --log x", "ArgumentConflict: the argument '--minor' cannot be used with '--dry'"),
        ],
    );
    let matches = run(&cmd, &["--set", "2"]).unwrap();
    assert_eq!(matches.get_one::<vexa::Id>("version").map(vexa::Id::as_str), Some("set"));
}

#[test]
fn possible_values_and_ignore_case() {
    let cmd = Command::new("p")
        .arg(opt("color").value_parser(["auto", "always", "never"]))
        .arg(opt("level").value_parser(["low", "high"]).ignore_case(true));
    check_table(
        &cmd,
        &[
            ("--color always", "color=always"),
            ("--color Always", "InvalidValue: invalid value 'Always' for '--color <color>'\n  [possible values: auto, always, never]"),
            ("--level HIGH", "level=HIGH"),
            ("--level mid", "InvalidValue: invalid value 'mid' for '--level <level>'\n  [possible values: low, high]"),
            ("--color", "InvalidValue: a value is required for '--color <color>' but none was supplied\n  [possible values: auto, always, never]"),
        ],
    );
    let matches = run(&cmd, &["--level", "HIGH"]).unwrap();
    assert_eq!(matches.get_one::<String>("level").map(String::as_str), Some("high"));
    let text = run(&cmd, &["--color", "nevr"]).unwrap_err().to_string();
    assert!(text.contains("tip: a similar value exists: 'never'"), "{text}");
}

#[test]
fn value_parser_failures_name_the_value_and_the_reason() {
    let cmd = Command::new("p")
        .arg(opt("port").value_parser(vexa::value_parser!(u16)))
        .arg(opt("ratio").value_parser(vexa::value_parser!(f64)))
        .arg(opt("addr").value_parser(vexa::value_parser!(std::net::IpAddr)));
    check_table(
        &cmd,
        &[
            ("--port 70000", "ValueValidation: invalid value '70000' for '--port <port>': 70000 is not in 0..=65535"),
            ("--port x", "ValueValidation: invalid value 'x' for '--port <port>': invalid digit found in string"),
            ("--ratio 1/2", "ValueValidation: invalid value '1/2' for '--ratio <ratio>': invalid float literal"),
            ("--addr 1.2.3", "ValueValidation: invalid value '1.2.3' for '--addr <addr>': invalid IP address syntax"),
        ],
    );
}

#[test]
fn subcommand_required_and_negated_requirements() {
    let cmd = Command::new("p")
        .subcommand_required(true)
        .subcommand(Command::new("add").visible_alias("a").alias("plus"))
        .subcommand(Command::new("rm").hide(true));
    let err = run(&cmd, &[]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::MissingSubcommand);
    // Names, not aliases.
    assert_eq!(common::headline(&err), "'p' requires a subcommand but one was not provided\n  [subcommands: add, help]");

    let negating = Command::new("p")
        .subcommand_negates_reqs(true)
        .arg(Arg::new("input").required(true))
        .subcommand(Command::new("init"));
    assert!(run(&negating, &["init"]).is_ok());
    assert_eq!(run(&negating, &[]).unwrap_err().kind(), ErrorKind::MissingRequiredArgument);

    let exclusive = Command::new("p")
        .args_conflicts_with_subcommands(true)
        .arg(flag("all"))
        .subcommand(Command::new("init"));
    let err = run(&exclusive, &["--all", "init"]).unwrap_err();
    assert_eq!(common::headline(&err), "the subcommand 'init' cannot be used with '--all'");
    assert!(run(&exclusive, &["init"]).is_ok());

    // Global arguments go with subcommands, given before them or after.
    let nested = Command::new("p")
        .arg(flag("verbose").global(true))
        .subcommand(Command::new("s").args_conflicts_with_subcommands(true).arg(flag("x")).subcommand(Command::new("t")));
    check_given(
        &nested,
        &[
            ("--verbose s t", "verbose=true | s: verbose=true | t: verbose=true"),
            ("s --verbose t", "verbose=true | s: verbose=true | t: verbose=true"),
            ("--verbose s --x t", "ArgumentConflict: the subcommand 't' cannot be used with '--x'"),
        ],
    );
}

#[test]
fn required_members_of_a_group_stay_required() {
    // Grouping arguments never relaxes what each of them requires.
    let grouped = Command::new("p")
        .arg(Arg::new("input").required(true))
        .arg(opt("user").required(true))
        .arg(opt("password"))
        .group(ArgGroup::new("Login").multiple(true).args(["user", "password"]));
    check_given(
        &grouped,
        &[
            ("in --user u", "input=in user=u Login=user"),
            ("in --password p", "MissingRequiredArgument: the following required argument was not provided:\n  --user <user>"),
            ("in", "MissingRequiredArgument: the following required argument was not provided:\n  --user <user>"),
        ],
    );
}

#[test]
fn an_exclusive_or_conflicting_argument_waives_what_it_excludes() {
    let cmd = Command::new("p")
        .arg(Arg::new("input").required(true))
        .arg(opt("out").required(true).conflicts_with("stdout"))
        .arg(flag("stdout"))
        .arg(flag("stdin").conflicts_with("input"))
        .arg(flag("list").exclusive(true))
        .arg(flag("a"))
        .arg(flag("b"))
        .group(ArgGroup::new("ab").args(["a", "b"]).required(true));
    let missing = "MissingRequiredArgument: the following required arguments were not provided:";
    check_given(
        &cmd,
        &[
            ("--list", "list=true"),
            ("--list f", "ArgumentConflict: the argument '--list' cannot be used with '<input>'"),
            ("--stdin --stdout --a", "stdin=true stdout=true a=true ab=a"),
            ("--stdin", &format!("{missing}\n  --out <out>\n  <--a|--b>")),
            ("f --stdin --stdout --a", "ArgumentConflict: the argument '<input>' cannot be used with '--stdin'"),
            ("", &format!("{missing}\n  <input>\n  --out <out>\n  <--a|--b>")),
        ],
    );
}

/// Every relation between arguments looks at what the user gave, on the
/// command line or in the environment: a flag's implicit `false` and an
/// option's default satisfy no requirement, waive nothing and conflict
/// with nothing.
#[test]
fn relations_count_only_what_the_user_gave() {
    std::env::set_var("VEXA_RELATIONS_FORCE", "1");
    let force = || flag("force");
    let level = || opt("level").default_value("1");
    let env_force = || flag("force").env("VEXA_RELATIONS_FORCE");
    let missing = |label: &str| format!("MissingRequiredArgument: the following required argument was not provided:\n  {label}");
    let conflict = |a: &str, b: &str| format!("ArgumentConflict: the argument '{a}' cannot be used with '{b}'");
    let tables: Vec<(Command, Vec<(&str, String)>)> = vec![
        (
            // A declared default satisfies the argument's own requirement; a flag's implicit `false` does not.
            Command::new("required").arg(flag("yes").required(true)).arg(level().required(true)),
            vec![("", missing("--yes")), ("--yes", "yes=true level=1@default".into())],
        ),
        (
            Command::new("requires").arg(flag("dry").requires("force")).arg(force()).arg(opt("out").requires("level")).arg(level()),
            vec![
                ("--dry", missing("--force")),
                ("--dry --force", "dry=true force=true level=1@default".into()),
                ("--out o", missing("--level <level>")),
                ("--out o --level 1", "out=o level=1".into()),
            ],
        ),
        (
            Command::new("requires_if").arg(opt("mode").default_value("safe").requires_if("safe", "force")).arg(force()),
            vec![("", "mode=safe@default".into()), ("--mode safe", missing("--force")), ("--mode safe --force", "mode=safe force=true".into())],
        ),
        (
            Command::new("env").arg(flag("dry").requires("force")).arg(env_force()).arg(flag("quiet").conflicts_with("force")),
            vec![("--dry", "dry=true force=true@env".into()), ("--quiet", conflict("--quiet", "--force"))],
        ),
        (
            Command::new("unless")
                .arg(opt("name").required_unless_present("force"))
                .arg(opt("user").required_unless_present_any(["force", "level"]))
                .arg(opt("key").required_unless_present_all(["force", "level"]))
                .arg(force())
                .arg(level()),
            vec![
                ("", "MissingRequiredArgument: the following required arguments were not provided:\n  --name <name>\n  --user <user>\n  --key <key>".into()),
                ("--force", "MissingRequiredArgument: the following required argument was not provided:\n  --key <key>".into()),
                ("--force --level 2", "force=true level=2".into()),
            ],
        ),
        (
            Command::new("required_if")
                .arg(opt("format").default_value("json"))
                .arg(opt("schema").required_if_eq("format", "json"))
                .arg(opt("path").required_if_eq_any([("format", "json"), ("format", "yaml")]))
                .arg(opt("root").required_if_eq_all([("format", "json"), ("level", "1")]))
                .arg(level()),
            vec![
                ("", "format=json@default level=1@default".into()),
                ("--format yaml", missing("--path <path>")),
                ("--format json --level 1 --schema s --path p", missing("--root <root>")),
                ("--format json --schema s --path p", "format=json schema=s path=p level=1@default".into()),
            ],
        ),
        (
            Command::new("conflicts")
                .arg(flag("quiet").conflicts_with("force"))
                .arg(opt("out").conflicts_with_all(["level", "force"]))
                .arg(force())
                .arg(level()),
            vec![
                ("--quiet --out o", "quiet=true out=o level=1@default".into()),
                ("--out o --level 2", conflict("--out <out>", "--level <level>")),
                ("--force --quiet", conflict("--force", "--quiet")),
            ],
        ),
        (
            Command::new("groups")
                .arg(force())
                .arg(level())
                .arg(flag("all"))
                .arg(opt("only"))
                .arg(flag("dry"))
                .group(ArgGroup::new("what").args(["force", "level"]).required(true))
                .group(ArgGroup::new("pick").args(["all", "only"]).requires("force").conflicts_with("dry")),
            vec![
                ("", missing("<--force|--level <level>>")),
                ("--level 2", "level=2 what=level".into()),
                ("--force --level 2", conflict("--force", "--level <level>")),
                ("--level 2 --all", missing("--force")),
                ("--force --only x --dry", conflict("--only <only>", "--dry")),
                ("--dry --force", "dry=true force=true level=1@default what=force".into()),
            ],
        ),
        (
            Command::new("exclusive").arg(flag("list").exclusive(true)).arg(force()).arg(level()),
            vec![("--list", "list=true level=1@default".into()), ("--level 3 --list", conflict("--level <level>", "--list"))],
        ),
    ];
    for (cmd, cases) in &tables {
        let cases: Vec<(&str, &str)> = cases.iter().map(|(line, expected)| (*line, expected.as_str())).collect();
        check_given(cmd, &cases);
    }
}

/// Conditions on the value of `--fmt` (possible values `file`, alias `disk`,
/// and `dir`) look at the value as `--fmt` accepted it: in any case under
/// `ignore_case`, and by an alias. Each kind of condition, each way of
/// typing the value, with and without `ignore_case`.
#[test]
fn value_conditions_compare_the_value_accepted() {
    fn command(fmt: Arg, out: Arg) -> Command {
        Command::new("p").arg(fmt).arg(out).arg(opt("other"))
    }
    let kinds: [(&str, fn(Arg) -> Command); 7] = [
        ("required_if_eq", |fmt| command(fmt, opt("out").required_if_eq("fmt", "file"))),
        ("required_if_eq_any", |fmt| command(fmt, opt("out").required_if_eq_any([("other", "x"), ("fmt", "file")]))),
        ("required_if_eq_all", |fmt| command(fmt, opt("out").required_if_eq_all([("fmt", "file")]))),
        ("requires_if", |fmt| command(fmt.requires_if("file", "out"), opt("out"))),
        ("requires_ifs", |fmt| command(fmt.requires_ifs([("x", "other"), ("file", "out")]), opt("out"))),
        ("default_value_if", |fmt| command(fmt, opt("out").default_value_if("fmt", "file", "auto"))),
        ("default_value_ifs", |fmt| command(fmt, opt("out").default_value_ifs([("fmt", "file", Some("auto"))]))),
    ];
    // (typed, ignore_case, what the condition does)
    let cases = [
        ("file", false, "holds"),
        ("disk", false, "holds"),
        ("FILE", false, "rejected"),
        ("dir", false, "does not hold"),
        ("file", true, "holds"),
        ("FILE", true, "holds"),
        ("File", true, "holds"),
        ("DISK", true, "holds"),
        ("dir", true, "does not hold"),
        ("DIR", true, "does not hold"),
    ];
    let mut failures = Vec::new();
    for (kind, make) in kinds {
        for (typed, ignore_case, expected) in cases {
            let values = [PossibleValue::new("file").alias("disk"), PossibleValue::new("dir")];
            let cmd = make(opt("fmt").value_parser(values).ignore_case(ignore_case));
            let got = match run(&cmd, &["--fmt", typed]) {
                Ok(matches) if matches.contains_id("out") => "holds".to_owned(),
                Ok(_) => "does not hold".to_owned(),
                Err(err) if err.kind() == ErrorKind::MissingRequiredArgument => "holds".to_owned(),
                Err(err) if err.kind() == ErrorKind::InvalidValue => "rejected".to_owned(),
                Err(err) => err.to_string(),
            };
            if got != expected {
                failures.push(format!("{kind}, `--fmt {typed}`, ignore_case {ignore_case}: {got}, not {expected}"));
            }
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}
