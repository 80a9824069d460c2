//@ error: long name `--dry-run` is already used by `dry_run`
//@ error+:
//@ error+: = note: `dry_run` has it as its long name
//@ underline: "dry-run"
use vexa::Args;

#[derive(Args)]
struct Opts {
    #[arg(long)]
    dry_run: bool,
    #[arg(long = "dry-run")]
    rehearse: bool,
}

fn main() {
    let _ = <Opts as Args>::group_id();
}
