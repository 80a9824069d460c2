//@ error: invalid type for `#[command(external_subcommand)]`, expected a newtype variant with either a `Vec<String>` or `Vec<OsString>`
//@ underline: #[command(external_subcommand)] Plugin
// The whole variant is underlined, its attributes included.
use vexa::Subcommand;

#[derive(Subcommand)]
enum Action {
    Build,
    #[command(external_subcommand)] Plugin,
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
