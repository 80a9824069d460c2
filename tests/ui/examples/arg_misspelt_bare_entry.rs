//@ error: attribute `shrot` requires a value
//@ error+:
//@ error+: = note: did you mean `short`?
//@ underline: shrot
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(shrot, long)]
    name: String,
}

fn main() {
    let _ = Cli::parse();
}
