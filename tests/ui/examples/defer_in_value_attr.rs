//@ error: unknown `#[value(defer)]` attribute (`#[command(defer)]` exists)
//@ underline: defer
// In `#[value]` the attribute-kind check comes first, before the value is read.
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(defer = "true")]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
