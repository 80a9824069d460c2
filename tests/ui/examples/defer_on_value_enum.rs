//@ error: `defer` is only supported on `Parser` and `Subcommand` enums
//@ underline: defer
// Refused for being there at all, even when it is false.
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[vexa(defer = false)]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
