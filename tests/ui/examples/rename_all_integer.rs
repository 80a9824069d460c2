//@ error: attribute `rename_all` can only accept string literals
//@ underline: 5
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(rename_all = 5)]
enum Mode {
    FastMode,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
