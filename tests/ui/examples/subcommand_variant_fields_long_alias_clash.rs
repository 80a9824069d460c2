//@ error: long name `--out` is already used by `output`
//@ error+:
//@ error+: = note: `output` has it as its long alias
//@ underline: long
use vexa::Subcommand;

#[derive(Subcommand)]
enum Cmd {
    Build {
        #[arg(long, visible_aliases = ["out", "o"])]
        output: String,
        #[arg(long)]
        out: bool,
    },
}

fn main() {
    let _ = <Cmd as Subcommand>::has_subcommand("build");
}
