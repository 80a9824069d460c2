//@ error: attribute `defer` can only accept bool literals
//@ underline: defer
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[vexa(defer = "true")]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
