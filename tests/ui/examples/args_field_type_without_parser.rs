//@ error: `Opaque` cannot be parsed from a command-line value
//@ underline: value_parser
// A field whose type has no way to be parsed is reported with the message saying
// what the type needs (underlined is the call inside `value_parser!`).
use vexa::Args;

#[derive(Clone)]
struct Opaque;

#[derive(Args)]
struct Opts {
    #[arg(long)]
    value: Opaque,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
