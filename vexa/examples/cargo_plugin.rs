//! A cargo-like tool whose unknown subcommands run plugins (`tool-NAME ARGS...`).
//!
//! cargo run --example cargo_plugin -- build --release
//! cargo run --example cargo_plugin -- fmt --check src

use std::ffi::OsString;

use vexa::Parser;

/// Builds projects; other subcommands are plugins
#[derive(Parser, Debug)]
#[command(name = "tool")]
enum Tool {
    /// Compile the project
    Build {
        /// Build with optimisations
        #[arg(long)]
        release: bool,
    },
    /// Runs `tool-<NAME>` with the remaining words
    #[command(external_subcommand)]
    Plugin(Vec<OsString>),
}

fn main() {
    match Tool::parse() {
        Tool::Build { release } => println!("building ({})", if release { "release" } else { "debug" }),
        Tool::Plugin(words) => {
            let (name, args) = words.split_first().expect("an external subcommand has a name");
            let args: Vec<_> = args.iter().map(|a| a.to_string_lossy().into_owned()).collect();
            // A real tool would now spawn the plugin program; this one only says what it would run.
            println!("would run tool-{} with {:?}", name.to_string_lossy(), args);
        }
    }
}
