//@ error: mismatched types
//@ underline: "x"
// The typed default is checked against the field's type where the user wrote it.
use vexa::Args;

#[derive(Args)]
struct Opts {
    #[arg(long, default_value_t = "x")]
    n: u8,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
