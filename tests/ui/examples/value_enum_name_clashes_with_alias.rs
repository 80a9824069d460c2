//@ error: value name `q` is already used by `Quick`
//@ error+:
//@ error+: = note: `Quick` has it as its value alias
//@ underline: Q
use vexa::ValueEnum;

#[derive(ValueEnum, Clone)]
enum Speed {
    #[value(alias = "q")]
    Quick,
    Q,
}

fn main() {
    let _ = Speed::value_variants();
}
