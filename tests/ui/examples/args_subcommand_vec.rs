//@ error: `Vec<T>` is an invalid `#[command(subcommand)]` type
//@ underline: Vec<Action>
use vexa::Args;

enum Action {}

#[derive(Args)]
struct Opts {
    #[command(subcommand)]
    actions: Vec<Action>,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
