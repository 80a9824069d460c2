//@ error: short alias `-v` is already used by `verbose`
//@ error+:
//@ error+: = note: `verbose` has it as its short name
//@ underline: 'v'
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(short)]
    verbose: bool,
    #[arg(long, short_alias = 'v')]
    view: bool,
}

fn main() {
    let _ = Cli::parse();
}
