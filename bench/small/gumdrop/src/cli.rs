//! The small command line, in gumdrop.
#![allow(dead_code)]
use gumdrop::Options;

/// A small tool that builds things.
#[derive(Options, Debug)]
pub struct Cli {
    /// print help
    pub help: bool,
    /// print more
    pub verbose: bool,
    /// name of the run
    #[options(default = "run")]
    pub name: String,
    /// how many times to run
    #[options(default = "1")]
    pub count: u32,
    /// where to write the result
    pub output: Option<String>,
    /// tags of the run
    pub tag: Vec<String>,
    #[options(command)]
    pub command: Option<Command>,
}

#[derive(Options, Debug)]
pub enum Command {
    /// Add an entry
    Add(Add),
    /// Remove an entry
    Remove(Remove),
}

#[derive(Options, Debug)]
pub struct Add {
    /// print help
    pub help: bool,
    /// replace an existing entry
    #[options(no_short)]
    pub force: bool,
    /// how to add it
    #[options(no_short)]
    pub mode: Option<String>,
    /// files to add
    #[options(free)]
    pub files: Vec<String>,
}

#[derive(Options, Debug)]
pub struct Remove {
    /// print help
    pub help: bool,
    /// remove what it holds too
    #[options(no_short)]
    pub recursive: bool,
    /// how deep to go
    #[options(no_short, default = "0")]
    pub depth: u32,
}

pub fn parse(words: &[String]) -> Option<(usize, usize)> {
    let cli = Cli::parse_args_default(words).ok()?;
    match cli.command {
        Some(Command::Add(add)) => Some((add.files.len(), cli.tag.len())),
        _ => Some((0, cli.tag.len())),
    }
}

pub fn help() -> String {
    match Cli::parse_args_default(&["--help"]) {
        Ok(cli) if cli.help_requested() => {
            let commands = Cli::command_list().unwrap_or("");
            format!("Usage: small [OPTIONS]\n\n{}\n\nAvailable commands:\n{commands}", Cli::usage())
        }
        _ => String::new(),
    }
}
