//@ error: `#[command(subcommand)]` can only be used once per container
//@ underline: #[command(subcommand)] remote: Remote
// The fields of a struct-like variant form a container of their own.
use vexa::Subcommand;

enum Local {}
enum Remote {}

#[derive(Subcommand)]
enum Action {
    Sync {
        #[command(subcommand)] local: Local,
        #[command(subcommand)] remote: Remote,
    },
}

fn main() {
    let _ = <Action as Subcommand>::has_subcommand("sync");
}
