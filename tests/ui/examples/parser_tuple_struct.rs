//@ error: `#[derive(Parser)]` only supports non-tuple structs and enums
//@ underline: Parser
// No placeholder implementations follow this error, so `main` only uses the
// type itself.
use vexa::Parser;

#[derive(Parser)]
struct Cli(u8);

fn main() {
    let Cli(_) = Cli(1);
}
