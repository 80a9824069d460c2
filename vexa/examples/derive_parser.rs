//! `#[derive(Parser)]`: a whole command line from one struct.
//!
//! cargo run --example derive_parser -- --count 3 world

use vexa::Parser;

/// Greets someone
#[derive(Parser, Debug)]
#[command(name = "greet", version = "1.0")]
struct Cli {
    /// Who to greet
    name: String,
    /// How many times
    #[arg(short, long, default_value_t = 1)]
    count: u8,
}

fn main() {
    let cli = Cli::parse();
    for _ in 0..cli.count {
        println!("Hello, {}!", cli.name);
    }
}
