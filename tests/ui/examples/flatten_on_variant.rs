//@ error: `flatten` cannot be used with `value`
//@ underline: flatten
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[value(flatten)]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
