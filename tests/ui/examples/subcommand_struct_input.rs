//@ error: `#[derive(Subcommand)]` only supports enums
//@ underline: Subcommand
use vexa::Subcommand;

#[derive(Subcommand)]
struct Build {
    release: bool,
}

fn main() {
    let _ = <Build as Subcommand>::has_subcommand("x");
    let _ = <Build as vexa::FromArgMatches>::from_arg_matches(&vexa::ArgMatches::default());
}
