//! Builder settings as applications write them: slices of literals, the
//! command-wide forms of argument settings, value terminators, the older
//! forms of settings, and the package-metadata macros.

mod common;

use common::outcome;
use vexa::builder::{PossibleValue, PossibleValuesParser};
use vexa::{Arg, ArgAction, ArgGroup, Command};

/// Checks a table of command lines, leaving unset flags and counts out of the outcome.
fn check_table(cmd: &Command, cases: &[(&str, &str)]) {
    let mut failures = Vec::new();
    for (line, expected) in cases {
        let args: Vec<&str> = line.split_whitespace().collect();
        let got = outcome(cmd, &args);
        let got: Vec<&str> =
            got.split(' ').filter(|part| !part.ends_with("=false@default") && !part.ends_with("=0@default")).collect();
        let got = got.join(" ");
        if got != *expected {
            failures.push(format!("  `{line}`\n    expected: {expected}\n    got:      {got}"));
        }
    }
    assert!(failures.is_empty(), "{} cases failed:\n{}", failures.len(), failures.join("\n"));
}

fn flag(id: &'static str) -> Arg {
    Arg::new(id).long(id).action(ArgAction::SetTrue)
}

fn opt(id: &'static str) -> Arg {
    Arg::new(id).long(id)
}

#[test]
// The borrowed arrays are the point: a slice of literals is accepted wherever names are.
#[allow(clippy::needless_borrows_for_generic_args)]
fn slices_of_literals_name_ids_aliases_and_values() {
    let cmd = Command::new("p")
        .arg(flag("a").conflicts_with_all(&["b", "c"]))
        .arg(flag("b"))
        .arg(flag("c"))
        .arg(opt("color").aliases(&["colour", "farbe"]).visible_aliases(&["kleur"]).short_aliases(&['k']))
        .arg(opt("last").overrides_with_all(&["first"]))
        .arg(opt("first"))
        .arg(opt("span").value_names(&["FROM", "TO"]))
        .arg(opt("x").requires_all(&["y"]))
        .arg(opt("y"))
        .group(ArgGroup::new("pick").args(&["b", "c"]))
        .subcommand(Command::new("remove").aliases(&["rm", "del"]));
    check_table(
        &cmd,
        &[
            ("--a --c", "ArgumentConflict: the argument '--a' cannot be used with '--c'"),
            ("--b --c", "ArgumentConflict: the argument '--b' cannot be used with '--c'"),
            ("--colour r", "color=r"),
            ("--farbe r", "color=r"),
            ("--kleur r", "color=r"),
            ("-k r", "color=r"),
            ("--first 1 --last 2", "last=2"),
            ("--last 2 --first 1", "first=1"),
            ("--span 3 4", "span=3,4"),
            ("--x 1", "MissingRequiredArgument: the following required argument was not provided:\n  --y <y>"),
            ("rm", "| remove:"),
        ],
    );
    let defaults = Arg::new("s").default_values(&["0", "9"]).default_missing_values(&["1"]);
    assert_eq!(defaults.get_default_values(), ["0", "9"]);
    assert_eq!(defaults.get_default_missing_values(), ["1"]);
    // A member named twice (by the derive and by `args`, or within one list) is one member.
    let group = ArgGroup::new("g").args(&["a", "b", "a"]).arg("a").args(["b", "c", "c"]);
    assert_eq!(group.get_args().map(|id| id.as_str()).collect::<Vec<_>>(), ["a", "b", "c"]);
    let modes = Command::new("p").arg(opt("mode").value_parser(PossibleValuesParser::new(&["fast", "slow"])));
    check_table(
        &modes,
        &[
            ("--mode slow", "mode=slow"),
            ("--mode x", "InvalidValue: invalid value 'x' for '--mode <mode>'\n  [possible values: fast, slow]"),
        ],
    );
    let pv = PossibleValue::new("yes").aliases(&["y", "ja"]);
    assert!(pv.matches("ja", false));
}

#[test]
fn command_wide_forms_of_argument_settings() {
    let cmd = Command::new("p")
        .trailing_var_arg(true)
        .allow_hyphen_values(true)
        .arg(opt("level"))
        .arg(Arg::new("program"))
        .arg(Arg::new("args").num_args(0..));
    check_table(
        &cmd,
        &[("run -x --level 3", "program=run args=-x,--level,3"), ("--level -3 run", "level=-3 program=run")],
    );
    let cmd = Command::new("p").allow_negative_numbers(true).arg(opt("by")).arg(Arg::new("n"));
    check_table(&cmd, &[("--by -2 -5", "by=-2 n=-5"), ("-x", "UnknownArgument: unexpected argument '-x' found")]);

    let mut cmd =
        Command::new("p").hide_possible_values(true).arg(opt("mode").value_parser(["fast", "slow"]).help("How"));
    let help = cmd.render_help().to_plain();
    assert!(!help.contains("possible values"), "{help}");
    assert!(cmd.get_arguments().all(|arg| arg.is_hide_possible_values_set() || arg.get_id() != "mode"));
}

#[test]
fn long_names_inferred_from_unique_prefixes() {
    let cmd = Command::new("p").infer_long_args(true).arg(flag("verbose")).arg(flag("version-info")).arg(opt("output"));
    check_table(
        &cmd,
        &[
            ("--verb", "verbose=true"),
            ("--o f", "output=f"),
            ("--o=f", "output=f"),
            ("--ver", "UnknownArgument: unexpected argument '--ver' found"),
            ("--verbose --output g", "verbose=true output=g"),
        ],
    );
    let strict = Command::new("p").arg(flag("verbose"));
    check_table(&strict, &[("--verb", "UnknownArgument: unexpected argument '--verb' found")]);
}

#[test]
fn subcommands_ending_the_values_of_an_option() {
    let base = || Command::new("p").arg(opt("files").num_args(1..)).subcommand(Command::new("build"));
    check_table(&base().subcommand_precedence_over_arg(true), &[("--files a b build", "files=a,b | build:")]);
    check_table(&base(), &[("--files a b build", "files=a,b,build")]);
}

#[test]
fn value_terminators_end_an_occurrence() {
    let cmd = Command::new("find")
        .arg(opt("exec").num_args(1..).value_terminator(";").action(ArgAction::Append))
        .arg(Arg::new("paths").num_args(1..).value_terminator(";"))
        .arg(Arg::new("rest").num_args(0..));
    check_table(
        &cmd,
        &[
            ("--exec rm {} ; --exec ls ;", "exec=rm,{},ls"),
            ("--exec echo ; a b", "exec=echo paths=a,b"),
            ("a b ; c d", "paths=a,b rest=c,d"),
            ("a b", "paths=a,b"),
        ],
    );
    assert_eq!(cmd.get_arguments().find(|a| a.get_id() == "exec").and_then(Arg::get_value_terminator), Some(";"));
}

#[test]
fn delimiters_around_trailing_values_and_missing_positionals() {
    let cmd = |verbatim: bool| {
        Command::new("p")
            .dont_delimit_trailing_values(verbatim)
            .arg(Arg::new("items").num_args(1..).use_value_delimiter(true))
    };
    check_table(&cmd(false), &[("a,b -- c,d", "items=a,b,c,d")]);
    check_table(&cmd(true), &[("a,b -- c,d", "items=a,b,c,d"), ("-- c,d", "items=c,d")]);

    let cmd = Command::new("p").allow_missing_positional(true).arg(Arg::new("from")).arg(Arg::new("to").required(true));
    check_table(&cmd, &[("x", "to=x"), ("x y", "from=x to=y")]);
}

#[test]
fn older_forms_of_value_settings() {
    #[allow(deprecated)]
    let cmd = Command::new("p")
        .arg(opt("pair").number_of_values(2))
        .arg(opt("tags").use_value_delimiter(true))
        .arg(opt("few").min_values(2))
        .arg(opt("some").max_values(2))
        .arg(Arg::new("name").long("name").takes_value(true))
        .arg(Arg::new("quiet").long("quiet").takes_value(false))
        .arg(opt("many").multiple_values(true))
        .arg(opt("each").multiple_occurrences(true))
        .arg(Arg::new("v").short('v').action(ArgAction::SetTrue).multiple_occurrences(true))
        .arg(opt("level").possible_values(["lo", "hi"]).case_insensitive(true))
        .arg(Arg::new("cmd").raw(true));
    check_table(
        &cmd,
        &[
            ("--pair a b", "pair=a,b"),
            ("--pair a", "WrongNumberOfValues: 2 values required for '--pair <pair> <pair>' but 1 was provided"),
            ("--tags x,y", "tags=x,y"),
            ("--few a b c", "few=a,b,c"),
            ("--few a", "TooFewValues: 2 values required by '--few <few>...'; only 1 was provided"),
            ("--some a b", "some=a,b"),
            ("--name n --quiet", "name=n quiet=true"),
            ("--many a b c", "many=a,b,c"),
            ("--each a --each b", "each=a,b"),
            ("-vvv", "v=3"),
            ("--level HI", "level=HI"),
            ("--level mid", "InvalidValue: invalid value 'mid' for '--level <level>'\n  [possible values: lo, hi]"),
            ("-- rm -rf x", "cmd=rm,-rf,x"),
        ],
    );
    #[allow(deprecated)]
    let mut older = Command::new("p")
        .dont_collapse_args_in_usage(true)
        .help_heading("Input")
        .arg(opt("file"))
        .arg(Arg::new("rest"));
    let help = older.render_help().to_plain();
    assert!(help.contains("Usage: p [OPTIONS] [rest]") && help.contains("\nInput:\n"), "{help}");

    let tags = Arg::new("t").value_delimiter(';').use_value_delimiter(true);
    assert_eq!(tags.get_value_delimiter(), Some(';'));
    assert_eq!(tags.use_value_delimiter(false).get_value_delimiter(), None);
}

#[test]
fn multicall_programs_dispatch_on_their_name() {
    let cmd = Command::new("box")
        .multicall(true)
        .subcommand(Command::new("ls").arg(flag("all")))
        .subcommand(Command::new("cat").arg(Arg::new("file")));
    let run = |argv: &[&str]| cmd.clone().try_get_matches_from(argv);
    let matches = run(&["/usr/bin/ls", "--all"]).unwrap();
    assert_eq!(matches.subcommand_name(), Some("ls"));
    assert!(matches.subcommand_matches("ls").unwrap().get_flag("all"));
    let matches = run(&["cat", "f"]).unwrap();
    assert_eq!(matches.subcommand_matches("cat").unwrap().get_one::<String>("file").map(String::as_str), Some("f"));
    let err = run(&["cat", "--nope"]).unwrap_err();
    assert!(err.to_string().contains("Usage: cat "), "{err}");
    // An unknown applet: the usage of those the binary answers to; no flag can show help.
    let err = run(&["/usr/bin/dog", "x"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::InvalidSubcommand);
    assert_eq!(err.to_string(), "error: unrecognized subcommand 'dog'\n\nUsage: ls [OPTIONS]\n       cat [file]\n");
}

#[test]
fn changing_groups_and_every_argument_after_the_fact() {
    let cmd = Command::new("p")
        .arg(flag("a"))
        .arg(flag("b"))
        .group(ArgGroup::new("one").args(["a", "b"]))
        .mut_group("one", |group| group.required(true))
        .mut_args(|arg| arg.help("Documented"));
    check_table(
        &cmd,
        &[("", "MissingRequiredArgument: the following required argument was not provided:\n  <--a|--b>")],
    );
    assert!(cmd.get_arguments().all(|arg| arg.get_help().is_some()));
    let mut out = Vec::new();
    cmd.clone().write_help(&mut out).unwrap();
    let help = String::from_utf8(out).unwrap();
    assert!(help.contains("--a     Documented"), "{help}");
    assert!(!help.contains('\u{1b}'));
}

#[test]
#[cfg(debug_assertions)]
fn help_expected_asks_every_argument_for_a_help_text() {
    let documented = Command::new("p").help_expected(true).arg(flag("a").help("A")).arg(flag("b").hide(true));
    documented.clone().build();
    let undocumented = Command::new("p").help_expected(true).subcommand(Command::new("sub").arg(flag("bare")));
    let panic =
        std::panic::catch_unwind(std::panic::AssertUnwindSafe(move || undocumented.clone().build())).unwrap_err();
    let message = panic.downcast_ref::<String>().cloned().unwrap_or_default();
    assert!(message.contains("argument 'bare' has no help text"), "{message}");
}

#[test]
fn package_metadata_macros_read_the_calling_crate() {
    assert_eq!(vexa::crate_name!(), "vexa");
    assert_eq!(vexa::crate_version!(), env!("CARGO_PKG_VERSION"));
    assert_eq!(vexa::crate_description!(), "Command-line argument parser with derive macros");
    assert_eq!(vexa::crate_authors!(), env!("CARGO_PKG_AUTHORS").replace(':', ", "));
    assert_eq!(vexa::__join_authors("Ann <a@x>:Bo <b@y>", "\n"), "Ann <a@x>\nBo <b@y>");
    assert_eq!(vexa::__join_authors("Ann <a@x>:Bo <b@y>", ", "), "Ann <a@x>, Bo <b@y>");
}

#[test]
#[allow(clippy::needless_borrows_for_generic_args)] // a slice of literals names aliases too
fn subcommands_selected_by_their_flag_forms() {
    let cmd = Command::new("pac")
        .arg(flag("verbose").short('v'))
        .subcommand(
            Command::new("sync")
                .short_flag('S')
                .long_flag("sync")
                .visible_short_flag_alias('Y')
                .long_flag_alias("synchronize")
                .arg(flag("refresh").short('y'))
                .arg(flag("upgrade").short('u'))
                .about("Synchronize packages"),
        )
        .subcommand(Command::new("query").short_flag('Q').visible_long_flag_aliases(&["ask"]));
    check_table(
        &cmd,
        &[
            ("-S", "| sync:"),
            ("--sync", "| sync:"),
            ("-Y", "| sync:"),
            ("--synchronize --refresh", "| sync: refresh=true"),
            ("-Syu", "| sync: refresh=true upgrade=true"),
            ("-v -Sy", "verbose=true | sync: refresh=true"),
            ("-Q", "| query:"),
            ("sync -u", "| sync: upgrade=true"),
            ("-Sx", "UnknownArgument: unexpected argument '-x' found"),
        ],
    );
    let help = cmd.clone().render_help().to_plain();
    assert!(help.contains("  sync, -S, --sync  Synchronize packages [aliases: -Y]"), "{help}");
    assert!(help.contains("  query, -Q         [aliases: --ask]"), "{help}");
    let sync = cmd.find_subcommand("sync").unwrap();
    assert_eq!((sync.get_short_flag(), sync.get_long_flag()), (Some('S'), Some("sync")));
}

#[test]
fn ignore_errors_keeps_what_could_be_parsed() {
    let cmd = Command::new("p")
        .ignore_errors(true)
        .arg(opt("config"))
        .arg(opt("port").value_parser(vexa::value_parser!(u16)))
        .arg(opt("name").required(true))
        .arg(flag("quiet").conflicts_with("config"))
        .subcommand(Command::new("run").arg(opt("jobs").value_parser(vexa::value_parser!(u8))));
    check_table(
        &cmd,
        &[
            ("--nope --config c.toml --port 99999", "config=c.toml"),
            ("--config c --quiet", "config=c quiet=true"),
            ("--config c run --jobs many --also", "config=c | run:"),
            ("--config", ""),
        ],
    );
    // A refused value or unknown flag is left out alone: the other values and words stay.
    let u8_opt = |id: &'static str| opt(id).value_parser(vexa::value_parser!(u8));
    let values = Command::new("p")
        .ignore_errors(true)
        .arg(u8_opt("num"))
        .arg(u8_opt("list").action(ArgAction::Append))
        .arg(u8_opt("csv").value_delimiter(','))
        .arg(u8_opt("pair").num_args(2))
        .arg(flag("f").short('f'))
        .arg(flag("g").short('g'))
        .arg(Arg::new("pos").value_parser(vexa::value_parser!(u8)).num_args(1..));
    check_table(
        &values,
        &[
            ("--num 300 --num 3", "num=3"),
            ("--num 3 --num 300", "num=3"),
            ("--list 1 --list x --list 3", "list=1,3"),
            ("--csv 1,x,3", "csv=1,3"),
            ("--csv=x,y", ""),
            ("--pair 1 x", "pair=1"),
            ("-fzg", "f=true g=true"),
            ("-zf", "f=true"),
            ("7 x 9", "pos=7,9"),
        ],
    );
    let help = common::run(&cmd, &["--nope", "--help"]).unwrap_err();
    assert_eq!(help.kind(), vexa::error::ErrorKind::DisplayHelp);
    let strict = Command::new("p").arg(opt("config"));
    check_table(&strict, &[("--nope --config c", "UnknownArgument: unexpected argument '--nope' found")]);
}

#[test]
fn replaced_help_and_names_for_tools_that_read_the_definition() {
    let x = flag("x").short('x').visible_alias("ex").visible_short_alias('e');
    let mut cmd = Command::new("p").override_help("p: does things\n\n  -x  the x").arg(x);
    assert_eq!(cmd.render_help().to_plain(), "p: does things\n\n  -x  the x\n");
    assert_eq!(cmd.render_long_help().to_plain(), "p: does things\n\n  -x  the x\n");
    let err = common::run(&cmd, &["--help"]).unwrap_err();
    assert_eq!(err.to_string(), "p: does things\n\n  -x  the x\n");

    let x = cmd.get_arguments().find(|arg| arg.get_id() == "x").unwrap();
    assert_eq!(x.get_long_and_visible_aliases(), Some(vec!["x", "ex"]));
    assert_eq!(x.get_short_and_visible_aliases(), Some(vec!['x', 'e']));
    cmd.set_bin_name("prog");
    assert!(cmd.render_usage().to_plain().starts_with("Usage: prog"));

    let matches = Command::new("p").arg(opt("o")).try_get_matches_from(["p", "--o", "v"]).unwrap();
    let source: Option<vexa::parser::ValueSource> = matches.value_source("o");
    assert_eq!(source, Some(vexa::parser::ValueSource::CommandLine));
}

#[test]
fn arguments_written_as_their_usage() {
    use vexa::arg;
    /// id, short, long, action, num_args, required, value names, help.
    fn shape(arg: &Arg) -> String {
        let names = arg.get_value_names().map(|names| names.join(",")).unwrap_or_default();
        let range = arg.get_num_args().map(|range| format!("{range:?}")).unwrap_or_default();
        let help = arg.get_help().map(ToString::to_string).unwrap_or_default();
        format!(
            "{} {:?} {:?} {:?} {range} {} {names} {help}",
            arg.get_id(),
            arg.get_short(),
            arg.get_long(),
            arg.get_action(),
            arg.is_required_set()
        )
    }
    let cases = [
        (arg!(-v --verbose "Say more"), r#"verbose Some('v') Some("verbose") SetTrue  false  Say more"#),
        (arg!(-v ... "Louder"), "v Some('v') None Count  false  Louder"),
        (arg!(-c --config <FILE> "Config"), r#"config Some('c') Some("config") Set  false FILE Config"#),
        (arg!(--color[WHEN]), r#"color None Some("color") Set 0..=1 false WHEN "#),
        (arg!(--"dry-run"), r#"dry-run None Some("dry-run") SetTrue  false  "#),
        (arg!(-I <DIR> ...), "I Some('I') None Append  false DIR "),
        (arg!(<INPUT> "Input"), "INPUT None None Set  true INPUT Input"),
        (arg!([OUTPUT] ...), "OUTPUT None None Append 1.. false OUTPUT "),
        (arg!(target: -t <T>), "target Some('t') None Set  false T "),
        (arg!(--pair <A> <B> "two"), r#"pair None Some("pair") Set 2 false A,B two"#),
        (arg!(--span <FROM> [TO]), r#"span None Some("span") Set 1..=2 false FROM,TO "#),
        (arg!(--size [W] [H]), r#"size None Some("size") Set 0..=2 false W,H "#),
        (arg!(-D <KEY> <VALUE> ...), "D Some('D') None Append 2 false KEY,VALUE "),
        (arg!(<FROM> <TO>), "FROM None None Set 2 true FROM,TO "),
        (arg!([FROM] [TO]), "FROM None None Set 1..=2 false FROM,TO "),
    ];
    for (arg, expected) in cases {
        assert_eq!(shape(&arg), expected);
    }
    let cmd = Command::new("p")
        .arg(arg!(-c --config <FILE>).required(true))
        .arg(arg!(--pair <A> <B>))
        .arg(arg!([REST] ...));
    check_table(
        &cmd,
        &[
            ("-c f a b", "config=f REST=a,b"),
            ("-c f --pair 1 2 a", "config=f pair=1,2 REST=a"),
            ("-c f --pair 1", "WrongNumberOfValues: 2 values required for '--pair <A> <B>' but 1 was provided"),
            ("", "MissingRequiredArgument: the following required argument was not provided:\n  --config <FILE>"),
        ],
    );
    let cmd = vexa::command!().arg(arg!(-q - -quiet));
    assert_eq!(cmd.get_name(), "vexa");
    assert_eq!(cmd.get_about().map(ToString::to_string).as_deref(), Some(env!("CARGO_PKG_DESCRIPTION")));
}
