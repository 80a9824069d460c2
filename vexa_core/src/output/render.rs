//! The rendering methods of `Command`: help, usage and version as text, or printed.

use std::io::Write;

use crate::text::styled::StyledStr;
use super::term::{self, Stream};
use super::{help, usage};
use crate::model::Command;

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

    /// The `-V` version line.
    pub fn render_version(&self) -> String {
        self.version_line(false, false)
    }

    /// The `--version` version text.
    pub fn render_long_version(&self) -> String {
        self.version_line(true, false)
    }

    /// The version line, naming a subcommand being parsed (`nested`) by its
    /// path from the program, as in `prog-sub 1.0`.
    pub(crate) fn version_line(&self, long: bool, nested: bool) -> String {
        let version = if long { self.ext().long_version.as_ref().or(self.version.as_ref()) } else { self.version.as_ref() };
        let path = nested.then(|| self.get_usage_name().replace(' ', "-"));
        let name = self.display_name.as_deref().or(path.as_deref()).unwrap_or(&self.name);
        match version {
            Some(version) => format!("{name} {version}\n"),
            None => format!("{name}\n"),
        }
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
