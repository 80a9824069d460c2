//@ error: Copy: tuple enums are not supported
//@ underline: Subcommand
// Reported at the derive, naming the variant.
use vexa::Subcommand;

struct Source;
struct Target;

#[derive(Subcommand)]
enum Action {
    Build,
    Copy(Source, Target),
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("build");
}
