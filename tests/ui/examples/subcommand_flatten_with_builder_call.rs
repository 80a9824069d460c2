//@ error: methods are not allowed for flattened entry
//@ underline: flatten
use vexa::Subcommand;

enum More {}

#[derive(Subcommand)]
enum Action {
    Build,
    #[command(flatten, hide = true)]
    More(More),
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
