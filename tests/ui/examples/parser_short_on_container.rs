//@ error: unknown `#[command(short)]` attribute (`#[arg(short)]` exists)
//@ underline: short
// On a struct the placeholder implementations are those of an argument struct.
use vexa::Parser;

#[derive(Parser)]
#[command(short)]
struct Cli {
    verbose: bool,
}

fn main() {
    let _ = Cli::parse_from(["x"]);
    let _ = <Cli as vexa::Args>::group_id();
}
