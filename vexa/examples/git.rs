//! A git-like tool: nested subcommands, a global `-v` count and `-C DIR`.
//!
//! cargo run --example git -- -C repo -v remote add origin https://example.org/r.git

use std::path::PathBuf;

use vexa::{Args, Parser, Subcommand};

/// A tiny version-control tool
#[derive(Parser, Debug)]
#[command(name = "git", version = "0.1.0")]
struct Git {
    /// Run as if started in DIR
    #[arg(short = 'C', value_name = "DIR", global = true)]
    directory: Option<PathBuf>,

    /// Print more (repeat for more)
    #[arg(short, long, action = vexa::ArgAction::Count, global = true)]
    verbose: u8,

    #[command(subcommand)]
    command: Command,
}

#[derive(Subcommand, Debug)]
enum Command {
    /// Record changes to the repository
    Commit(CommitArgs),
    /// Manage the set of tracked repositories
    #[command(subcommand)]
    Remote(Remote),
    /// Show the working tree status
    #[command(alias = "st")]
    Status {
        /// Give the output in the short format
        #[arg(short, long)]
        short: bool,
    },
}

#[derive(Args, Debug)]
struct CommitArgs {
    /// Use the given message as the commit message
    #[arg(short, long)]
    message: String,
    /// Stage all modified files first
    #[arg(short, long)]
    all: bool,
}

#[derive(Subcommand, Debug)]
enum Remote {
    /// Add a remote
    Add { name: String, url: String },
    /// Remove a remote
    #[command(alias = "rm")]
    Remove { name: String },
    /// List the remotes
    List,
}

fn main() {
    let git = Git::parse();
    let dir = git.directory.unwrap_or_else(|| PathBuf::from("."));
    println!("in {} (verbosity {})", dir.display(), git.verbose);
    match git.command {
        Command::Commit(c) => println!("commit{}: {}", if c.all { " -a" } else { "" }, c.message),
        Command::Remote(Remote::Add { name, url }) => println!("remote add {name} {url}"),
        Command::Remote(Remote::Remove { name }) => println!("remote remove {name}"),
        Command::Remote(Remote::List) => println!("remote list"),
        Command::Status { short } => println!("status{}", if short { " (short)" } else { "" }),
    }
}
