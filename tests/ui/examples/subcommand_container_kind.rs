//@ error: `external_subcommand` cannot be used with `#[command]`
//@ underline: external_subcommand
use vexa::Subcommand;

#[derive(Subcommand)]
#[command(external_subcommand)]
enum Action {
    Build,
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
