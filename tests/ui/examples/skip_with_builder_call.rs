//@ error: `alias` cannot be used with `#[value(skip)]
//@ underline: alias
// `help` may stay on a skipped variant; the error names the first other call.
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
enum Mode {
    Fast,
    #[value(skip, help = "unused", alias = "s")]
    Slow,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
