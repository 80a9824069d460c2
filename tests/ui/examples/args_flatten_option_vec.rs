//@ error: `Option<Vec<T>>` is an invalid `#[command(flatten)]` type
//@ underline: Option<Vec<Inner>>
use vexa::Args;

struct Inner;

#[derive(Args)]
struct Opts {
    #[command(flatten)]
    inner: Option<Vec<Inner>>,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
