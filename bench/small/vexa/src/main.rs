//! The small program: parse the command line (help, errors and all) and print it.
mod cli;
use vexa::Parser;

fn main() {
    println!("{:?}", cli::Cli::parse());
}
