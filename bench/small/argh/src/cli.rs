//! The small command line, in argh.
#![allow(dead_code)]
use argh::FromArgs;

/// A small tool that builds things.
#[derive(FromArgs, Debug)]
pub struct Cli {
    /// print more
    #[argh(switch, short = 'v')]
    pub verbose: bool,
    /// name of the run
    #[argh(option, short = 'n', default = "String::from(\"run\")")]
    pub name: String,
    /// how many times to run
    #[argh(option, short = 'c', default = "1")]
    pub count: u32,
    /// where to write the result
    #[argh(option, short = 'o')]
    pub output: Option<String>,
    /// tags of the run
    #[argh(option, short = 't')]
    pub tag: Vec<String>,
    #[argh(subcommand)]
    pub command: Option<Command>,
}

#[derive(FromArgs, Debug)]
#[argh(subcommand)]
pub enum Command {
    Add(Add),
    Remove(Remove),
}

/// Add an entry
#[derive(FromArgs, Debug)]
#[argh(subcommand, name = "add")]
pub struct Add {
    /// replace an existing entry
    #[argh(switch)]
    pub force: bool,
    /// how to add it
    #[argh(option)]
    pub mode: Option<String>,
    /// files to add
    #[argh(positional)]
    pub files: Vec<String>,
}

/// Remove an entry
#[derive(FromArgs, Debug)]
#[argh(subcommand, name = "remove")]
pub struct Remove {
    /// remove what it holds too
    #[argh(switch)]
    pub recursive: bool,
    /// how deep to go
    #[argh(option, default = "0")]
    pub depth: u32,
}

pub fn parse(words: &[String]) -> Option<(usize, usize)> {
    let words: Vec<&str> = words.iter().map(String::as_str).collect();
    let cli = Cli::from_args(&["small"], &words).ok()?;
    match cli.command {
        Some(Command::Add(add)) => Some((add.files.len(), cli.tag.len())),
        _ => Some((0, cli.tag.len())),
    }
}

pub fn help() -> String {
    match Cli::from_args(&["small"], &["--help"]) {
        Err(exit) => exit.output,
        Ok(_) => String::new(),
    }
}
