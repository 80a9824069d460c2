//! The timing rows of the small program in argh (see harness.rs).
#[path = "../cli.rs"]
mod cli;
#[path = "../../../harness.rs"]
mod harness;

fn main() {
    harness::main(harness::Lib { parse: cli::parse, help: cli::help });
}
