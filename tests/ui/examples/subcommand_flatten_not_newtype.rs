//@ error: invalid variant for `#[command(flatten)]`, expected newtype variant
//@ underline: #[command(flatten)] Extra { verbose: bool }
use vexa::Subcommand;

#[derive(Subcommand)]
enum Action {
    Build,
    #[command(flatten)] Extra { verbose: bool },
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
