//! The rendering methods of `Command`: help and usage as text, or printed.

use std::io::Write;

use super::styled::StyledStr;
use super::term::{self, Stream};
use super::{help, usage};
use crate::builder::Command;

impl Command {
    /// The `-h` help.
    pub fn render_help(&mut self) -> StyledStr {
        self.build();
        help::render_help(self, false, None)
    }

    /// The `--help` help.
    pub fn render_long_help(&mut self) -> StyledStr {
        self.build();
        help::render_help(self, true, None)
    }

    /// The usage, starting `Usage:`.
    pub fn render_usage(&mut self) -> StyledStr {
        self.build();
        usage::render_usage(self)
    }

    /// Prints the `-h` help to stdout, laid out for its terminal.
    pub fn print_help(&mut self) -> std::io::Result<()> {
        self.build();
        print_stdout(&help::render_help(self, false, Some(Stream::Stdout)))
    }

    /// Prints the `--help` help to stdout, laid out for its terminal.
    pub fn print_long_help(&mut self) -> std::io::Result<()> {
        self.build();
        print_stdout(&help::render_help(self, true, Some(Stream::Stdout)))
    }
}

fn print_stdout(text: &StyledStr) -> std::io::Result<()> {
    let body = if term::use_color(Stream::Stdout) { text.ansi().to_string() } else { text.to_plain() };
    let mut out = std::io::stdout().lock();
    out.write_all(body.as_bytes())?;
    out.flush()
}
