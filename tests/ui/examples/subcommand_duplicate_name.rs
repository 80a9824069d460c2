//@ error: subcommand name `build` is already used by `Build`
//@ error+:
//@ error+: = note: `Build` has it as its subcommand name
//@ underline: "build"
use vexa::Subcommand;

#[derive(Subcommand)]
enum Cmd {
    Build,
    #[command(name = "build")]
    Make,
}

fn main() {
    let _ = <Cmd as Subcommand>::has_subcommand("build");
}
