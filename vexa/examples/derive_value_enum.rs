//! `#[derive(ValueEnum)]`: an argument that takes one of a fixed set of values.
//!
//! cargo run --example derive_value_enum -- --format json

use vexa::{Parser, ValueEnum};

/// Prints a report
#[derive(Parser, Debug)]
#[command(name = "report")]
struct Cli {
    /// Output format
    #[arg(long, value_enum, default_value_t = Format::Text)]
    format: Format,
}

#[derive(ValueEnum, Clone, Copy, Debug)]
enum Format {
    /// Lines of text
    Text,
    /// One JSON document
    Json,
    /// Comma-separated values
    #[value(name = "csv", alias = "comma")]
    Csv,
}

fn main() {
    let cli = Cli::parse();
    let name = cli.format.to_possible_value().map(|v| v.get_name().to_string()).unwrap_or_default();
    println!("format: {name}");
}
