//@ error: `long` cannot be used with `#[arg(from_global)]
//@ underline: long
use vexa::Args;

#[derive(Args)]
struct Opts {
    #[arg(from_global, long = "verbose")]
    verbose: bool,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
