//@ error: invalid variant for `#[command(subcommand)]`, expected a newtype variant
//@ underline: #[command(subcommand)] Remote { name: String }
// Only a newtype variant can hold the nested subcommands.
use vexa::Subcommand;

#[derive(Subcommand)]
enum Action {
    Build,
    #[command(subcommand)] Remote { name: String },
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
