//@ error: `defer` is only supported on `Parser` and `Subcommand` enums
//@ underline: defer
// Refused for being there at all, even when it is false.
use vexa::Parser;

#[derive(Parser)]
#[command(defer = false)]
struct Cli {
    verbose: bool,
}

fn main() {
    let _ = Cli::parse_from(["x"]);
}
