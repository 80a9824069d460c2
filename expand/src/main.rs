//! `vexa-expand FILE.rs`: prints FILE with the vexa derives (Parser, Args,
//! Subcommand, ValueEnum) taken out of its `#[derive(...)]` attributes and the code
//! they generate written after each item, made by the engine the derives run.
//! Failed derives are reported on standard error with their line and column, and
//! the exit status is 1. Derives inside macro invocations are left as they are.

mod engine;
mod manifest;
mod metadata;

use std::io::Write;
use std::path::Path;
use std::process::ExitCode;

const USAGE: &str = "Usage: vexa-expand FILE.rs\n\nPrints FILE with its vexa derives expanded in place.\n";

fn main() -> ExitCode {
    let args: Vec<String> = std::env::args().skip(1).collect();
    let [file] = args.as_slice() else {
        eprint!("{USAGE}");
        return ExitCode::from(2);
    };
    if file == "--help" || file == "-h" {
        print!("{USAGE}");
        return ExitCode::SUCCESS;
    }
    let path = Path::new(file);
    let source = match std::fs::read_to_string(path) {
        Ok(source) => source,
        Err(e) => {
            eprintln!("error: cannot read {file}: {e}");
            return ExitCode::FAILURE;
        }
    };
    let expanded = match engine::expand_file(&source, metadata::for_file(path)) {
        Ok(expanded) => expanded,
        Err(why) => {
            eprintln!("error: {why}");
            return ExitCode::FAILURE;
        }
    };
    let mut stdout = std::io::stdout().lock();
    if stdout.write_all(expanded.text.as_bytes()).and_then(|()| stdout.flush()).is_err() {
        return ExitCode::FAILURE;
    }
    for error in &expanded.errors {
        eprint!("{}", report(file, error));
    }
    if expanded.errors.is_empty() { ExitCode::SUCCESS } else { ExitCode::FAILURE }
}

/// A failed derive as the compiler shows it: the message's first line, where it
/// points, then the message's notes.
fn report(file: &str, error: &engine::Diagnostic) -> String {
    let mut lines = error.message.lines();
    let mut text = format!("error: {}\n  --> {file}:{}:{}\n", lines.next().unwrap_or(""), error.line, error.column);
    for line in lines.filter(|l| !l.trim().is_empty()) {
        text += &format!("   {line}\n");
    }
    text
}
