//! The small program: parse the command line (help, errors and all) and print it.
mod cli;
use gumdrop::Options;

fn main() {
    println!("{:?}", cli::Cli::parse_args_default_or_exit());
}
