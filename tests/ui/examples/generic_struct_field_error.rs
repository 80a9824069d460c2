//@ error: `Vec<T>` is an invalid `#[command(subcommand)]` type
//@ underline: Vec<Action>
// The placeholders of a generic struct carry its generics and where clause, so the
// program's uses of the traits add no error of their own.
use std::marker::PhantomData;
use vexa::{Args, CommandFactory, FromArgMatches, Parser, Subcommand};

#[derive(Subcommand)]
enum Action {
    Run,
}

#[derive(Parser)]
struct Cli<'a, T: Clone, const N: usize>
where
    T: Default,
{
    #[command(subcommand)]
    action: Vec<Action>,
    #[arg(skip)]
    marker: PhantomData<&'a [T; N]>,
}

fn main() {
    let _ = Cli::<u8, 2>::parse_from(["x"]);
    let _ = Cli::<u8, 2>::command();
    let _ = <Cli<u8, 2> as Args>::augment_args(vexa::Command::new("x"));
    let _ = <Cli<u8, 2> as FromArgMatches>::from_arg_matches(&vexa::ArgMatches::default());
}
