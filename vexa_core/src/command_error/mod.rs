//! An error and its command: completing an `Error` with a command's usage,
//! styles and help hint, a command's help as an error, printing an error, and
//! the library's own errors (`messages`).

pub(crate) mod messages;

use std::fmt;
use std::io::Write;

use crate::model::Command;
use crate::error::{ContextKind, ContextValue, Error, ErrorKind, SUCCESS_CODE};
use crate::output::term::{self, Stream};

/// Exit code when help or version could not be written.
const WRITE_FAILURE_CODE: i32 = 1;

impl Error {
    /// The help of `cmd` (long or short) shown for `kind`, in `cmd`'s colours.
    /// It is laid out now, for the stream it goes to and as text: the error
    /// does not keep the command. When that stream gets no colour, the help
    /// is laid out without styles, which saves writing escapes only to take
    /// them out again.
    pub(crate) fn help(kind: ErrorKind, cmd: &Command, long: bool) -> Self {
        let stream = if kind.is_display() { Stream::Stdout } else { Stream::Stderr };
        // Width and colour both ask whether the stream is a terminal; the system is asked once.
        let terminal = term::Terminal::new(stream);
        let (width, terminal_width) = term::wrap_widths(cmd.get_term_width(), cmd.get_max_term_width(), &terminal);
        let color = cmd.get_help_color();
        let plain = !term::use_color_on(color, &terminal);
        let render = |width| crate::output::help::render_help(cmd, long, width, plain);
        let text = render(width);
        let on_terminal = (terminal_width != width).then(|| render(terminal_width));
        Error::laid_out_help(kind, text, on_terminal, color)
    }

    /// Builds `cmd` and completes the error with its usage, styles and help
    /// hint, as [`Error::with_cmd`] does.
    #[must_use]
    pub fn format(self, cmd: &mut Command) -> Self {
        cmd.build();
        self.with_built_cmd(cmd)
    }

    /// Completes the error with the usage, styles, colour setting and help
    /// hint of `cmd` (a command not built yet is built on a copy). An error
    /// that already belongs to a command, like every error the parser
    /// makes, is returned unchanged.
    #[must_use]
    pub fn with_cmd(self, cmd: &Command) -> Self {
        if !cmd.built && !self.has_frame() {
            let mut built = cmd.clone();
            built.build_self();
            return self.with_built_cmd(&built);
        }
        self.with_built_cmd(cmd)
    }

    /// [`Error::with_cmd`] for a command that is built, as the parser's are,
    /// without the copy; a command not built gives only its colour setting.
    /// Apart from the public `with_cmd`, nothing in the library copies a command,
    /// so a program that does not call it carries no `Command::clone`.
    pub(crate) fn with_built_cmd(mut self, cmd: &Command) -> Self {
        if self.has_frame() {
            return self;
        }
        if !cmd.built {
            return self.with_color_of(cmd);
        }
        self.set_frame(*cmd.get_styles(), cmd.help_hint());
        let mut err = self.or_color(cmd.get_color());
        if err.get(ContextKind::Usage).is_none() {
            err.insert(ContextKind::Usage, ContextValue::StyledStr(crate::output::usage::render_usage(cmd)));
        }
        err
    }

    /// Takes the colour setting of `cmd` unless the error has one.
    pub(crate) fn with_color_of(self, cmd: &Command) -> Self {
        self.or_color(cmd.get_color())
    }

    /// Writes the text to stdout or stderr, in colour as the command's
    /// [`ColorChoice`](crate::ColorChoice) says (by default
    /// [`ColorChoice::Auto`](crate::ColorChoice::Auto): on a terminal, unless
    /// the environment says otherwise).
    pub fn print(&self) -> std::io::Result<()> {
        let stream = if self.use_stderr() { Stream::Stderr } else { Stream::Stdout };
        term::write_styled(self.color(), stream, &self.text(true))
    }

    /// Prints the error and exits the process with [`Error::exit_code`].
    ///
    /// When the text cannot be written, the failure is reported on stderr and
    /// the exit code is not 0; a closed pipe (the reader has gone, as in
    /// `app --help | head -1`) ends quietly.
    pub fn exit(&self) -> ! {
        let code = self.exit_code();
        match self.print() {
            Err(err) if err.kind() != std::io::ErrorKind::BrokenPipe => {
                if !self.use_stderr() {
                    let _ = writeln!(std::io::stderr(), "error: cannot write to standard output: {err}");
                }
                std::process::exit(if code == SUCCESS_CODE { WRITE_FAILURE_CODE } else { code })
            }
            _ => std::process::exit(code),
        }
    }
}

impl Command {
    /// An error of `kind` with `message`, formatted with this command's usage.
    pub fn error(&mut self, kind: ErrorKind, message: impl fmt::Display) -> Error {
        Error::raw(kind, message).format(self)
    }
}
