//@ error: `ArgAction::Append` stores every value given, which a field of one value cannot hold
//@ error+:
//@ error+: = note: give the field a `Vec` type, such as `Vec<String>`
//@ underline: ArgAction::Append
use vexa::{ArgAction, Parser};

#[derive(Parser)]
struct Cli {
    #[arg(long, action = ArgAction::Append)]
    tag: Option<String>,
}

fn main() {
    let _ = Cli::parse();
}
