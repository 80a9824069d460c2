//@ error: `#[derive(Args)]` only supports non-tuple structs
//@ underline: Args
use vexa::Args;

#[derive(Args)]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as Args>::augment_args(vexa::Command::new("x"));
}
