//! Man pages (roff, for `man`) generated from a [`Command`].
//!
//! ```
//! use vexa::{Arg, Command};
//!
//! let mut cmd = Command::new("prog").version("1.2").about("Does things").arg(Arg::new("file").help("The input"));
//! let page = vexa::man::render(&mut cmd);
//! assert!(page.starts_with(".TH \"PROG\" 1"));
//! assert!(page.contains(".SH SYNOPSIS\n\\fBprog\\fR [file]\n"));
//! ```
//!
//! One page of a program describes its subcommands too; [`pages`] gives a
//! page for each command instead, which refer to each other.

mod page;
mod roff;

use std::io::{self, Write};

use crate::builder::Command;
use crate::reference;

/// The section of the manual the pages belong to: user commands.
const SECTION: &str = "1";

/// One man page: the program's or a subcommand's.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Page {
    name: String,
    text: String,
}

impl Page {
    /// The page's name: the command's names joined by `-`, as in `prog-sub`.
    pub fn name(&self) -> &str {
        &self.name
    }

    /// The file to install it as, as in `prog-sub.1`.
    pub fn file_name(&self) -> String {
        format!("{}.{SECTION}", self.name)
    }

    /// The roff text.
    pub fn text(&self) -> &str {
        &self.text
    }
}

/// The man page of `cmd`, describing its subcommands in their own
/// subsections. The command is built first, as when it parses.
pub fn render(cmd: &mut Command) -> String {
    cmd.build();
    page::render(cmd, cmd, false)
}

/// Writes the man page of `cmd` (as [`render`] makes it) to `out`.
pub fn generate(cmd: &mut Command, out: &mut dyn Write) -> io::Result<()> {
    out.write_all(render(cmd).as_bytes())
}

/// The page of `cmd` and one page for each visible subcommand at every
/// level (but the `help` subcommand), each listing its subcommands by the
/// names of their pages.
pub fn pages(cmd: &mut Command) -> Vec<Page> {
    cmd.build();
    let root: &Command = cmd;
    reference::command_tree(root)
        .into_iter()
        .filter(|sub| !sub.flags.is_help_subcommand)
        .map(|sub| Page { name: page_name(sub), text: page::render(sub, root, true) })
        .collect()
}

/// `prog-sub`: the names from the program down to `cmd`, joined by `-`;
/// anything but letters, digits, `-`, `_`, `+` and inner dots becomes `_`,
/// so that the name is one plain file name.
fn page_name(cmd: &Command) -> String {
    let joined = reference::path(cmd).replace(' ', "-");
    let plain = |(at, c): (usize, char)| c.is_alphanumeric() || "-_+".contains(c) || (c == '.' && at > 0);
    joined.char_indices().map(|(at, c)| if plain((at, c)) { c } else { '_' }).collect()
}
