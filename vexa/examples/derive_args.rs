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
    #[arg(long, requires = "height", default_value_t = 100)]
    width: u16,
    /// Height in rows
    #[arg(long, requires = "width", default_value_t = 30)]
    height: u16,
}

fn main() {
    let cli = Cli::parse();
    println!("{}x{}{}", cli.size.width, cli.size.height, if cli.fullscreen { " full screen" } else { "" });
}
