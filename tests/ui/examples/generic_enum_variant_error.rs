//@ error: Copy: tuple enums are not supported
//@ underline: Parser
// The placeholders of a generic enum carry its generics and where clause.
use vexa::{CommandFactory, Parser, Subcommand};

#[derive(Parser)]
enum Action<'a, T>
where
    T: Clone,
{
    Build,
    Copy(&'a T, T),
}

fn main() {
    let _ = Action::<u8>::parse_from(["x"]);
    let _ = Action::<u8>::command();
    let _ = <Action<u8> as Subcommand>::has_subcommand("build");
}
