//! Built without debug assertions by `programmer_errors.rs`: `debug_assert`
//! reports every mistake of the table, lets the sound definition through, and
//! building a command does not check it. Prints one line per failure, then "done".

use std::panic::{catch_unwind, AssertUnwindSafe};

use vexa_core::builder::{BoolishValueParser, FalseyValueParser};
use vexa_core::{value_parser, Arg, ArgAction, ArgGroup, Command};

include!("mistakes.rs");

fn panic_message(f: impl FnOnce()) -> Option<String> {
    let payload = catch_unwind(AssertUnwindSafe(f)).err()?;
    payload.downcast_ref::<String>().cloned().or_else(|| payload.downcast_ref::<&str>().map(|s| (*s).to_owned()))
}

fn main() {
    std::panic::set_hook(Box::new(|_| {}));
    for (cmd, expected) in definition_mistakes() {
        match panic_message(|| cmd.debug_assert()) {
            Some(message) if message.starts_with(expected) => {}
            got => println!("debug_assert: expected {expected:?}, got {got:?}"),
        }
    }
    if let Some(message) = panic_message(|| sound_definition().debug_assert()) {
        println!("debug_assert refused the sound definition: {message}");
    }
    let (mut broken, _) = definition_mistakes().swap_remove(0);
    if let Some(message) = panic_message(|| broken.build()) {
        println!("a release build checked on build: {message}");
    }
    println!("done");
}
