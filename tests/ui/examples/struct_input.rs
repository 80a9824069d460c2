//@ error: `#[derive(ValueEnum)]` only supports enums
//@ underline: ValueEnum
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
struct Mode;

fn main() {
    // The placeholder implementation keeps this use free of a second error.
    let _ = <Mode as ValueEnum>::value_variants();
}
