//! The shapes of code the derives emit, written out by hand, compiled and
//! run against the library.

// The code is kept as the generators write it, not as a person would.
#![allow(clippy::all)]

use std::ffi::OsString;
use std::path::PathBuf;

#[derive(Clone, Debug, PartialEq)]
enum Mode {
    Fast,
    Slow,
    #[allow(dead_code)]
    Skipped,
}

impl vexa::ValueEnum for Mode {
    fn value_variants<'a>() -> &'a [Self] {
        &[Self::Fast, Self::Slow, Self::Skipped]
    }
    fn to_possible_value<'a>(&self) -> ::std::option::Option<vexa::builder::PossibleValue> {
        match self {
            Self::Fast => Some(vexa::builder::PossibleValue::new("fast").help("go fast").alias("quick")),
            Self::Slow => Some(vexa::builder::PossibleValue::new("slow")),
            Self::Skipped => None,
        }
    }
}

#[derive(Debug, PartialEq)]
struct Opts {
    name: String,
    verbose: bool,
    mode: Option<Mode>,
    files: Vec<PathBuf>,
    level: Option<Option<u8>>,
    cmd: Option<Sub>,
}

#[derive(Debug, PartialEq)]
enum Sub {
    Build { release: bool },
    External(Vec<OsString>),
}

impl vexa::Parser for Opts {}

impl vexa::CommandFactory for Opts {
    fn command<'b>() -> vexa::Command {
        let __vexa_app = vexa::Command::new({
            let _ = ::core::env!("CARGO_PKG_NAME");
            "mypkg"
        });
        <Self as vexa::Args>::augment_args(__vexa_app)
    }
    fn command_for_update<'b>() -> vexa::Command {
        let __vexa_app = vexa::Command::new("mypkg");
        <Self as vexa::Args>::augment_args_for_update(__vexa_app)
    }
}

fn opts_args(__vexa_app: vexa::Command, update: bool) -> vexa::Command {
    let __vexa_app = __vexa_app
        .about("short text")
        .long_about(None)
        .version({
            let _ = ::core::env!("CARGO_PKG_VERSION");
            "1.2.3"
        })
        .author("Ann <a@b>, Bob");
    let __vexa_app = __vexa_app.group(vexa::ArgGroup::new("Opts").multiple(true).args({
        let members: [vexa::Id; 2usize] = [vexa::Id::from("name"), vexa::Id::from("verbose")];
        members
    }));
    let __vexa_app = __vexa_app.arg({
        #[allow(deprecated)]
        let arg = vexa::Arg::new("name")
            .value_name("NAME")
            .required(true && vexa::ArgAction::Set.takes_values())
            .value_parser(vexa::value_parser!(String))
            .action(vexa::ArgAction::Set);
        let arg = arg.help("the name").long_help(None).short('n').long("name").env("VEXA_TEST_NAME_UNSET").default_value({
            static DEFAULT_VALUE: ::std::sync::OnceLock<String> = ::std::sync::OnceLock::new();
            let s = DEFAULT_VALUE.get_or_init(|| String::from("x"));
            let s: &'static str = &*s;
            s
        });
        let arg = if update { arg.required(false) } else { arg };
        arg
    });
    let __vexa_app = __vexa_app.arg(
        vexa::Arg::new("verbose")
            .required(false)
            .value_parser(vexa::value_parser!(bool))
            .action(vexa::ArgAction::SetTrue)
            .short('v'),
    );
    let __vexa_app = __vexa_app.arg(
        vexa::Arg::new("mode")
            .value_name("MODE")
            .value_parser(vexa::value_parser!(Mode))
            .action(vexa::ArgAction::Set)
            .long("mode")
            .default_values({
                static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<String>> = ::std::sync::OnceLock::new();
                DEFAULT_VALUES.get_or_init(|| vec![String::from("slow")]).iter().map(String::as_str)
            }),
    );
    let __vexa_app = __vexa_app.arg(
        vexa::Arg::new("files")
            .value_name("FILES")
            .num_args(1..)
            .value_parser(vexa::value_parser!(PathBuf))
            .action(vexa::ArgAction::Append)
            .last(true),
    );
    let __vexa_app = __vexa_app.arg(
        vexa::Arg::new("level")
            .value_name("LEVEL")
            .num_args(0..=1)
            .value_parser(vexa::value_parser!(u8).range(1..=9))
            .action(vexa::ArgAction::Set)
            .long("level"),
    );
    let __vexa_app = __vexa_app.subcommand({
        let __vexa_subcommand = vexa::Command::new("build").about("build it").long_about(None);
        let __vexa_subcommand = __vexa_subcommand.defer(|__vexa_subcommand| {
            __vexa_subcommand.arg(vexa::Arg::new("release").long("release").action(vexa::ArgAction::SetTrue))
        });
        __vexa_subcommand
    });
    __vexa_app.external_subcommand_value_parser(vexa::value_parser!(OsString))
}

impl vexa::Args for Opts {
    fn group_id() -> Option<vexa::Id> {
        Some(vexa::Id::from("Opts"))
    }
    fn augment_args<'b>(__vexa_app: vexa::Command) -> vexa::Command {
        opts_args(__vexa_app, false)
    }
    fn augment_args_for_update<'b>(__vexa_app: vexa::Command) -> vexa::Command {
        opts_args(__vexa_app, true)
    }
}

impl vexa::FromArgMatches for Opts {
    fn from_arg_matches(__vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
        Self::from_arg_matches_mut(&mut __vexa_arg_matches.clone())
    }
    fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
        let cmd = if __vexa_arg_matches.subcommand_name().is_some() {
            Some(<Sub as vexa::FromArgMatches>::from_arg_matches_mut(__vexa_arg_matches)?)
        } else {
            None
        };
        Ok(Opts {
            name: __vexa_arg_matches.remove_one::<String>("name").ok_or_else(|| {
                vexa::Error::raw(
                    vexa::error::ErrorKind::MissingRequiredArgument,
                    concat!("the following required argument was not provided: ", "name"),
                )
            })?,
            verbose: __vexa_arg_matches.remove_one::<bool>("verbose").ok_or_else(|| {
                vexa::Error::raw(vexa::error::ErrorKind::MissingRequiredArgument, format!("missing {}", "verbose"))
            })?,
            mode: __vexa_arg_matches.remove_one::<Mode>("mode"),
            files: __vexa_arg_matches
                .remove_many::<PathBuf>("files")
                .map(|v| v.collect::<Vec<_>>())
                .unwrap_or_else(Vec::new),
            level: if __vexa_arg_matches.contains_id("level") {
                Some(__vexa_arg_matches.remove_one::<u8>("level"))
            } else {
                None
            },
            cmd,
        })
    }
    fn update_from_arg_matches(&mut self, __vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
        self.update_from_arg_matches_mut(&mut __vexa_arg_matches.clone())
    }
    fn update_from_arg_matches_mut<'b>(
        &mut self,
        __vexa_arg_matches: &mut vexa::ArgMatches,
    ) -> ::std::result::Result<(), vexa::Error> {
        if __vexa_arg_matches.contains_id("name") {
            self.name = __vexa_arg_matches.remove_one::<String>("name").unwrap();
        }
        if __vexa_arg_matches.contains_id("verbose") {
            self.verbose = __vexa_arg_matches.remove_one::<bool>("verbose").unwrap();
        }
        Ok(())
    }
}

impl vexa::FromArgMatches for Sub {
    fn from_arg_matches(__vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
        Self::from_arg_matches_mut(&mut __vexa_arg_matches.clone())
    }
    fn from_arg_matches_mut(__vexa_arg_matches: &mut vexa::ArgMatches) -> ::std::result::Result<Self, vexa::Error> {
        if let Some((__vexa_name, mut __vexa_arg_sub_matches)) = __vexa_arg_matches.remove_subcommand() {
            let __vexa_arg_matches = &mut __vexa_arg_sub_matches;
            if __vexa_name == "build" && !__vexa_arg_matches.contains_id("") {
                return Ok(Sub::Build { release: __vexa_arg_matches.remove_one::<bool>("release").unwrap_or(false) });
            }
            return Ok(Sub::External(
                ::std::iter::once(::std::ffi::OsString::from(__vexa_name))
                    .chain(
                        __vexa_arg_matches
                            .remove_many::<::std::ffi::OsString>("")
                            .unwrap()
                            .map(::std::ffi::OsString::from),
                    )
                    .collect::<::std::vec::Vec<_>>(),
            ));
        }
        Err(vexa::Error::raw(vexa::error::ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"))
    }
    fn update_from_arg_matches(&mut self, __vexa_arg_matches: &vexa::ArgMatches) -> ::std::result::Result<(), vexa::Error> {
        *self = Self::from_arg_matches(__vexa_arg_matches)?;
        Ok(())
    }
}

impl vexa::Subcommand for Sub {
    fn augment_subcommands<'b>(__vexa_app: vexa::Command) -> vexa::Command {
        __vexa_app
    }
    fn augment_subcommands_for_update<'b>(__vexa_app: vexa::Command) -> vexa::Command {
        __vexa_app
    }
    fn has_subcommand(__vexa_name: &str) -> bool {
        __vexa_name == "build"
    }
}

fn parse_number(text: &str) -> Result<i32, std::num::ParseIntError> {
    text.parse()
}

#[test]
fn value_parser_macro_picks_parsers_for_every_kind_of_type() {
    // Each must compile and produce a parser of the expected type.
    let parsers: Vec<vexa::builder::ValueParser> = vec![
        vexa::value_parser!(bool).into(),
        vexa::value_parser!(String).into(),
        vexa::value_parser!(OsString).into(),
        vexa::value_parser!(PathBuf).into(),
        vexa::value_parser!(u8).into(),
        vexa::value_parser!(i128).into(),
        vexa::value_parser!(u128).into(),
        vexa::value_parser!(usize).into(),
        vexa::value_parser!(f32).into(),
        vexa::value_parser!(f64).into(),
        vexa::value_parser!(char).into(),
        vexa::value_parser!(Mode).into(),
        vexa::value_parser!(std::net::IpAddr).into(),
        vexa::value_parser!(Box<str>).into(),
        vexa::value_parser!(Vec<u8>).into(),
        vexa::value_parser!(u16).range(1..).into(),
        vexa::builder::ValueParser::from(parse_number),
        ["a", "b"].into(),
        vexa::builder::PossibleValuesParser::new(["x", "y"]).into(),
        vexa::builder::TypedValueParser::map(vexa::value_parser!(u8), |n: u8| n as u32 * 2).into(),
    ];
    let names: Vec<&str> = parsers.iter().map(|p| p.type_id().type_name()).collect();
    assert_eq!(names[0], "bool");
    assert!(names[11].ends_with("Mode"), "{}", names[11]);
    assert_eq!(names[12], "core::net::ip_addr::IpAddr");
    assert_eq!(names[14], "alloc::vec::Vec<u8>");
    assert_eq!(names[16], "i32");
    assert_eq!(names[19], "u32");
}

#[test]
fn value_enum_from_str_matches_names_and_aliases() {
    use vexa::ValueEnum;
    let cases: [(&str, bool, Option<Mode>); 7] = [
        ("fast", false, Some(Mode::Fast)),
        ("quick", false, Some(Mode::Fast)),
        ("FAST", false, None),
        ("FAST", true, Some(Mode::Fast)),
        ("Quick", true, Some(Mode::Fast)),
        ("slow", false, Some(Mode::Slow)),
        ("skipped", true, None),
    ];
    for (input, ignore_case, expected) in cases {
        assert_eq!(Mode::from_str(input, ignore_case).ok(), expected, "{input} ignore_case={ignore_case}");
    }
    assert_eq!(Mode::from_str("nope", false).unwrap_err(), "invalid variant: nope");
}

#[test]
fn ids_convert_from_every_text_form() {
    let owned = String::from("b");
    let id = vexa::Id::from("a");
    let all = [vexa::Id::from(&id), vexa::Id::from(owned.clone()), vexa::Id::from(&owned)];
    assert_eq!(all.iter().map(vexa::Id::as_str).collect::<Vec<_>>(), ["a", "b", "b"]);
}

#[test]
fn action_takes_values() {
    use vexa::ArgAction::*;
    let taking: Vec<bool> = [Set, Append, SetTrue, SetFalse, Count, Help, Version].iter().map(|a| a.takes_values()).collect();
    assert_eq!(taking, [true, true, false, false, false, false, false]);
}

#[test]
fn error_raw_keeps_kind_and_message() {
    let err = vexa::Error::raw(vexa::error::ErrorKind::InvalidSubcommand, format!("the subcommand '{}' wasn't recognized", "x"));
    assert_eq!(err.kind(), vexa::error::ErrorKind::InvalidSubcommand);
    assert_eq!(err.to_string(), "error: the subcommand 'x' wasn't recognized\n");
    assert_eq!(err.exit_code(), 2);
}

#[allow(dead_code)]
fn parser_methods_exist() {
    use vexa::Parser;
    let _ = Opts::try_parse_from(["mypkg"]);
    let _: fn() -> Opts = Opts::parse;
    let _: fn() -> Result<Opts, vexa::Error> = Opts::try_parse;
    let mut opts = Opts::parse_from(["mypkg"]);
    opts.update_from(["mypkg"]);
    let _ = opts.try_update_from(["mypkg"]);
}

#[test]
fn generated_shapes_parse_real_command_lines() {
    use vexa::Parser;
    let opts = Opts::try_parse_from(["mypkg", "-n", "ann", "-v", "--mode", "quick", "--level", "--", "a", "b"]).unwrap();
    assert_eq!(
        opts,
        Opts {
            name: "ann".into(),
            verbose: true,
            mode: Some(Mode::Fast),
            files: vec!["a".into(), "b".into()],
            level: Some(None),
            cmd: None,
        }
    );
    let opts = Opts::try_parse_from(["mypkg", "--level=3", "build", "--release"]).unwrap();
    assert_eq!((opts.name.as_str(), opts.mode, opts.level), ("x", Some(Mode::Slow), Some(Some(3))));
    assert_eq!(opts.cmd, Some(Sub::Build { release: true }));
    let opts = Opts::try_parse_from(["mypkg", "tool", "--flag", "x"]).unwrap();
    let words: Vec<OsString> = ["tool", "--flag", "x"].iter().map(OsString::from).collect();
    assert_eq!(opts.cmd, Some(Sub::External(words)));

    let err = Opts::try_parse_from(["mypkg", "--mode", "medium"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::InvalidValue);
    assert!(err.to_string().contains("[possible values: fast, slow]"), "{err}");
    let err = Opts::try_parse_from(["mypkg", "--level", "10"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::ValueValidation);

    let mut opts = Opts::try_parse_from(["mypkg", "-n", "first"]).unwrap();
    opts.try_update_from(["mypkg", "-v"]).unwrap();
    assert_eq!((opts.name.as_str(), opts.verbose), ("first", true), "an update leaves out defaults");
    opts.try_update_from(["mypkg", "-n", "second"]).unwrap();
    assert_eq!((opts.name.as_str(), opts.verbose), ("second", true));
}

#[test]
fn errors_raised_while_filling_a_type_get_the_usage() {
    struct Strict;
    impl vexa::FromArgMatches for Strict {
        fn from_arg_matches(_: &vexa::ArgMatches) -> Result<Self, vexa::Error> {
            Err(vexa::Error::raw(vexa::error::ErrorKind::MissingRequiredArgument, "the following required argument was not provided: name"))
        }
        fn update_from_arg_matches(&mut self, _: &vexa::ArgMatches) -> Result<(), vexa::Error> {
            Ok(())
        }
    }
    impl vexa::CommandFactory for Strict {
        fn command() -> vexa::Command {
            vexa::Command::new("strict")
        }
        fn command_for_update() -> vexa::Command {
            vexa::Command::new("strict")
        }
    }
    impl vexa::Parser for Strict {}
    let err = <Strict as vexa::Parser>::try_parse_from(["strict"]).err().unwrap();
    assert_eq!(
        err.to_string(),
        "error: the following required argument was not provided: name\n\nUsage: strict\n\nFor more information, try '--help'.\n"
    );
}
