//@ error: `#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped
//@ underline: Level(u8)
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Verbosity {
    Quiet,
    Level(u8),
}

fn main() {
    let _ = <Verbosity as ValueEnum>::value_variants();
}
