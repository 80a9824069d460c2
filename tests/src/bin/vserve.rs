//! A small server-like program for the tests of what a user sees in a terminal:
//! help wrapped to its width, colour, errors from the environment, and output
//! written to streams that fail. `VSERVE_MAX_TERM_WIDTH` sets the command's
//! `max_term_width`, as a program of its own would.

use vexa::{CommandFactory, FromArgMatches, Parser};

/// Serves the files of a directory over HTTP. This description is long on
/// purpose, so that the help shows where it wraps at the width of the terminal.
#[derive(Parser)]
#[command(name = "vserve", version = "1.0.0")]
struct Cli {
    /// Port to listen on; the default suits a development machine where no
    /// other server is running already
    #[arg(short, long, env = "VSERVE_PORT", default_value_t = 8080)]
    port: u16,

    /// Message of the day, shown to every client that connects before
    /// anything else is sent
    #[arg(short, long)]
    message: Option<String>,

    /// Directory to serve
    #[arg(default_value = ".")]
    root: String,
}

fn main() {
    let mut cmd = Cli::command();
    if let Some(width) = std::env::var("VSERVE_MAX_TERM_WIDTH").ok().and_then(|w| w.parse().ok()) {
        cmd = cmd.max_term_width(width);
    }
    let cli = Cli::from_arg_matches(&cmd.get_matches()).unwrap_or_else(|e| e.exit());
    println!("serving {} on port {}", cli.root, cli.port);
    if let Some(message) = cli.message {
        println!("message: {message}");
    }
}
