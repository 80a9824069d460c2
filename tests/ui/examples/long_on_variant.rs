//@ error: unknown `#[value(long)]` attribute (`#[arg(long)]` exists)
//@ underline: long
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    #[value(long)]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
