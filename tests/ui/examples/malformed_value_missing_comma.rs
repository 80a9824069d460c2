//@ error: expected `,`
//@ underline: long
// The value `'c'` ends at its last token; what follows it must be a comma.
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(short = 'c' long)]
    count: u8,
}

fn main() {
    let _ = Cli::parse();
}
