//@ error: attribute `hide` requires a value
//@ underline: hide
// Every variant's attributes are read before any variant's fields are examined,
// and only the first error is reported: not the tuple variant, not `name = `.
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Shape {
    Sized(u8),
    #[value(hide)]
    Round,
    #[value(name = )]
    Square,
}

fn main() {
    let _ = <Shape as ValueEnum>::value_variants();
}
