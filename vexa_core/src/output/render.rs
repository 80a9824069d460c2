//! The rendering methods of `Command`: help and usage as text, or printed.

use std::io::Write;

use crate::text::styled::StyledStr;
use super::term::{self, Stream};
use super::{help, usage};
use crate::builder::Command;

impl Command {
    /// The `-h` help.
    pub fn render_help(&mut self) -> StyledStr {
        self.build();
        help::render_help(self, false, self.text_width(), false)
    }

    /// The `--help` help.
    pub fn render_long_help(&mut self) -> StyledStr {
        self.build();
        help::render_help(self, true, self.text_width(), false)
    }

    /// The usage, starting `Usage:`.
    pub fn render_usage(&mut self) -> StyledStr {
        self.build();
        usage::render_usage(self)
    }

    /// Prints the `-h` help to stdout, laid out for its terminal.
    pub fn print_help(&mut self) -> std::io::Result<()> {
        self.build();
        term::write_styled(self.get_help_color(), Stream::Stdout, &help::render_help(self, false, self.stdout_width(), false))
    }

    /// Prints the `--help` help to stdout, laid out for its terminal.
    pub fn print_long_help(&mut self) -> std::io::Result<()> {
        self.build();
        term::write_styled(self.get_help_color(), Stream::Stdout, &help::render_help(self, true, self.stdout_width(), false))
    }

    /// Writes the `-h` help, without styles, to `out`.
    pub fn write_help(&mut self, out: &mut impl Write) -> std::io::Result<()> {
        self.build();
        out.write_all(help::render_help(self, false, self.text_width(), true).to_plain().as_bytes())
    }

    /// Writes the `--help` help, without styles, to `out`.
    pub fn write_long_help(&mut self, out: &mut impl Write) -> std::io::Result<()> {
        self.build();
        out.write_all(help::render_help(self, true, self.text_width(), true).to_plain().as_bytes())
    }

    /// The width help is laid out to as text.
    fn text_width(&self) -> usize {
        term::wrap_width(self.get_term_width(), self.get_max_term_width(), None)
    }

    /// The width help is laid out to on stdout.
    fn stdout_width(&self) -> usize {
        term::wrap_width(self.get_term_width(), self.get_max_term_width(), Some(Stream::Stdout))
    }
}
