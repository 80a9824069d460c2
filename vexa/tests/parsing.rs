//! Command lines through the parser: option forms, values, positionals,
//! repetition, defaults and the environment.

mod common;

use common::{check_table, run};
use vexa::{value_parser, Arg, ArgAction, Command, ValueSource};

fn options_cmd() -> Command {
    Command::new("prog")
        .arg(Arg::new("name").short('n').long("name").visible_alias("nom").short_alias('N'))
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count))
        .arg(Arg::new("quiet").short('q').action(ArgAction::SetTrue))
        .arg(Arg::new("color").long("no-color").action(ArgAction::SetFalse))
        .arg(Arg::new("inc").short('i').long("include").action(ArgAction::Append))
        .arg(Arg::new("file"))
}

#[test]
fn option_forms() {
    let d = "verbose=0@default quiet=false@default color=true@default";
    check_table(
        &options_cmd(),
        &[
            ("--name x", &format!("name=x {d}")),
            ("--name=x", &format!("name=x {d}")),
            ("--name= ", &format!("name= {d}")),
            ("--name=a=b", &format!("name=a=b {d}")),
            ("-n x", &format!("name=x {d}")),
            ("-nx", &format!("name=x {d}")),
            ("-n=x", &format!("name=x {d}")),
            ("--nom x", &format!("name=x {d}")),
            ("-N x", &format!("name=x {d}")),
            ("-vvq", "verbose=2 quiet=true color=true@default"),
            ("-v -v --verbose", "verbose=3 quiet=false@default color=true@default"),
            ("-qvnx", "quiet=true verbose=1 name=x color=true@default"),
            ("--no-color", "color=false verbose=0@default quiet=false@default"),
            ("-i a --include b -ic", &format!("inc=a,b,c {d}")),
            ("-n -", &format!("name=- {d}")),
            ("- ", &format!("file=- {d}")),
            ("-- -n", &format!("file=-n {d}")),
            ("--name", "InvalidValue: a value is required for '--name <name>' but none was supplied"),
            ("-n", "InvalidValue: a value is required for '-n' but none was supplied".replace("-n'", "--name <name>'").as_str()),
            ("--name --verbose", "InvalidValue: a value is required for '--name <name>' but none was supplied"),
            ("-q=yes", "TooManyValues: unexpected value 'yes' for '-q' found; no more were expected"),
            ("--no-color=1", "TooManyValues: unexpected value '1' for '--no-color' found; no more were expected"),
            ("-x", "UnknownArgument: unexpected argument '-x' found"),
            ("-vx", "UnknownArgument: unexpected argument '-x' found"),
            ("--nam x", "UnknownArgument: unexpected argument '--nam' found"),
            ("--=x", "UnknownArgument: unexpected argument '--=x' found"),
            ("--name x --name y", "ArgumentConflict: the argument '--name <name>' cannot be used multiple times"),
            ("-qq", "ArgumentConflict: the argument '-q' cannot be used multiple times"),
            ("a b", "UnknownArgument: unexpected argument 'b' found"),
        ],
    );
}

#[test]
fn unknown_options_get_tips() {
    let cases = [
        (&["--nmae", "x"][..], "tip: a similar argument exists: '--name'"),
        (&["--verbos"][..], "tip: a similar argument exists: '--verbose'"),
        (&["-x"][..], "tip: to pass '-x' as a value, use '-- -x'"),
    ];
    for (args, tip) in cases {
        let text = run(&options_cmd(), args).unwrap_err().to_string();
        assert!(text.contains(tip), "{args:?}: {text}");
    }
}

#[test]
fn value_counts_and_delimiters() {
    let cmd = Command::new("prog")
        .arg(Arg::new("pair").long("pair").num_args(2).value_names(["K", "V"]))
        .arg(Arg::new("some").long("some").num_args(1..=3))
        .arg(Arg::new("maybe").long("maybe").num_args(0..=1).default_missing_value("auto"))
        .arg(Arg::new("opt").long("opt").num_args(0..=1))
        .arg(Arg::new("list").long("list").value_delimiter(',').action(ArgAction::Append))
        .arg(Arg::new("many").long("many").num_args(1..).value_delimiter(','))
        .arg(Arg::new("pos"));
    check_table(
        &cmd,
        &[
            ("--pair a b", "pair=a,b"),
            ("--pair a", "WrongNumberOfValues: 2 values required for '--pair <K> <V>' but 1 was provided"),
            ("--pair=a", "WrongNumberOfValues: 2 values required for '--pair <K> <V>' but 1 was provided"),
            ("--pair a b c", "pair=a,b pos=c"),
            ("--some a b c d", "some=a,b,c pos=d"),
            ("--some a -- b", "some=a pos=b"),
            ("--maybe", "maybe=auto"),
            ("--maybe x", "maybe=x"),
            ("--maybe --opt", "maybe=auto opt="),
            ("--list a,b --list c", "list=a,b,c"),
            ("--list=a,,b", "list=a,,b"),
            ("--many a,b c,d", "many=a,b,c,d"),
            ("--some=a,b", "some=a,b"),
            ("--list a --list b,c", "list=a,b,c"),
        ],
    );
    // A delimiter outside ASCII splits only where the whole character is.
    let wide = Command::new("prog").arg(Arg::new("list").long("list").value_delimiter('→').num_args(1..));
    check_table(&wide, &[("--list a→b c", "list=a,b,c"), ("--list a-b", "list=a-b"), ("--list é", "list=é")]);
    let matches = run(&cmd, &["--opt"]).unwrap();
    assert!(matches.contains_id("opt"));
    assert_eq!(matches.get_one::<String>("opt"), None);
    assert_eq!(matches.get_raw("opt").unwrap().count(), 0);
}

#[test]
fn num_args_counts_words_not_delimited_values() {
    let cmd = Command::new("prog")
        .arg(Arg::new("two").long("two").num_args(1..=2).value_delimiter(','))
        .arg(Arg::new("pos").value_delimiter(','));
    check_table(
        &cmd,
        &[
            ("--two=a,b,c", "two=a,b,c"),
            ("--two a,b c,d e", "two=a,b,c,d pos=e"),
            ("x,y", "pos=x,y"),
        ],
    );
}

#[test]
fn positionals_in_order_with_last_and_trailing() {
    let copy = Command::new("cp").arg(Arg::new("src").num_args(1..).required(true)).arg(Arg::new("dst").required(true));
    check_table(
        &copy,
        &[
            ("a b c", "src=a,b dst=c"),
            ("a b", "src=a dst=b"),
            ("a", "MissingRequiredArgument: the following required argument was not provided:\n  <dst>"),
            ("", "MissingRequiredArgument: the following required arguments were not provided:\n  <src>...\n  <dst>"),
        ],
    );
    let appending = Command::new("cp")
        .arg(Arg::new("src").action(ArgAction::Append).required(true))
        .arg(Arg::new("dst").required(true));
    check_table(&appending, &[("a b c", "src=a,b dst=c"), ("a b", "src=a dst=b")]);
    assert_eq!(appending.clone().render_usage().to_string(), "Usage: cp <src>... <dst>");
    let indexed = Command::new("p").arg(Arg::new("second").index(2)).arg(Arg::new("first").index(1));
    check_table(&indexed, &[("a b", "first=a second=b"), ("a", "first=a")]);

    let last = Command::new("run")
        .arg(Arg::new("prog").required(true))
        .arg(Arg::new("args").num_args(1..).last(true));
    check_table(
        &last,
        &[
            ("x -- a -b --c", "prog=x args=a,-b,--c"),
            ("x", "prog=x"),
            ("x a", "UnknownArgument: unexpected argument 'a' found"),
        ],
    );

    let trailing = Command::new("exec")
        .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue))
        .arg(Arg::new("cmd").num_args(1..).trailing_var_arg(true).allow_hyphen_values(true));
    check_table(
        &trailing,
        &[
            ("-v ls -la -v", "verbose=true cmd=ls,-la,-v"),
            ("ls -- -x", "cmd=ls,--,-x verbose=false@default"),
            ("-v -- -v", "verbose=true cmd=-v"),
        ],
    );
}

/// The words after a positional's first value are its values until one is
/// an option, a subcommand or `--`, or the positional is full.
#[test]
fn a_positionals_words_end_where_something_else_starts() {
    let cmd = Command::new("p")
        .arg(Arg::new("v").short('v').action(ArgAction::SetTrue))
        .arg(Arg::new("two").num_args(1..=2))
        .arg(Arg::new("rest").num_args(1..))
        .subcommand(Command::new("sub"));
    check_table(
        &cmd,
        &[
            ("a b c d", "two=a,b rest=c,d v=false@default"),
            ("a -v b c", "two=a,b v=true rest=c"),
            ("a sub", "two=a v=false@default | sub:"),
            ("a -- sub -v", "two=a,sub rest=-v v=false@default"),
        ],
    );
}

/// Words given as `OsString`s, as `std::env::args_os()` yields them, become
/// the values themselves: no word is copied.
#[test]
fn owned_words_become_their_values() {
    let words: Vec<std::ffi::OsString> = ["p", "--name", "x", "a", "b"].map(Into::into).into();
    let buffers: Vec<*const u8> = words[2..].iter().map(|word| word.as_encoded_bytes().as_ptr()).collect();
    let cmd = Command::new("p").arg(Arg::new("name").long("name")).arg(Arg::new("files").num_args(1..));
    let mut matches = cmd.try_get_matches_from(words).unwrap();
    let name = matches.remove_one::<String>("name").unwrap();
    let files: Vec<String> = matches.remove_many::<String>("files").unwrap().collect();
    let got: Vec<*const u8> = std::iter::once(&name).chain(&files).map(|value| value.as_ptr()).collect();
    assert_eq!(got, buffers);
}

#[test]
fn hyphen_values_and_negative_numbers() {
    let cmd = Command::new("calc")
        .arg(Arg::new("flag").short('f').action(ArgAction::SetTrue))
        .arg(Arg::new("offset").long("offset").allow_negative_numbers(true).value_parser(value_parser!(i32)))
        .arg(Arg::new("pattern").long("pattern").allow_hyphen_values(true))
        .arg(Arg::new("nums").num_args(1..).allow_negative_numbers(true).value_parser(value_parser!(f64)));
    check_table(
        &cmd,
        &[
            ("--offset -5", "offset=-5 flag=false@default"),
            ("--offset=-5", "offset=-5 flag=false@default"),
            ("--pattern -x", "pattern=-x flag=false@default"),
            ("--pattern --", "pattern=-- flag=false@default"),
            ("-1 -2.5 3", "nums=-1,-2.5,3 flag=false@default"),
            ("-f -1", "flag=true nums=-1"),
            ("-1 -f", "nums=-1 flag=true"),
            ("--offset -f", "InvalidValue: a value is required for '--offset <offset>' but none was supplied"),
        ],
    );
    let plain = Command::new("p").arg(Arg::new("n").long("n"));
    check_table(&plain, &[("--n -5", "InvalidValue: a value is required for '--n <n>' but none was supplied")]);
}

#[test]
fn require_equals() {
    let cmd = Command::new("p")
        .arg(Arg::new("color").long("color").short('c').require_equals(true).num_args(0..=1).default_missing_value("always"))
        .arg(Arg::new("out").long("out").short('o').require_equals(true))
        .arg(Arg::new("pos"));
    check_table(
        &cmd,
        &[
            ("--color=never", "color=never"),
            ("--color", "color=always"),
            ("--color x", "color=always pos=x"),
            ("-c=never", "color=never"),
            ("--out=f", "out=f"),
            ("--out f", "NoEquals: equal sign is needed when assigning values to '--out=<out>'"),
            ("-o f", "NoEquals: equal sign is needed when assigning values to '--out=<out>'"),
            ("-of", "NoEquals: equal sign is needed when assigning values to '--out=<out>'"),
        ],
    );
}

#[test]
fn repeated_occurrences_per_action() {
    let cmd = Command::new("p")
        .arg(Arg::new("set").long("set"))
        .arg(Arg::new("last").long("last").overrides_with("last"))
        .arg(Arg::new("append").long("append").action(ArgAction::Append))
        .arg(Arg::new("on").long("on").action(ArgAction::SetTrue).overrides_with("off"))
        .arg(Arg::new("off").long("off").action(ArgAction::SetTrue));
    check_table(
        &cmd,
        &[
            ("--set a --set b", "ArgumentConflict: the argument '--set <set>' cannot be used multiple times"),
            ("--last a --last b", "last=b on=false@default off=false@default"),
            ("--append a --append b", "append=a,b on=false@default off=false@default"),
            ("--on --off", "off=true on=false@default"),
            ("--off --on", "on=true off=false@default"),
            // The one cleared leaves the order of those given: first, last, then given again.
            ("--on --last a --off", "last=a off=true on=false@default"),
            ("--last a --on --off --on", "last=a on=true off=false@default"),
        ],
    );
    // The setting reaches every subcommand below the command it is set on.
    let log = Command::new("log").arg(Arg::new("n").short('n'));
    let lenient = Command::new("p")
        .args_override_self(true)
        .arg(Arg::new("set").long("set"))
        .subcommand(Command::new("op").subcommand(log));
    check_table(&lenient, &[("--set a --set b", "set=b"), ("op log -n 3 -n 7", "| op: | log: n=7")]);
}

#[test]
fn defaults_and_conditional_defaults() {
    let cmd = Command::new("p")
        .arg(Arg::new("level").long("level").default_value("info"))
        .arg(Arg::new("tags").long("tags").num_args(1..).default_values(["a", "b"]))
        .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue))
        .arg(Arg::new("mode").long("mode"))
        .arg(
            Arg::new("jobs")
                .long("jobs")
                .default_value_if("fast", vexa::builder::ArgPredicate::IsPresent, Some("8"))
                .default_value_if("mode", "serial", Some("1"))
                .default_value_if("mode", "none", None)
                .default_value("2"),
        );
    check_table(
        &cmd,
        &[
            ("", "level=info@default tags=a,b@default fast=false@default jobs=2@default"),
            ("--level debug --tags x", "level=debug tags=x fast=false@default jobs=2@default"),
            ("--fast", "fast=true level=info@default tags=a,b@default jobs=8@default"),
            ("--mode serial", "mode=serial level=info@default tags=a,b@default fast=false@default jobs=1@default"),
            ("--mode none", "mode=none level=info@default tags=a,b@default fast=false@default"),
            ("--jobs 3 --fast", "jobs=3 fast=true level=info@default tags=a,b@default"),
        ],
    );
}

#[test]
fn environment_fallback() {
    std::env::set_var("VEXA_PARSING_NAME", "from-env");
    std::env::set_var("VEXA_PARSING_LIST", "a:b");
    std::env::set_var("VEXA_PARSING_FLAG_ON", "yes");
    std::env::set_var("VEXA_PARSING_FLAG_OFF", "false");
    let cmd = Command::new("p")
        .arg(Arg::new("name").long("name").env("VEXA_PARSING_NAME").default_value("dflt"))
        .arg(Arg::new("list").long("list").env("VEXA_PARSING_LIST").value_delimiter(':').num_args(1..))
        .arg(Arg::new("on").long("on").env("VEXA_PARSING_FLAG_ON").action(ArgAction::SetTrue))
        .arg(Arg::new("off").long("off").env("VEXA_PARSING_FLAG_OFF").action(ArgAction::SetTrue))
        .arg(Arg::new("unset").long("unset").env("VEXA_PARSING_NEVER_SET").default_value("d"));
    check_table(
        &cmd,
        &[
            ("", "name=from-env@env list=a,b@env on=true@env off=false@default unset=d@default"),
            ("--name cli", "name=cli list=a,b@env on=true@env off=false@default unset=d@default"),
        ],
    );
    let matches = run(&cmd, &[]).unwrap();
    assert_eq!(matches.value_source("name"), Some(ValueSource::EnvVariable));
    assert!(matches.get_flag("on"));
}

#[test]
fn without_a_program_name_and_with_os_defaults() {
    let cmd = Command::new("p")
        .no_binary_name(true)
        .arg(Arg::new("mode").long("mode").alias("kind").default_value_os(std::ffi::OsStr::new("plain")))
        .arg(Arg::new("files").num_args(1..).default_values_os([std::ffi::OsStr::new("a"), std::ffi::OsStr::new("b")]));
    let matches = cmd.clone().try_get_matches_from(["--kind", "x"]).unwrap();
    assert_eq!(common::dump(&matches), "mode=x files=a,b@default");
    assert_eq!(matches.index_of("mode"), Some(1));
    let matches = cmd.try_get_matches_from(["f"]).unwrap();
    assert_eq!(common::dump(&matches), "files=f mode=plain@default");
}

#[test]
fn conditional_requirements_of_several_arguments() {
    let cmd = Command::new("p")
        .arg(Arg::new("kind").long("kind"))
        .arg(Arg::new("os").long("os"))
        .arg(Arg::new("any").long("any").required_if_eq_any([("kind", "x"), ("os", "linux")]))
        .arg(Arg::new("all").long("all").required_if_eq_all([("kind", "x"), ("os", "linux")]))
        .arg(Arg::new("dep").long("dep").requires_ifs([("strict", "kind"), ("loose", "os")]))
        .arg(Arg::new("last").long("last").overrides_with_all(["kind", "os"]));
    check_table(
        &cmd,
        &[
            ("--os mac", "os=mac"),
            ("--os linux", "MissingRequiredArgument: the following required argument was not provided:\n  --any <any>"),
            (
                "--kind x --os linux",
                "MissingRequiredArgument: the following required arguments were not provided:\n  --any <any>\n  --all <all>",
            ),
            ("--dep strict", "MissingRequiredArgument: the following required argument was not provided:\n  --kind <kind>"),
            ("--dep other", "dep=other"),
            ("--kind k --os o --last l", "last=l"),
        ],
    );
}

/// A default, a default for a bare option, a conditional default and a
/// value from the environment are split at the delimiter as a value on the
/// command line is; a value parser then sees each part alone.
#[test]
fn every_value_source_is_split_at_the_delimiter() {
    std::env::set_var("VEXA_PARSING_SPLIT_ENV", "7,8");
    let listed = |id: &'static str| {
        Arg::new(id).long(id).value_delimiter(',').action(ArgAction::Append).value_parser(value_parser!(u8))
    };
    let cmd = Command::new("p")
        .arg(listed("one").default_value("1,2"))
        .arg(listed("many").default_values(["1,2", "3"]))
        .arg(listed("bare").num_args(0..=1).default_missing_value("4,5"))
        .arg(listed("cond").default_value_if("one", "9", Some("5,6")).default_value("0"))
        .arg(listed("env").env("VEXA_PARSING_SPLIT_ENV"))
        .arg(Arg::new("flag").long("flag").action(ArgAction::SetTrue).value_delimiter(',').default_missing_value("true"));
    let cases: [(&[&str], &str, &[u8]); 7] = [
        (&[], "one", &[1, 2]),
        (&[], "many", &[1, 2, 3]),
        (&["--bare"], "bare", &[4, 5]),
        (&["--bare", "6,7"], "bare", &[6, 7]),
        (&["--one", "9"], "cond", &[5, 6]),
        (&[], "cond", &[0]),
        (&[], "env", &[7, 8]),
    ];
    for (args, id, expected) in cases {
        let matches = run(&cmd, args).unwrap_or_else(|err| panic!("{args:?}: {err}"));
        let got: Vec<u8> = matches.get_many::<u8>(id).into_iter().flatten().copied().collect();
        assert_eq!(got, expected, "{id} after {args:?}");
    }
    assert!(run(&cmd, &["--flag"]).unwrap().get_flag("flag"));
}

/// A name given to one argument or subcommand more than once, in any of the
/// ways a name is given, is one name; help shows it once if any was visible.
#[test]
fn names_given_twice_are_one_name() {
    let mut cmd = Command::new("p")
        .term_width(0)
        .arg(
            Arg::new("color")
                .long("color")
                .short('c')
                .aliases(["colour", "colour", "color"])
                .visible_alias("colour")
                .short_aliases(['k', 'c'])
                .visible_short_alias('k')
                .action(ArgAction::SetTrue),
        )
        .subcommand(Command::new("list").aliases(["ls", "list"]).visible_aliases(["ls", "l"]));
    for line in ["--color", "--colour", "-c", "-k"] {
        assert_eq!(common::outcome(&cmd, &[line]), "color=true", "`{line}`");
    }
    assert_eq!(common::outcome(&cmd, &["ls"]), "color=false@default | list:");
    let help = cmd.render_help().to_string();
    assert!(help.contains("[aliases: --colour, -k]\n"), "{help}");
    assert!(help.contains("  list  [aliases: ls, l]\n"), "{help}");
}
