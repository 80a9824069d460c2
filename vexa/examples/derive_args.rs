//! `#[derive(Args)]`: a group of arguments shared by several commands.
//!
//! cargo run --example derive_args -- --width 80 --height 24

use vexa::{Args, Parser};

/// Shows the size of a window
#[derive(Parser, Debug)]
#[command(name = "window")]
struct Cli {
    #[command(flatten)]
    size: Size,
    /// Start in full screen
    #[arg(long)]
    fullscreen: bool,
}

/// The window's size; give both or neither
#[derive(Args, Debug)]
struct Size {
    /// Width in columns
    #[arg(long, requires = "height")]
    width: Option<u16>,
    /// Height in rows
    #[arg(long, requires = "width")]
    height: Option<u16>,
}

fn main() {
    let cli = Cli::parse();
    let (width, height) = (cli.size.width.unwrap_or(100), cli.size.height.unwrap_or(30));
    println!("{width}x{height}{}", if cli.fullscreen { " full screen" } else { "" });
}
