//@ error: unknown `#[value(rename_all_env)]` attribute (`#[command(rename_all_env)]`, `#[arg(rename_all_env)]` exists)
//@ underline: rename_all_env
use vexa::ValueEnum;

#[derive(Clone, ValueEnum)]
#[value(rename_all_env = "snake")]
enum Mode {
    Fast,
}

fn main() {
    let _ = <Mode as ValueEnum>::value_variants();
}
