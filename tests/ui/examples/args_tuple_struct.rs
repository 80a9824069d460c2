//@ error: `#[derive(Args)]` only supports non-tuple structs
//@ underline: Args
// The placeholder implementations keep the uses in `main` free of a second error.
use vexa::Args;

#[derive(Args)]
struct Pair(u8, u8);

fn main() {
    let _ = <Pair as Args>::group_id();
    let _ = <Pair as vexa::FromArgMatches>::from_arg_matches(&vexa::ArgMatches::default());
}
