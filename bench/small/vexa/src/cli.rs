//! The small command line, in vexa.
#![allow(dead_code)]
use vexa::{Parser, Subcommand};

/// A small tool that builds things.
#[derive(Parser, Debug)]
#[command(name = "small")]
pub struct Cli {
    /// Print more
    #[arg(short, long)]
    pub verbose: bool,
    /// Name of the run
    #[arg(short, long, default_value = "run")]
    pub name: String,
    /// How many times to run
    #[arg(short, long, default_value_t = 1)]
    pub count: u32,
    /// Where to write the result
    #[arg(short, long)]
    pub output: Option<String>,
    /// Tags of the run
    #[arg(short, long)]
    pub tag: Vec<String>,
    #[command(subcommand)]
    pub command: Option<Command>,
}

#[derive(Subcommand, Debug)]
pub enum Command {
    /// Add an entry
    Add {
        /// Replace an existing entry
        #[arg(long)]
        force: bool,
        /// How to add it
        #[arg(long)]
        mode: Option<String>,
        /// Files to add
        files: Vec<String>,
    },
    /// Remove an entry
    Remove {
        /// Remove what it holds too
        #[arg(long)]
        recursive: bool,
        /// How deep to go
        #[arg(long, default_value_t = 0)]
        depth: u32,
    },
}

pub fn parse(words: &[String]) -> Option<(usize, usize)> {
    let cli = Cli::try_parse_from(std::iter::once("small").chain(words.iter().map(String::as_str))).ok()?;
    match cli.command {
        Some(Command::Add { files, .. }) => Some((files.len(), cli.tag.len())),
        _ => Some((0, cli.tag.len())),
    }
}

pub fn help() -> String {
    match Cli::try_parse_from(["small", "--help"]) {
        Err(e) => e.to_string(),
        Ok(_) => String::new(),
    }
}
