//@ error: `#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped
//@ underline: Custom {
//@ underline+:         red: u8,
//@ underline+:         green: u8,
//@ underline+:     }
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Color {
    Auto,
    Custom {
        red: u8,
        green: u8,
    },
}

fn main() {
    let _ = <Color as ValueEnum>::value_variants();
}
