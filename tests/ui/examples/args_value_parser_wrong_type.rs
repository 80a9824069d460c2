//@ error: the trait bound `{integer}: IntoResettable<ValueParser>` is not satisfied
//@ underline: 5
// A value parser of the wrong kind is reported at the user's expression. (A
// parser of another value type, `value_parser!(u16)` on a `String`, type-checks:
// parsers are type-erased, and the mismatch is a run-time error.)
use vexa::Args;

#[derive(Args)]
struct Opts {
    #[arg(long, value_parser = 5)]
    n: String,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
