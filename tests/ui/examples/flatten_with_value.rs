//@ error: attribute `flatten` does not accept a value
//@ underline: true
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[value(flatten = true)]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
