//@ error: `flatten` cannot be used with `#[command]`
//@ underline: flatten
// A kind-setting attribute on the struct itself is accepted by the attribute
// reader and refused by the generator, where the kind was set.
use vexa::Args;

#[derive(Args)]
#[command(flatten)]
struct Opts {
    verbose: bool,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
