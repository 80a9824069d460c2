//@ error: `defer` is only supported on `Parser` and `Subcommand` enums
//@ underline: defer
// Accepted on the enum, refused on one of its variants.
use vexa::Parser;

#[derive(Parser)]
#[command(defer = true)]
enum Cli {
    #[command(defer = true)]
    Build,
}

fn main() {
    let _ = Cli::parse_from(["x"]);
}
