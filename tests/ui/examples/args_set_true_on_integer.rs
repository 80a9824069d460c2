//@ error: `ArgAction::SetTrue` stores a `bool`, which a `u8` field cannot hold
//@ error+:
//@ error+: = note: give the field the type `bool`
//@ underline: vexa::ArgAction::SetTrue
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(long, action = vexa::ArgAction::SetTrue)]
    force: u8,
}

fn main() {
    let _ = Cli::parse();
}
