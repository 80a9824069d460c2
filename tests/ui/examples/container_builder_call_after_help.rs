//@ error: required doesn't exist for `ValueEnum` enums
//@ underline: required
// `help` is allowed on the container; the error names the first other call,
// and the older `vexa` attribute is read like `value`.
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(help = "how to run")]
#[vexa(required = true)]
enum Mode {
    Fast,
    Slow,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
