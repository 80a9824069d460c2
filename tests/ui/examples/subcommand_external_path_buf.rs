//@ error: invalid type for `#[command(external_subcommand)]`, expected a `Vec<String>` or `Vec<OsString>`
//@ underline: Vec<PathBuf>
use std::path::PathBuf;
use vexa::Subcommand;

#[derive(Subcommand)]
enum Action {
    Build,
    #[command(external_subcommand)]
    Plugin(Vec<PathBuf>),
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
