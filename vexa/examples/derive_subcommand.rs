//! `#[derive(Subcommand)]`: each variant of an enum is a subcommand.
//!
//! cargo run --example derive_subcommand -- add milk --quantity 2

use vexa::{Parser, Subcommand};

/// Keeps a shopping list
#[derive(Parser, Debug)]
#[command(name = "shop")]
struct Cli {
    #[command(subcommand)]
    command: Command,
}

#[derive(Subcommand, Debug)]
enum Command {
    /// Add an item
    Add {
        item: String,
        #[arg(short, long, default_value_t = 1)]
        quantity: u32,
    },
    /// Remove an item
    #[command(alias = "rm")]
    Remove { item: String },
    /// Empty the list
    Clear,
}

fn main() {
    match Cli::parse().command {
        Command::Add { item, quantity } => println!("added {quantity} x {item}"),
        Command::Remove { item } => println!("removed {item}"),
        Command::Clear => println!("cleared"),
    }
}
