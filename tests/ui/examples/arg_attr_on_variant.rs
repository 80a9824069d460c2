//@ error: expected `value` attribute instead of `arg`
//@ underline: arg
// AcceptArgAttrs only makes the compiler accept `#[arg]` here; the error is ours.
use vexa::ValueEnum;
use vexa_ui_helpers::AcceptArgAttrs;

#[derive(Clone, ValueEnum, AcceptArgAttrs)]
enum Mode {
    #[arg(alias = "f")]
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
