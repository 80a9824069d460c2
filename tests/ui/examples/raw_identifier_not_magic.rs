//@ error: attribute `r#skip` requires a value
//@ underline: r#skip
// `r#skip` is not the magic name `skip`: it is a builder call without a value.
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[value(r#skip)]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
