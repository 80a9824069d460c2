//@ error: unsupported casing: `titlecase`
//@ underline: "Title Case"
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(rename_all = "Title Case")]
enum Mode {
    FastMode,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
