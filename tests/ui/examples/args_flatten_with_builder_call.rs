//@ error: methods are not allowed for flattened entry
//@ underline: flatten
// `help` would be allowed; `required` is a builder call and is not.
use vexa::Args;

struct Inner;

#[derive(Args)]
struct Opts {
    #[command(flatten, help = "inner options", required = true)]
    inner: Inner,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
