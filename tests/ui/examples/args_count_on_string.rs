//@ error: `ArgAction::Count` stores a count, which a `String` field cannot hold
//@ error+:
//@ error+: = note: give the field an integer type, such as `u8`
//@ underline: ArgAction::Count
use vexa::{ArgAction, Parser};

#[derive(Parser)]
struct Cli {
    #[arg(short, action = ArgAction::Count)]
    verbose: String,
}

fn main() {
    let _ = Cli::parse();
}
