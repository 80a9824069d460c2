//@ error: `subcommand` cannot be used with `skip`
//@ underline: subcommand
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    Fast,
    #[value(skip, subcommand)]
    Slow,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
