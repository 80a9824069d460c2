//@ error: `#[command(subcommand)]` can only be used once per container
//@ underline: #[command(subcommand)] remote: Remote
// The error points at the second subcommand field, attributes included.
use vexa::Args;

enum Local {}
enum Remote {}

#[derive(Args)]
struct Opts {
    #[command(subcommand)] local: Local,
    #[command(subcommand)] remote: Remote,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
