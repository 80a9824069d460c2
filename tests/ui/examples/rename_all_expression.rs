//@ error: attribute `rename_all` can only accept string literals
//@ underline: casing("kebab")
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(rename_all = casing("kebab"))]
enum Mode {
    FastMode,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
