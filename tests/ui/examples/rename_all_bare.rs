//@ error: attribute `rename_all` requires a value
//@ underline: rename_all
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[value(rename_all)]
    FastMode,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
