//@ error: `long` cannot be used with `#[arg(skip)]
//@ underline: long
// `help` may stay on a skipped field; the error names the first other call.
use vexa::Args;

#[derive(Args)]
struct Opts {
    #[arg(skip, help = "not an argument", long)]
    cache: Vec<u8>,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
