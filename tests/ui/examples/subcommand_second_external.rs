//@ error: `#[command(external_subcommand)] can only be specified once and has already been specified
//@ underline: external_subcommand
// The error points at the kind of the second variant.
use vexa::Subcommand;

#[derive(Subcommand)]
enum Action {
    Build,
    #[command(external_subcommand)]
    Plugin(Vec<String>),
    #[command(external_subcommand)]
    Other(Vec<std::ffi::OsString>),
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
