//@ error: id `name` is already used by `name`
//@ error+:
//@ error+: = note: `name` has it as its id
//@ underline: "name"
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    name: String,
    #[arg(long, id = "name")]
    nickname: String,
}

fn main() {
    let _ = Cli::parse();
}
