//@ error: #[arg(default_value_t)] (without an argument) can be used only on field level
//@ error+:
//@ error+: = note: see https://docs.rs/vexa/latest/vexa/_derive/index.html#arg-attributes
//@ error+:
//@ error+:
//@ underline: default_value_t
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[vexa(default_value_t)]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
