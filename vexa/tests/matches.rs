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
