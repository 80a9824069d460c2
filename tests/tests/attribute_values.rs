//! Attribute values written as real command-line definitions write them: ranges
//! before another entry, closures, casts, blocks, macro calls and values passed
//! through macro variables, each one value and each followed by the next entry.

use vexa::Parser;

#[derive(Debug, Clone, PartialEq)]
struct Point {
    x: usize,
    y: usize,
}

fn parse_point(s: &str) -> Result<Point, String> {
    let (x, y) = s.split_once(',').ok_or("expected x,y")?;
    let num = |v: &str| v.trim().parse::<usize>().map_err(|e| e.to_string());
    Ok(Point { x: num(x)?, y: num(y)? })
}

const BASE: u32 = 10;

#[derive(Parser, Debug)]
#[command(name = "tool")]
struct Cli {
    #[arg(long, num_args = 1.., required = true)]
    files: Vec<String>,
    #[arg(long, num_args = 0..=1, default_missing_value = "auto", required = false)]
    color: Option<String>,
    #[arg(long, value_parser = vexa::value_parser!(u16).range(1..), default_value_t = 8080)]
    port: u16,
    #[arg(long, default_value_t = (BASE * 3) as u64 + 1 << 2, hide = false)]
    limit: u64,
    #[arg(long, default_value_t = if cfg!(windows) { '\\' } else { '/' }, help = concat!("path ", "separator"))]
    sep: char,
    #[arg(long, value_parser = |s: &str| -> Result<u32, String> { s.parse().map_err(|e| format!("{e}")) }, default_value_t = 1)]
    level: u32,
    #[arg(long, value_parser = parse_point, default_value = "1,2")]
    origin: Point,
    #[arg(long, default_values_t = [1, 2, 3], value_delimiter = ',')]
    weights: Vec<u8>,
    #[arg(long, default_value_t = match BASE { 0 => 1, n if n > 5 => n / 2, _ => 3 }, required = false)]
    half: u32,
    #[arg(long, default_value_t = { let v = vec![4u8, 5]; v.iter().sum::<u8>() }, required = false)]
    sum: u8,
    #[arg(long, default_value_t = Point { x: 0, ..origin() }.y, required = false)]
    offset: usize,
}

fn origin() -> Point {
    Point { x: 3, y: 4 }
}

// A value passed through a macro variable arrives in an invisible group.
macro_rules! with_default {
    ($name:ident, $value:expr) => {
        #[derive(Parser, Debug)]
        struct $name {
            #[arg(long, default_values_t = [$value * 2], num_args = 1.., required = false)]
            counts: Vec<u32>,
            #[arg(long, default_value_t = $value.count_ones(), required = false)]
            ones: u32,
        }
    };
}

with_default!(FromMacro, 3u32 + 4u32);

#[test]
fn a_range_before_another_entry_is_one_value() {
    let err = Cli::try_parse_from(["tool"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::MissingRequiredArgument);
    let cli = Cli::try_parse_from(["tool", "--files", "a", "b", "--color"]).unwrap();
    assert_eq!(cli.files, ["a", "b"]);
    assert_eq!(cli.color.as_deref(), Some("auto"));
    let err = Cli::try_parse_from(["tool", "--files"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::InvalidValue);
}

#[test]
fn every_value_keeps_its_whole_expression() {
    let cli = Cli::try_parse_from(["tool", "--files", "a"]).unwrap();
    assert_eq!(cli.port, 8080);
    assert_eq!(cli.limit, ((BASE * 3) as u64 + 1) << 2);
    assert_eq!(cli.sep, if cfg!(windows) { '\\' } else { '/' });
    assert_eq!(cli.level, 1);
    assert_eq!(cli.origin, Point { x: 1, y: 2 });
    assert_eq!(cli.weights, [1, 2, 3]);
    assert_eq!(cli.half, 5);
    assert_eq!(cli.sum, 9);
    assert_eq!(cli.offset, 4);
    let err = Cli::try_parse_from(["tool", "--files", "a", "--port", "0"]).unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::ValueValidation);
    let cli = Cli::try_parse_from(["tool", "--files", "a", "--level", "7", "--weights", "4,5"]).unwrap();
    assert_eq!((cli.level, cli.weights), (7, vec![4, 5]));
}

#[test]
fn values_from_macro_variables_are_operands() {
    let m = FromMacro::try_parse_from(["m"]).unwrap();
    assert_eq!(m.counts, [(3 + 4) * 2]);
    assert_eq!(m.ones, 7u32.count_ones());
}
