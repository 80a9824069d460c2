//@ error: required doesn't exist for `ValueEnum` enums
//@ underline: required
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(required = true)]
enum Mode {
    Fast,
    Slow,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
