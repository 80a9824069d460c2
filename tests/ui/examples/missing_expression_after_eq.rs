//@ error: expected `string literal` or `expression` after `=`
//@ underline: =
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[value(name = , alias = "f")]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
