//@ error: expected expression after `+`
//@ underline: +
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(long = 1 +)]
    level: u8,
}

fn main() {
    let _ = Cli::parse();
}
