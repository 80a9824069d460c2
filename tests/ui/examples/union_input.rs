//@ error: `#[derive(ValueEnum)]` only supports enums
//@ underline: ValueEnum
use vexa::ValueEnum;

#[derive(Clone, Copy, ValueEnum)]
union Raw {
    bits: u32,
}

fn main() {
    let _ = <Raw as ValueEnum>::value_variants();
}
