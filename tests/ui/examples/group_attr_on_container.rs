//@ error: expected `value` attribute instead of `group`
//@ underline: group
// `#[group]` is only accepted where `#[command]` is expected.
use vexa::ValueEnum;
use vexa_ui_helpers::AcceptArgAttrs;

#[derive(Clone, ValueEnum, AcceptArgAttrs)]
#[group(id = "modes")]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
