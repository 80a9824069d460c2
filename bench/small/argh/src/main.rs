//! The small program: parse the command line (help, errors and all) and print it.
mod cli;

fn main() {
    let cli: cli::Cli = argh::from_env();
    println!("{cli:?}");
}
