//@ error: #[arg(skip = -1)] cannot turn an `i32` into the field's `u64`
//@ error+:
//@ error+: = note: `u64` holds no negative number
//@ underline: -1
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(skip = -1)]
    offset: u64,
}

fn main() {
    let _ = Cli::parse();
}
