//@ error: `skip` cannot be used with `#[value]`
//@ underline: skip
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(skip)]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
