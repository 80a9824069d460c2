//! Man pages (roff, for `man`) generated from a [`Command`].
//!
//! ```
//! use vexa::{Arg, Command};
//!
//! let mut cmd = Command::new("prog").version("1.2").about("Does things").arg(Arg::new("file").help("The input"));
//! let page = vexa::man::render(&mut cmd);
//! assert!(page.starts_with(".TH \"PROG\" \"1\""));
//! assert!(page.contains(".SH SYNOPSIS\n\\fBprog\\fR [file]\n"));
//! ```
//!
//! One page of a program describes its subcommands too; [`pages`] gives a
//! page for each command instead, which refer to each other, and
//! [`generate_to`] writes them into a directory. [`Man`] sets what the
//! title line says and writes a page whole or section by section.

mod date;
mod page;
mod roff;

use std::io::{self, Write};
use std::path::Path;

use crate::model::Command;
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
    page::render(cmd, cmd, false, &page::Heading::of(cmd, cmd))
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
        .map(|sub| Page { name: page_name(sub), text: page::render(sub, root, true, &page::Heading::of(sub, root)) })
        .collect()
}

/// Writes the [`pages`] of `cmd` into the directory `out_dir`, each under
/// its [`Page::file_name`]: what a build script calls.
///
/// ```
/// use vexa::Command;
///
/// let dir = std::env::temp_dir().join(format!("vexa-man-{}", std::process::id()));
/// std::fs::create_dir_all(&dir).unwrap();
/// vexa::man::generate_to(Command::new("prog").subcommand(Command::new("run")), &dir).unwrap();
/// assert!(dir.join("prog.1").exists() && dir.join("prog-run.1").exists());
/// # std::fs::remove_dir_all(&dir).unwrap();
/// ```
pub fn generate_to(mut cmd: Command, out_dir: impl AsRef<Path>) -> io::Result<()> {
    for page in pages(&mut cmd) {
        std::fs::write(out_dir.as_ref().join(page.file_name()), page.text())?;
    }
    Ok(())
}

/// The man page of a command, with the title line's fields set as the
/// application wants them, written whole or one section at a time.
///
/// ```
/// use vexa::{Arg, Command};
/// use vexa::man::Man;
///
/// let cmd = Command::new("prog").version("1.2").about("Does things").arg(Arg::new("file"));
/// let man = Man::new(cmd).section("8").date("2026-12-31").manual("System Manager's Manual");
///
/// let mut page = Vec::new();
/// man.render(&mut page).unwrap();
/// let page = String::from_utf8(page).unwrap();
/// assert!(page.starts_with(".TH \"PROG\" \"8\" \"2026-12-31\" \"prog 1.2\" \"System Manager's Manual\"\n"));
///
/// // A page of its own design: the title, NAME and OPTIONS only.
/// let mut short = Vec::new();
/// man.render_title(&mut short).unwrap();
/// man.render_name_section(&mut short).unwrap();
/// man.render_options_section(&mut short).unwrap();
/// assert!(String::from_utf8(short).unwrap().contains(".SH NAME\nprog \\- Does things\n"));
/// ```
#[derive(Clone, Debug)]
pub struct Man {
    cmd: Command,
    heading: page::Heading,
}

impl Man {
    /// The page of `cmd`, describing its subcommands in subsections. The
    /// command is built first, as when it parses. Its title is the
    /// command's name in capitals, its section 1 (user commands), its date
    /// today's, or that of `SOURCE_DATE_EPOCH` when it is set, its source
    /// the name and version.
    pub fn new(mut cmd: Command) -> Man {
        cmd.build();
        let heading = page::Heading::of(&cmd, &cmd);
        Man { cmd, heading }
    }

    /// The page's title (`.TH`'s first field).
    #[must_use]
    pub fn title(mut self, title: impl Into<String>) -> Self {
        self.heading.title = title.into();
        self
    }

    /// The section of the manual, as in `1` or `8`.
    #[must_use]
    pub fn section(mut self, section: impl Into<String>) -> Self {
        self.heading.section = section.into();
        self
    }

    /// The date of the page.
    #[must_use]
    pub fn date(mut self, date: impl Into<String>) -> Self {
        self.heading.date = date.into();
        self
    }

    /// Where the program comes from, as in `prog 1.2`.
    #[must_use]
    pub fn source(mut self, source: impl Into<String>) -> Self {
        self.heading.source = source.into();
        self
    }

    /// The manual the page belongs to, as in `General Commands Manual`.
    #[must_use]
    pub fn manual(mut self, manual: impl Into<String>) -> Self {
        self.heading.manual = manual.into();
        self
    }

    /// The file to install the page as, as in `prog.1`.
    pub fn file_name(&self) -> String {
        format!("{}.{}", page_name(&self.cmd), self.heading.section)
    }

    /// Writes the whole page: each section below, in this order.
    pub fn render(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| out.push_str(&page::render(&self.cmd, &self.cmd, false, &self.heading)))
    }

    /// The `.TH` line, which every page starts with.
    pub fn render_title(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::title(out, &self.heading))
    }

    /// NAME: the page's name and the command's short description.
    pub fn render_name_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::name_section(out, &self.cmd))
    }

    /// SYNOPSIS: the usage lines.
    pub fn render_synopsis_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::synopsis_section(out, &self.cmd))
    }

    /// DESCRIPTION: the text before the help and the long description
    /// (nothing without either).
    pub fn render_description_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::description_section(out, &self.cmd))
    }

    /// The argument sections of `--help` (ARGUMENTS, OPTIONS and the
    /// custom headings), each argument with its help and facts.
    pub fn render_options_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::options_section(out, &self.cmd))
    }

    /// SUBCOMMANDS: a subsection for each visible subcommand.
    pub fn render_subcommands_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::subcommands_section(out, &self.cmd, false))
    }

    /// EXTRA: the text shown after the help (nothing without any).
    pub fn render_extra_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::extra_section(out, &self.cmd))
    }

    /// VERSION (nothing without a version).
    pub fn render_version_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::version_section(out, &self.cmd, &self.cmd))
    }

    /// AUTHORS (nothing without an author).
    pub fn render_authors_section(&self, out: &mut dyn Write) -> io::Result<()> {
        self.write(out, |out| page::authors_section(out, &self.cmd, &self.cmd))
    }

    fn write(&self, out: &mut dyn Write, section: impl FnOnce(&mut String)) -> io::Result<()> {
        let mut text = String::new();
        section(&mut text);
        out.write_all(text.as_bytes())
    }
}

/// `prog-sub`: the names from the program down to `cmd`, joined by `-`;
/// anything but letters, digits, `-`, `_`, `+` and inner dots becomes `_`,
/// so that the name is one plain file name.
fn page_name(cmd: &Command) -> String {
    let joined = reference::path(cmd).replace(' ', "-");
    let plain = |(at, c): (usize, char)| c.is_alphanumeric() || "-_+".contains(c) || (c == '.' && at > 0);
    joined.char_indices().map(|(at, c)| if plain((at, c)) { c } else { '_' }).collect()
}
