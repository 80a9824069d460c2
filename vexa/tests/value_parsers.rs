//! Every value parser on good and bad input.

mod common;

use std::ffi::OsString;
use std::fmt::Debug;
use std::path::PathBuf;

use vexa::builder::{
    BoolishValueParser, FalseyValueParser, NonEmptyStringValueParser, PossibleValue, PossibleValuesParser,
    TypedValueParser, ValueParser,
};
use vexa::{value_parser, Arg, Command};

/// The value `parser` makes of `--v <input>`, or `Kind: reason` of its error.
fn outcome<T: Debug + Clone + Send + Sync + 'static>(parser: impl Into<ValueParser>, input: &str) -> String {
    let cmd = Command::new("p").arg(Arg::new("v").long("v").value_parser(parser.into()).allow_hyphen_values(true));
    match common::run(&cmd, &["--v", input]) {
        Ok(matches) => format!("{:?}", matches.get_one::<T>("v").unwrap()),
        Err(err) => {
            let headline = common::headline(&err);
            let reason = headline.split_once("': ").map_or(headline.as_str(), |(_, reason)| reason).to_owned();
            format!("{:?}: {reason}", err.kind())
        }
    }
}

fn check(cases: &[(String, &str)]) {
    let failures: Vec<String> = cases
        .iter()
        .enumerate()
        .filter(|(_, (got, expected))| got != expected)
        .map(|(nth, (got, expected))| format!("  case {nth}: expected {expected}, got {got}"))
        .collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}

#[test]
fn text_paths_and_booleans() {
    check(&[
        (outcome::<String>(value_parser!(String), "héllo"), "\"héllo\""),
        (outcome::<OsString>(value_parser!(OsString), ""), "\"\""),
        (outcome::<PathBuf>(value_parser!(PathBuf), "a/b"), "\"a/b\""),
        (outcome::<PathBuf>(value_parser!(PathBuf), ""), "InvalidValue: a value is required for '--v <v>' but none was supplied"),
        (outcome::<bool>(value_parser!(bool), "true"), "true"),
        (outcome::<bool>(value_parser!(bool), "yes"), "InvalidValue: invalid value 'yes' for '--v <v>'\n  [possible values: true, false]"),
        (outcome::<bool>(BoolishValueParser::new(), "On"), "true"),
        (outcome::<bool>(BoolishValueParser::new(), "0"), "false"),
        (outcome::<bool>(BoolishValueParser::new(), "maybe"), "ValueValidation: value was not a boolean"),
        (outcome::<bool>(FalseyValueParser::new(), "off"), "false"),
        (outcome::<bool>(FalseyValueParser::new(), ""), "false"),
        (outcome::<bool>(FalseyValueParser::new(), "anything"), "true"),
        (outcome::<String>(NonEmptyStringValueParser::new(), "x"), "\"x\""),
        (outcome::<String>(NonEmptyStringValueParser::new(), ""), "InvalidValue: a value is required for '--v <v>' but none was supplied"),
    ]);
}

#[test]
fn integers_with_their_ranges() {
    check(&[
        (outcome::<u8>(value_parser!(u8), "255"), "255"),
        (outcome::<u8>(value_parser!(u8), "256"), "ValueValidation: 256 is not in 0..=255"),
        (outcome::<u8>(value_parser!(u8), "-1"), "ValueValidation: -1 is not in 0..=255"),
        (outcome::<i8>(value_parser!(i8), "-128"), "-128"),
        (outcome::<i64>(value_parser!(i64), "1.5"), "ValueValidation: invalid digit found in string"),
        (outcome::<u16>(value_parser!(u16).range(1..), "0"), "ValueValidation: 0 is not in 1..=65535"),
        (outcome::<u16>(value_parser!(u16).range(1..), "65535"), "65535"),
        (outcome::<i32>(value_parser!(i32).range(-5..5), "5"), "ValueValidation: 5 is not in -5..=4"),
        (outcome::<i32>(value_parser!(i32).range(..=0), "-9"), "-9"),
        (outcome::<u64>(value_parser!(u64).range(10..=u64::MAX), "18446744073709551615"), "18446744073709551615"),
        (outcome::<u128>(value_parser!(u128), "340282366920938463463374607431768211455"), "340282366920938463463374607431768211455"),
        (outcome::<i128>(value_parser!(i128), "-170141183460469231731687303715884105728"), "-170141183460469231731687303715884105728"),
        (outcome::<usize>(value_parser!(usize), "x1"), "ValueValidation: invalid digit found in string"),
        (outcome::<i64>(1..=3, "3"), "3"),
        (outcome::<i64>(1..=3, "4"), "ValueValidation: 4 is not in 1..=3"),
    ]);
}

#[derive(Clone, Debug, PartialEq)]
struct Celsius(f64);

impl std::str::FromStr for Celsius {
    type Err = String;
    fn from_str(text: &str) -> Result<Self, String> {
        let number = text.strip_suffix("C").ok_or_else(|| "expected a temperature such as 21C".to_owned())?;
        number.parse().map(Celsius).map_err(|err| format!("{err}"))
    }
}

fn even(text: &str) -> Result<u32, String> {
    let n: u32 = text.parse().map_err(|_| format!("'{text}' is not a number"))?;
    if n % 2 == 0 {
        Ok(n)
    } else {
        Err(format!("{n} is odd"))
    }
}

#[test]
fn from_str_functions_and_maps() {
    check(&[
        (outcome::<f64>(value_parser!(f64), "-2.5"), "-2.5"),
        (outcome::<f32>(value_parser!(f32), "x"), "ValueValidation: invalid float literal"),
        (outcome::<char>(value_parser!(char), "ab"), "ValueValidation: too many characters in string"),
        (outcome::<Celsius>(value_parser!(Celsius), "21C"), "Celsius(21.0)"),
        (outcome::<Celsius>(value_parser!(Celsius), "21F"), "ValueValidation: expected a temperature such as 21C"),
        (outcome::<u32>(even, "4"), "4"),
        (outcome::<u32>(even, "3"), "ValueValidation: 3 is odd"),
        (outcome::<usize>(value_parser!(String).map(|s: String| s.len()), "abc"), "3"),
        (outcome::<u8>(value_parser!(String).try_map(|s: String| s.parse::<u8>()), "300"), "ValueValidation: number too large to fit in target type"),
        (outcome::<Box<str>>(value_parser!(Box<str>), "boxed"), "\"boxed\""),
    ]);
}

/// Values that say which of the conversions their type offers made them.
macro_rules! made_by {
    ($name:ident: $($from:ty),*) => {
        #[derive(Clone, Debug)]
        #[allow(dead_code)] // read through its `Debug` form
        struct $name(&'static str);
        impl std::str::FromStr for $name {
            type Err = String;
            fn from_str(_: &str) -> Result<Self, String> {
                Ok($name("FromStr"))
            }
        }
        $(impl From<$from> for $name {
            fn from(_: $from) -> Self {
                $name(stringify!($from))
            }
        })*
    };
}

made_by!(AllFour: OsString, &std::ffi::OsStr, String, &str);
made_by!(LastThree: &std::ffi::OsStr, String, &str);
made_by!(LastTwo: String, &str);
made_by!(LastOne: &str);
made_by!(NoneOfThem:);

#[test]
fn the_first_conversion_a_type_offers_parses_it() {
    check(&[
        (outcome::<AllFour>(value_parser!(AllFour), "x"), "AllFour(\"OsString\")"),
        (outcome::<LastThree>(value_parser!(LastThree), "x"), "LastThree(\"&std::ffi::OsStr\")"),
        (outcome::<LastTwo>(value_parser!(LastTwo), "x"), "LastTwo(\"String\")"),
        (outcome::<LastOne>(value_parser!(LastOne), "x"), "LastOne(\"&str\")"),
        (outcome::<NoneOfThem>(value_parser!(NoneOfThem), "x"), "NoneOfThem(\"FromStr\")"),
        (outcome::<u8>(value_parser!(u8), "300"), "ValueValidation: 300 is not in 0..=255"),
    ]);
}

#[test]
fn possible_value_lists() {
    let listed = || PossibleValuesParser::new([PossibleValue::new("red").alias("r"), PossibleValue::new("old").hide(true)]);
    check(&[
        (outcome::<String>(["a", "b"], "b"), "\"b\""),
        (outcome::<String>(["a", "b"], "c"), "InvalidValue: invalid value 'c' for '--v <v>'\n  [possible values: a, b]"),
        (outcome::<String>(listed(), "r"), "\"red\""),
        (outcome::<String>(listed(), "old"), "\"old\""),
        (outcome::<String>(listed(), "blue"), "InvalidValue: invalid value 'blue' for '--v <v>'\n  [possible values: red]"),
        (outcome::<String>([PossibleValue::new("on").alias("1"), PossibleValue::new("off")], "1"), "\"on\""),
        (outcome::<String>(vec![String::from("x"), String::from("y")], "y"), "\"y\""),
    ]);
}
