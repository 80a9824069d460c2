//@ error: short name `-c` is already used by `config`
//@ error+:
//@ error+: = note: `config` has it as its short name
//@ underline: short
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(short, long)]
    config: String,
    #[arg(short, long)]
    color: bool,
}

fn main() {
    let _ = Cli::parse();
}
