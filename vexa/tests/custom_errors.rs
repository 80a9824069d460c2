//! Errors an application builds from a kind and context render exactly like
//! the library's own, and the library's own expose their context.
//! A value parser of the library stands in for a removed option with its tips.

use vexa::builder::StyledStr;
use vexa::error::{ContextKind, ContextValue, ErrorKind, Result};
use vexa::{Arg, ArgAction, Command, Error};

fn app() -> Command {
    Command::new("app")
        .arg(Arg::new("mode").long("mode").value_parser(["fast", "slow"]))
        .arg(Arg::new("name").long("name"))
        .arg(Arg::new("quiet").long("quiet").action(ArgAction::SetTrue).conflicts_with("loud"))
        .arg(Arg::new("loud").long("loud").action(ArgAction::SetTrue))
        .arg(Arg::new("pair").long("pair").num_args(2))
        .arg(Arg::new("port").long("port").value_parser(vexa::value_parser!(u16)))
        .subcommand(Command::new("build").arg(Arg::new("out").long("out").required(true)))
}

fn text(value: &str) -> ContextValue {
    ContextValue::String(value.to_owned())
}

fn texts(values: &[&str]) -> ContextValue {
    ContextValue::Strings(values.iter().map(|v| (*v).to_owned()).collect())
}

/// An error of `kind` for `cmd` with the context given.
fn custom(kind: ErrorKind, cmd: &Command, context: Vec<(ContextKind, ContextValue)>) -> Error {
    let mut err = Error::new(kind).with_cmd(cmd);
    for (kind, value) in context {
        err.insert(kind, value);
    }
    err
}

#[test]
fn a_custom_error_renders_like_the_library_error_with_the_same_context() {
    use ContextKind as K;
    // (arguments, the library's error kind, the context a program gives its own error)
    type Case = (&'static str, ErrorKind, Vec<(ContextKind, ContextValue)>);
    let cases: Vec<Case> = vec![
        (
            "--mode fats",
            ErrorKind::InvalidValue,
            vec![
                (K::InvalidArg, text("--mode <mode>")),
                (K::InvalidValue, text("fats")),
                (K::ValidValue, texts(&["fast", "slow"])),
                (K::SuggestedValue, text("fast")),
            ],
        ),
        (
            "--mode",
            ErrorKind::InvalidValue,
            vec![
                (K::InvalidArg, text("--mode <mode>")),
                (K::InvalidValue, text("")),
                (K::ValidValue, texts(&["fast", "slow"])),
            ],
        ),
        (
            "--nmae x",
            ErrorKind::UnknownArgument,
            vec![(K::InvalidArg, text("--nmae")), (K::SuggestedArg, text("--name"))],
        ),
        (
            "biuld",
            ErrorKind::InvalidSubcommand,
            vec![(K::InvalidSubcommand, text("biuld")), (K::SuggestedSubcommand, text("build"))],
        ),
        (
            "--quiet --loud",
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, text("--quiet")), (K::PriorArg, text("--loud"))],
        ),
        (
            "--name a --name b",
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, text("--name <name>")), (K::PriorArg, text("--name <name>"))],
        ),
        (
            "--pair a",
            ErrorKind::WrongNumberOfValues,
            vec![
                (K::InvalidArg, text("--pair <pair> <pair>")),
                (K::ExpectedNumValues, ContextValue::Number(2)),
                (K::ActualNumValues, ContextValue::Number(1)),
            ],
        ),
        (
            "--port 99999",
            ErrorKind::ValueValidation,
            vec![
                (K::InvalidArg, text("--port <port>")),
                (K::InvalidValue, text("99999")),
                (K::Custom, text("99999 is not in 0..=65535")),
            ],
        ),
    ];
    let cmd = app();
    for (line, kind, context) in cases {
        let args = std::iter::once("app").chain(line.split(' '));
        let library = app().try_get_matches_from(args).unwrap_err();
        let own = custom(kind, &cmd, context);
        assert_eq!(library.kind(), own.kind(), "`{line}`");
        assert_eq!(own.to_string(), library.to_string(), "`{line}`");
        assert_eq!(own.render().ansi().to_string(), library.render().ansi().to_string(), "`{line}` in colour");
    }
}

#[test]
fn library_errors_carry_the_context_their_message_is_written_from() {
    let err = app().try_get_matches_from(["app", "--mode", "fats"]).unwrap_err();
    assert_eq!(err.get(ContextKind::InvalidArg), Some(&text("--mode <mode>")));
    assert_eq!(err.get(ContextKind::ValidValue), Some(&texts(&["fast", "slow"])));
    assert_eq!(err.get(ContextKind::SuggestedValue), Some(&text("fast")));
    assert_eq!(err.get(ContextKind::PriorArg), None);
    let kinds: Vec<ContextKind> = err.context().map(|(kind, _)| kind).collect();
    assert!(kinds.contains(&ContextKind::Usage), "{kinds:?}");

    let err = app().try_get_matches_from(["app", "build"]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
    assert_eq!(err.get(ContextKind::InvalidArg), Some(&texts(&["--out <out>"])));
    assert!(err.to_string().contains("\n\nUsage: app build "), "{err}");
}

#[test]
fn context_is_replaced_and_read_back_in_order() {
    let mut err = Error::new(ErrorKind::InvalidValue);
    assert_eq!(err.insert(ContextKind::InvalidArg, text("--a")), None);
    assert_eq!(err.insert(ContextKind::InvalidValue, text("x")), None);
    assert_eq!(err.insert(ContextKind::InvalidArg, text("--b")), Some(text("--a")));
    let context: Vec<String> = err.context().map(|(kind, value)| format!("{kind}={value}")).collect();
    assert_eq!(context, ["Invalid Argument=--b", "Invalid Value=x"]);
    // Without a command there is no usage and no help hint.
    assert_eq!(err.to_string(), "error: invalid value 'x' for '--b'\n");
}

#[test]
fn an_error_without_the_context_its_kind_needs_falls_back_to_the_kind() {
    let cases = [
        (ErrorKind::InvalidValue, "error: one of the values isn't valid for an argument\n"),
        (ErrorKind::MissingRequiredArgument, "error: one or more required arguments were not provided\n"),
        (ErrorKind::Io, "error: an I/O error occurred\n"),
    ];
    for (kind, expected) in cases {
        assert_eq!(Error::new(kind).to_string(), expected);
    }
}

#[test]
fn messages_and_tips_of_the_application_get_the_usage_and_hint() {
    let mut cmd = app();
    let err = cmd.error(ErrorKind::ValueValidation, "the config file is unreadable");
    assert_eq!(
        err.to_string(),
        "error: the config file is unreadable\n\nUsage: app [OPTIONS] [COMMAND]\n\nFor more information, try '--help'.\n"
    );
    assert_eq!(err.exit_code(), 2);

    let mut err = Error::new(ErrorKind::UnknownArgument).with_cmd(&app());
    err.insert(ContextKind::InvalidArg, text("--colour"));
    err.insert(ContextKind::Suggested, ContextValue::StyledStrs(vec![StyledStr::from("write it as '--color'")]));
    assert_eq!(
        err.to_string(),
        "error: unexpected argument '--colour' found\n\n  tip: write it as '--color'\n\nUsage: app [OPTIONS] [COMMAND]\n\nFor more information, try '--help'.\n"
    );

    // An error that already belongs to a command keeps that command's usage.
    let err = app().try_get_matches_from(["app", "build"]).unwrap_err().with_cmd(&app());
    assert!(err.to_string().contains("Usage: app build"), "{err}");
}

#[test]
fn the_result_alias_carries_vexa_errors() {
    fn parse(args: &[&str]) -> Result<String> {
        let matches = app().try_get_matches_from(args)?;
        Ok(matches.get_one::<String>("name").cloned().unwrap_or_default())
    }
    assert_eq!(parse(&["app", "--name", "n"]).unwrap(), "n");
    assert_eq!(parse(&["app", "--nope"]).unwrap_err().kind(), ErrorKind::UnknownArgument);
}

/// A value parser of the application that reports like the library's own.
#[derive(Clone)]
struct Level;

impl vexa::builder::TypedValueParser for Level {
    type Value = u8;

    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &std::ffi::OsStr) -> Result<u8> {
        let text = value.to_string_lossy();
        match text.as_ref() {
            "low" => Ok(1),
            "high" => Ok(9),
            _ => {
                let mut err = Error::new(ErrorKind::InvalidValue).with_cmd(cmd);
                let label = arg.map(ToString::to_string).unwrap_or_default();
                err.insert(ContextKind::InvalidArg, ContextValue::String(label));
                err.insert(ContextKind::InvalidValue, ContextValue::String(text.into_owned()));
                err.insert(ContextKind::ValidValue, texts(&["low", "high"]));
                Err(err)
            }
        }
    }
}

#[test]
fn a_value_parser_of_the_application_reports_like_the_library() {
    let own = Command::new("app").arg(Arg::new("level").long("level").value_parser(Level));
    let library = Command::new("app").arg(Arg::new("level").long("level").value_parser(["low", "high"]));
    let own = own.try_get_matches_from(["app", "--level", "mid"]).unwrap_err();
    let library = library.try_get_matches_from(["app", "--level", "mid"]).unwrap_err();
    assert_eq!(own.render().ansi().to_string(), library.render().ansi().to_string());
    assert!(own.to_string().starts_with("error: invalid value 'mid' for '--level <level>'\n  [possible values: low, high]\n"));
}

/// Options an application removed or renamed, kept hidden to say what to write instead.
#[test]
fn a_removed_option_is_reported_as_unknown_with_the_applications_tips() {
    use vexa::builder::UnknownArgumentValueParser;
    let cmd = Command::new("fmt")
        .arg(Arg::new("quiet").short('q').long("quiet").action(ArgAction::SetTrue))
        .arg(Arg::new("width").long("width"))
        .arg(
            Arg::new("silent")
                .long("silent")
                .action(ArgAction::SetTrue)
                .hide(true)
                .value_parser(UnknownArgumentValueParser::suggest_arg("--quiet")),
        )
        .arg(
            Arg::new("columns")
                .long("columns")
                .hide(true)
                .value_parser(UnknownArgumentValueParser::suggest("use '--width' instead").and_suggest("see 'fmt --help'")),
        );
    let tail = "\nUsage: fmt [OPTIONS]\n\nFor more information, try '--help'.\n";
    let cases = [
        (&["--silent"][..], "error: unexpected argument '--silent' found\n\n  tip: a similar argument exists: '--quiet'\n"),
        (&["--columns", "80"], "error: unexpected argument '--columns' found\n\n  tip: use '--width' instead\n  tip: see 'fmt --help'\n"),
    ];
    for (args, message) in cases {
        let err = cmd.clone().try_get_matches_from(std::iter::once("fmt").chain(args.iter().copied())).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::UnknownArgument);
        assert_eq!(err.to_string(), format!("{message}{tail}"));
    }
    let matches = cmd.try_get_matches_from(["fmt", "-q", "--width", "72"]).unwrap();
    assert!(matches.get_flag("quiet"));
    assert!(!matches.get_flag("silent"));
    assert_eq!(matches.get_one::<String>("columns"), None);
}
