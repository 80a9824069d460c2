//@ error: short name `-h` is already used by the help flag
//@ error+:
//@ error+: = note: add `#[command(disable_help_flag = true)]` to give the name to this argument
//@ underline: short
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(short, long)]
    host: String,
}

fn main() {
    let _ = Cli::parse();
}
