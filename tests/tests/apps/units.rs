//! A tool built on custom value parsers: functions from text to a value
//! with the message they refuse with, the library's parsers for booleans
//! written many ways, non-empty text, a fixed list of words, typed
//! defaults for lists, a list that may be absent, and standard types that
//! parse from text (socket addresses, non-zero numbers).

use crate::support::{check_errors, check_parses};
use std::net::SocketAddr;
use std::num::NonZeroU32;
use vexa::builder::{BoolishValueParser, NonEmptyStringValueParser, PossibleValuesParser};
use vexa::Parser;

/// Convert quantities between units
#[derive(Parser, Debug, PartialEq)]
#[command(name = "conv", version = "1.0.0")]
pub struct Conv {
    /// The quantity: a number and a unit (10km, 3.5h)
    #[arg(value_parser = quantity)]
    quantity: Quantity,
    /// The unit to convert to
    #[arg(short, long, value_parser = PossibleValuesParser::new(["m", "km", "mi", "s", "min", "h"]))]
    to: Option<String>,
    /// Digits after the decimal point
    #[arg(short, long, default_value = "2")]
    precision: NonZeroU32,
    /// Group the digits (yes/no, on/off, true/false, 1/0)
    #[arg(long, value_parser = BoolishValueParser::new(), default_value = "yes", action = vexa::ArgAction::Set)]
    group: bool,
    /// Label to print after the result
    #[arg(long, value_parser = NonEmptyStringValueParser::new())]
    label: Option<String>,
    /// Thresholds to mark the result against
    #[arg(long, value_delimiter = ',', default_values_t = [10, 100])]
    marks: Vec<i64>,
    /// Also convert into each of these units
    #[arg(long, value_delimiter = ',')]
    also: Option<Vec<String>>,
    /// Send the result to a server
    #[arg(long, value_name = "ADDR")]
    report: Option<SocketAddr>,
    /// Rates, as UNIT=FACTOR
    #[arg(short = 'D', value_parser = rate)]
    rates: Vec<(String, f64)>,
}

#[derive(Clone, Debug, PartialEq)]
struct Quantity {
    amount: f64,
    unit: String,
}

fn quantity(text: &str) -> Result<Quantity, String> {
    let split = text.find(|c: char| c.is_ascii_alphabetic()).ok_or("a quantity needs a unit")?;
    let amount = text[..split].parse().map_err(|_| format!("'{}' is not a number", &text[..split]))?;
    Ok(Quantity { amount, unit: text[split..].to_owned() })
}

fn rate(text: &str) -> Result<(String, f64), String> {
    let (unit, factor) = text.split_once('=').ok_or("expected UNIT=FACTOR")?;
    let factor = factor.parse::<f64>().map_err(|err| err.to_string())?;
    Ok((unit.to_owned(), factor))
}

fn conv(amount: f64, unit: &str) -> Conv {
    Conv {
        quantity: Quantity { amount, unit: unit.into() },
        to: None,
        precision: NonZeroU32::new(2).unwrap(),
        group: true,
        label: None,
        marks: vec![10, 100],
        also: None,
        report: None,
        rates: vec![],
    }
}

#[test]
fn command_lines() {
    check_parses(
        "conv",
        vec![
            ("10km", conv(10.0, "km")),
            ("3.5h -t min -p 4", Conv { to: Some("min".into()), precision: NonZeroU32::new(4).unwrap(), ..conv(3.5, "h") }),
            ("1mi --group off", Conv { group: false, ..conv(1.0, "mi") }),
            ("1mi --group=TRUE --label=dist", Conv { label: Some("dist".into()), ..conv(1.0, "mi") }),
            ("5m --marks 1,2,3", Conv { marks: vec![1, 2, 3], ..conv(5.0, "m") }),
            ("5m --marks=-4", Conv { marks: vec![-4], ..conv(5.0, "m") }),
            ("5m --also km,mi", Conv { also: Some(vec!["km".into(), "mi".into()]), ..conv(5.0, "m") }),
            ("5m --report 127.0.0.1:9000", Conv { report: Some("127.0.0.1:9000".parse().unwrap()), ..conv(5.0, "m") }),
            ("2furlong -D furlong=201.168 -Dleague=4828", Conv { rates: vec![("furlong".into(), 201.168), ("league".into(), 4828.0)], ..conv(2.0, "furlong") }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Conv>(
        "conv",
        &[
            ("10", "error: invalid value '10' for '<QUANTITY>': a quantity needs a unit"),
            ("x1km", "error: invalid value 'x1km' for '<QUANTITY>': '' is not a number"),
            ("1km -t ly", "error: invalid value 'ly' for '--to <TO>'\n  [possible values: m, km, mi, s, min, h]"),
            ("1km -p 0", "error: invalid value '0' for '--precision <PRECISION>': number would be zero for non-zero type"),
            ("1km --group maybe", "error: invalid value 'maybe' for '--group <GROUP>': value was not a boolean"),
            ("1km --label=", "error: a value is required for '--label <LABEL>' but none was supplied"),
            ("1km --report here", "error: invalid value 'here' for '--report <ADDR>': invalid socket address syntax"),
            ("1km -D league", "error: invalid value 'league' for '-D <RATES>': expected UNIT=FACTOR"),
        ],
    );
}
