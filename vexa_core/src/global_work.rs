//! The work of global arguments, reached through a switch that the first
//! `Arg::global(true)` sets: a program without global arguments then does
//! not link it (copying arguments into subcommands, and values between
//! levels, is about 16 KiB of code).

use std::sync::{Arc, OnceLock};

use crate::matches::ArgMatches;
use crate::model::{Arg, Command};
use crate::parser::globals::{self, ParentOccurrences};
use crate::parser::pending::Pending;

/// The functions behind global arguments, on the way of every command built
/// and parsed once some argument is global.
pub(crate) struct GlobalWork {
    /// A command's global arguments, to be shared by its subcommands.
    pub(crate) shared: fn(&Command) -> Option<Arc<[Arg]>>,
    /// Hands a subcommand its parent's global arguments.
    pub(crate) receive: fn(&mut Command, &Arc<[Arg]>),
    /// Copies the parent's global arguments into a command being built.
    pub(crate) add_parent_globals: fn(&mut Command),
    /// The global arguments given to a command, for its subcommand.
    pub(crate) collect: fn(&Command, &Pending) -> Vec<ParentOccurrences>,
    /// Starts a subcommand's occurrences with what its parents gave.
    pub(crate) seed: fn(&Command, &mut Pending, Vec<ParentOccurrences>),
    /// The global arguments not given on a command's part of the line.
    pub(crate) not_given_here: fn(&Command, &Pending) -> Vec<usize>,
    /// Gives a parent the global values its subcommand settled on.
    pub(crate) lift: fn(&Command, &mut ArgMatches, &ArgMatches),
}

static WORK: OnceLock<&'static GlobalWork> = OnceLock::new();

/// Turns the work on, for good: called when an argument is made global.
#[inline(never)]
pub(crate) fn enable() {
    static ALL: GlobalWork = GlobalWork {
        shared: Command::shared_globals,
        receive: Command::receive_globals,
        add_parent_globals: Command::add_parent_globals,
        collect: globals::collect,
        seed: globals::seed,
        not_given_here: globals::not_given_here,
        lift: globals::lift,
    };
    WORK.get_or_init(|| &ALL);
}

/// The work, once some argument has been made global; `None` before, when
/// no argument can be global and there is nothing to do.
pub(crate) fn work() -> Option<&'static GlobalWork> {
    WORK.get().copied()
}
