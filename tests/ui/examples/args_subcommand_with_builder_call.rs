//@ error: methods in attributes are not allowed for subcommand
//@ underline: subcommand
use vexa::Args;

enum Action {}

#[derive(Args)]
struct Opts {
    #[command(subcommand, hide = true)]
    action: Action,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
