//@ error: value name `fast` is already used by `Fast`
//@ error+:
//@ error+: = note: `Fast` has it as its value name
//@ underline: "fast"
use vexa::ValueEnum;

#[derive(ValueEnum, Clone)]
enum Speed {
    Fast,
    #[value(name = "fast")]
    Quick,
}

fn main() {
    let _ = Speed::value_variants();
}
