//@ error: expected `command` attribute instead of `arg`
//@ underline: arg
// `flatten` sets the kind wherever it is written; a flattened field then expects
// its attributes in `#[command]`.
use vexa::Args;

struct Inner;

#[derive(Args)]
struct Opts {
    #[arg(flatten)]
    inner: Inner,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
