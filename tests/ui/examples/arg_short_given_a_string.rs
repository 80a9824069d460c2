//@ error: the trait bound `&str: IntoResettable<char>` is not satisfied
//@ underline: "n"
// A string where a character is wanted is reported at the string; the note
// says how a character is written.
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(short = "n")]
    name: String,
}

fn main() {
    let _ = Cli::parse();
}
