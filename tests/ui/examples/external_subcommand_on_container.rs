//@ error: `external_subcommand` cannot be used with `value`
//@ underline: external_subcommand
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(external_subcommand)]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
