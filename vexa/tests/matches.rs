//! Reading results: typed access, raw values, sources, positions, removal
//! and the `try_` forms.

mod common;

use std::path::PathBuf;

use common::run;
use vexa::{value_parser, Arg, ArgAction, Command, MatchesError, ValueSource};

fn cmd() -> Command {
    Command::new("p")
        .arg(Arg::new("num").short('n').value_parser(value_parser!(u32)).action(ArgAction::Append))
        .arg(Arg::new("flag").short('f').action(ArgAction::SetTrue))
        .arg(Arg::new("count").short('c').action(ArgAction::Count))
        .arg(Arg::new("pair").long("pair").num_args(2).action(ArgAction::Append))
        .arg(Arg::new("path").long("path").value_parser(value_parser!(PathBuf)).default_value("/tmp"))
        .arg(Arg::new("rest").num_args(0..))
}

#[test]
fn typed_values_and_their_sources() {
    let matches = run(&cmd(), &["-n", "1", "-fcc", "-n2", "--pair", "a", "b", "--pair", "c", "d", "x"]).unwrap();
    assert_eq!(matches.get_one::<u32>("num"), Some(&1));
    assert_eq!(matches.get_many::<u32>("num").unwrap().copied().collect::<Vec<_>>(), [1, 2]);
    assert_eq!(matches.get_many::<u32>("num").unwrap().len(), 2);
    assert!(matches.get_flag("flag"));
    assert_eq!(matches.get_count("count"), 2);
    let pairs: Vec<Vec<&String>> = matches.get_occurrences::<String>("pair").unwrap().collect();
    assert_eq!(pairs, [["a", "b"], ["c", "d"]]);
    assert_eq!(matches.get_one::<PathBuf>("path"), Some(&PathBuf::from("/tmp")));
    assert_eq!(matches.value_source("path"), Some(ValueSource::DefaultValue));
    assert_eq!(matches.value_source("num"), Some(ValueSource::CommandLine));
    assert_eq!(matches.value_source("missing"), None);
    let raw: Vec<&std::ffi::OsStr> = matches.get_raw("num").unwrap().collect();
    assert_eq!(raw, ["1", "2"]);
    assert!(matches.args_present());
    let ids: Vec<&str> = matches.ids().map(vexa::Id::as_str).collect();
    assert_eq!(ids, ["num", "flag", "count", "pair", "rest", "path"]);
}

#[test]
fn positions_count_from_the_program_name() {
    let matches = run(&cmd(), &["x", "-n", "1", "y", "-n2"]).unwrap();
    assert_eq!(matches.index_of("rest"), Some(1));
    assert_eq!(matches.indices_of("rest").unwrap().collect::<Vec<_>>(), [1, 4]);
    assert_eq!(matches.indices_of("num").unwrap().collect::<Vec<_>>(), [3, 5]);
    assert_eq!(matches.index_of("path"), None);
}

#[test]
fn removing_values_takes_them_out() {
    let mut matches = run(&cmd(), &["-n", "7", "-n", "8", "a", "b"]).unwrap();
    assert_eq!(matches.remove_many::<String>("rest").unwrap().collect::<Vec<_>>(), ["a", "b"]);
    assert!(!matches.contains_id("rest"));
    assert_eq!(matches.remove_one::<u32>("num"), Some(7));
    assert_eq!(matches.remove_one::<u32>("num"), None);
    let mut clone = run(&cmd(), &["-f"]).unwrap().clone();
    assert_eq!(clone.remove_one::<bool>("flag"), Some(true));
}

#[test]
fn try_forms_report_type_and_id_mistakes() {
    let mut matches = run(&cmd(), &["-n", "1"]).unwrap();
    let err = matches.try_get_one::<String>("num").unwrap_err();
    assert!(matches!(err, MatchesError::Downcast { .. }), "{err:?}");
    assert!(err.to_string().contains("`alloc::string::String`") && err.to_string().contains("`u32`"), "{err}");
    assert_eq!(matches.try_get_one::<u32>("nope"), Err(MatchesError::UnknownArgument { id: "nope".into() }));
    assert!(matches.try_get_many::<u32>("nope").is_err());
    assert!(matches.try_get_raw("nope").is_err());
    assert_eq!(matches.try_contains_id("nope"), Err(MatchesError::UnknownArgument { id: "nope".into() }));
    assert_eq!(matches.try_get_one::<u32>("rest"), Ok(None));
    assert!(matches.try_remove_one::<String>("num").is_err());
    assert!(matches.contains_id("num"), "a failed removal keeps the values");
    assert_eq!(matches.try_remove_many::<u32>("num").unwrap().unwrap().collect::<Vec<_>>(), [1]);
    // The plain forms treat an unknown id as absent.
    assert_eq!(matches.get_one::<u32>("nope"), None);
    assert!(!matches.contains_id("nope"));
}

#[test]
#[should_panic(expected = "mismatch between the definition and the access of 'num'")]
fn plain_forms_panic_on_the_wrong_type() {
    let matches = run(&cmd(), &["-n", "1"]).unwrap();
    let _ = matches.get_one::<i64>("num");
}

#[test]
fn a_value_enum_type_round_trips() {
    #[derive(Clone, Debug, PartialEq)]
    enum Level {
        Low,
        High,
    }
    impl vexa::ValueEnum for Level {
        fn value_variants<'a>() -> &'a [Self] {
            &[Level::Low, Level::High]
        }
        fn to_possible_value(&self) -> Option<vexa::builder::PossibleValue> {
            Some(vexa::builder::PossibleValue::new(match self {
                Level::Low => "low",
                Level::High => "high",
            }))
        }
    }
    let cmd = Command::new("p").arg(Arg::new("level").long("level").value_parser(value_parser!(Level)).ignore_case(true));
    let matches = run(&cmd, &["--level", "HIGH"]).unwrap();
    assert_eq!(matches.get_one::<Level>("level"), Some(&Level::High));
}

#[test]
fn results_and_errors_cross_threads() {
    fn send_sync<T: Send + Sync + 'static>() {}
    send_sync::<vexa::ArgMatches>();
    send_sync::<vexa::Error>();
    send_sync::<vexa::Command>();
}

/// A command whose raw values come back by several routes: read from a
/// text value that took the word's buffer, kept beside a value that differs
/// from its text, or written by the library (flags, counts, group members).
fn raw_cmd() -> Command {
    use vexa::builder::{StringValueParser, TypedValueParser};
    Command::new("p")
        .arg(Arg::new("word").long("word").action(ArgAction::Append))
        .arg(Arg::new("os").long("os").value_parser(value_parser!(std::ffi::OsString)))
        .arg(Arg::new("path").long("path").value_parser(value_parser!(PathBuf)).default_value("/tmp"))
        .arg(
            Arg::new("color")
                .long("color")
                .value_parser(["auto", "always"])
                .ignore_case(true)
                .action(ArgAction::Append),
        )
        .arg(Arg::new("up").long("up").value_parser(StringValueParser::new().map(|text| text.to_uppercase())))
        .arg(Arg::new("list").long("list").value_delimiter(','))
        .arg(Arg::new("opt").long("opt").num_args(0..=1).default_missing_value("m"))
        .group(vexa::ArgGroup::new("given").args(["list", "opt"]).multiple(true))
        .arg(Arg::new("flag").short('f').action(ArgAction::SetTrue))
        .arg(Arg::new("count").short('c').action(ArgAction::Count))
        .arg(Arg::new("rest").num_args(0..))
}

#[test]
fn raw_values_indices_and_sources_by_route() {
    // args, id, raw values, indices, source
    let cases: [(&[&str], &str, &[&str], &[usize], ValueSource); 14] = [
        (&["a", "b"], "rest", &["a", "b"], &[1, 2], ValueSource::CommandLine),
        (&["--word", "x", "--word=y"], "word", &["x", "y"], &[2, 3], ValueSource::CommandLine),
        (&["--os", "o"], "os", &["o"], &[2], ValueSource::CommandLine),
        (&["--path", "p"], "path", &["p"], &[2], ValueSource::CommandLine),
        (&[], "path", &["/tmp"], &[], ValueSource::DefaultValue),
        (&["--color", "ALWAYS"], "color", &["ALWAYS"], &[2], ValueSource::CommandLine),
        (&["--color", "auto", "--color", "Always"], "color", &["auto", "Always"], &[2, 4], ValueSource::CommandLine),
        (&["--up", "ab"], "up", &["ab"], &[2], ValueSource::CommandLine),
        (&["--list", "a,b"], "list", &["a", "b"], &[2, 2], ValueSource::CommandLine),
        (&["--opt"], "opt", &["m"], &[1], ValueSource::CommandLine),
        (&["--opt", "--list=l"], "given", &["list", "opt"], &[1, 2], ValueSource::CommandLine),
        (&["-f"], "flag", &["true"], &[1], ValueSource::CommandLine),
        (&[], "flag", &["false"], &[], ValueSource::DefaultValue),
        (&["-cccccccccccc"], "count", &["12"], &[1; 12], ValueSource::CommandLine),
    ];
    for (args, id, raw, indices, source) in cases {
        let matches = run(&raw_cmd(), args).unwrap();
        let got: Vec<&std::ffi::OsStr> = matches.get_raw(id).unwrap().collect();
        assert_eq!(got, raw, "{args:?} {id}");
        assert_eq!(matches.indices_of(id).unwrap().collect::<Vec<_>>(), indices, "{args:?} {id}");
        assert_eq!(matches.value_source(id), Some(source), "{args:?} {id}");
    }
    let matches = run(&raw_cmd(), &["--color", "auto", "--color", "Always", "--up", "ab", "-cc"]).unwrap();
    assert_eq!(matches.get_many::<String>("color").unwrap().collect::<Vec<_>>(), ["auto", "always"]);
    assert_eq!(matches.get_one::<String>("up").map(String::as_str), Some("AB"));
    assert_eq!(matches.get_count("count"), 2);
}

#[test]
fn a_default_is_fresh_in_every_parse() {
    let mut cmd = raw_cmd();
    let mut first = cmd.try_get_matches_from_mut(["p"]).unwrap();
    assert_eq!(first.remove_one::<PathBuf>("path"), Some(PathBuf::from("/tmp")));
    let second = cmd.try_get_matches_from_mut(["p"]).unwrap();
    assert_eq!(second.get_one::<PathBuf>("path"), Some(&PathBuf::from("/tmp")));
    assert_eq!(second.get_raw("path").unwrap().collect::<Vec<_>>(), ["/tmp"]);
    let third = cmd.try_get_matches_from_mut(["p", "--path", "q"]).unwrap();
    assert_eq!(third.get_one::<PathBuf>("path"), Some(&PathBuf::from("q")));
}

/// A group's values are its given members in the group's order and its
/// positions sorted, for a few given members and for many.
#[test]
fn group_values_in_member_order_for_few_and_many_members() {
    let ids: Vec<String> = (0..12).map(|n| format!("m{n}")).collect();
    let cmd = Command::new("g")
        .args(ids.iter().map(|id| Arg::new(id.clone()).long(id.clone()).action(ArgAction::SetTrue)))
        .arg(Arg::new("other").long("other").action(ArgAction::SetTrue))
        .group(vexa::ArgGroup::new("all").args(ids.iter().cloned()).multiple(true));
    let cases: [&[usize]; 4] = [&[], &[3], &[7, 2, 5], &[11, 0, 9, 1, 8, 2, 7, 3, 6, 4]];
    for given in cases {
        let mut words: Vec<String> = vec!["g".into(), "--other".into()];
        words.extend(given.iter().map(|n| format!("--m{n}")));
        let matches = Command::try_get_matches_from(cmd.clone(), &words).unwrap();
        let mut expected: Vec<usize> = given.to_vec();
        expected.sort();
        let members: Option<Vec<String>> =
            matches.get_many::<vexa::Id>("all").map(|ids| ids.map(|id| id.as_str().to_owned()).collect());
        let expected_members: Vec<String> = expected.iter().map(|n| format!("m{n}")).collect();
        assert_eq!(members.unwrap_or_default(), expected_members, "{given:?}");
        let indices: Vec<usize> = matches.indices_of("all").map(Iterator::collect).unwrap_or_default();
        assert_eq!(indices, (2..2 + given.len()).collect::<Vec<_>>(), "{given:?}");
    }
}
