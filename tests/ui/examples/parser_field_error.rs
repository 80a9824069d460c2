//@ error: `Option<Option<T>>` is an invalid `#[command(subcommand)]` type
//@ underline: Option<Option<Action>>
// A field error of the struct ends the `Parser` derive too.
use vexa::Parser;

enum Action {}

#[derive(Parser)]
struct Cli {
    #[command(subcommand)]
    action: Option<Option<Action>>,
}

fn main() {
    let _ = Cli::parse_from(["x"]);
}
