//@ error: long name `--version` is already used by the version flag
//@ error+:
//@ error+: = note: add `#[command(disable_version_flag = true)]` to give the name to this argument
//@ underline: "version"
use vexa::Parser;

#[derive(Parser)]
#[command(version = "1.0")]
struct Cli {
    #[arg(long = "version")]
    release: Option<String>,
}

fn main() {
    let _ = Cli::parse();
}
