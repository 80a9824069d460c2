//@ error: #[arg(skip = 42)] cannot turn an `i32` into the field's `u32`
//@ error+:
//@ error+: = note: give the literal its type: `42u32`
//@ underline: 42
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(long)]
    name: String,
    #[arg(skip = 42)]
    retries: u32,
}

fn main() {
    let _ = Cli::parse();
}
