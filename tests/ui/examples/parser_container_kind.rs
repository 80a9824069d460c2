//@ error: `skip` cannot be used with `#[command]`
//@ underline: skip
// On an enum the placeholder implementations are those of a subcommand enum.
use vexa::Parser;

#[derive(Parser)]
#[command(skip)]
enum Cli {
    Build,
}

fn main() {
    let _ = Cli::parse_from(["x"]);
    let _ = <Cli as vexa::Subcommand>::has_subcommand("build");
}
