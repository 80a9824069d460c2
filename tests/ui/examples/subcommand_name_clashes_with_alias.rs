//@ error: subcommand name `dry-run` is already used by `Test`
//@ error+:
//@ error+: = note: `Test` has it as its subcommand alias
//@ underline: DryRun
use vexa::Parser;

#[derive(Parser)]
enum Cli {
    #[command(visible_alias = "dry-run")]
    Test,
    DryRun,
}

fn main() {
    let _ = Cli::parse();
}
