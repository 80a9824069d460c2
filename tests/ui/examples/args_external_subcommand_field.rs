//@ error: `external_subcommand` cannot be used with `arg`
//@ underline: external_subcommand
// Only subcommand variants take the rest of the command line; a field cannot.
use vexa::Args;

#[derive(Args)]
struct Opts {
    #[command(external_subcommand)]
    rest: Vec<String>,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
