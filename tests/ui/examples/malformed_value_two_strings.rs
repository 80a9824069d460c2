//@ error: expected `,`
//@ underline: "b"
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(long, help = "a" "b")]
    name: String,
}

fn main() {
    let _ = Cli::parse();
}
