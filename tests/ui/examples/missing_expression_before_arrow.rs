//@ error: expected `string literal` or `expression` after `=`
//@ underline: =
use vexa::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(long = => "x")]
    name: String,
}

fn main() {
    let _ = Cli::parse();
}
