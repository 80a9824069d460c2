//! `Error`: a usage error, or a request to show help or the version.

mod kind;
pub(crate) mod messages;
mod report;

use std::fmt;
use std::io::Write;

pub use kind::ErrorKind;
pub(crate) use report::Report;

use crate::builder::Command;
use crate::output::styled::StyledStr;
use crate::output::term::{self, Stream};

/// Exit code for usage errors.
const USAGE_CODE: i32 = 2;
/// Exit code for help and version output.
const SUCCESS_CODE: i32 = 0;
/// Exit code when help or version could not be written.
const WRITE_FAILURE_CODE: i32 = 1;

/// The result of a failed parse: what went wrong and the text to show.
///
/// Help and version requests are errors too (of kind
/// [`ErrorKind::DisplayHelp`] and [`ErrorKind::DisplayVersion`]); their
/// text goes to stdout and they exit with 0.
pub struct Error(Box<Inner>);

struct Inner {
    kind: ErrorKind,
    message: Message,
    source: Option<Box<dyn std::error::Error + Send + Sync>>,
}

enum Message {
    /// Text from outside the parser, not yet given usage and hints.
    Raw(String),
    /// Complete output.
    Formatted(StyledStr),
    /// The help of a command, laid out when it is shown: to the width of the
    /// terminal it is printed on, or to the usual width as text.
    Help { cmd: Box<Command>, long: bool },
}

impl Error {
    /// An error of `kind` with a message; [`Error::format`] adds the usage
    /// of a command to it.
    pub fn raw(kind: ErrorKind, message: impl fmt::Display) -> Self {
        Error::from_message(kind, Message::Raw(message.to_string()))
    }

    /// An error of `kind` with the kind's own description as its message.
    pub fn new(kind: ErrorKind) -> Self {
        Error::raw(kind, kind)
    }

    pub(crate) fn formatted(kind: ErrorKind, text: StyledStr) -> Self {
        Error::from_message(kind, Message::Formatted(text))
    }

    /// The help of `cmd` (long or short) shown for `kind`.
    pub(crate) fn help(kind: ErrorKind, cmd: &Command, long: bool) -> Self {
        Error::from_message(kind, Message::Help { cmd: Box::new(cmd.clone()), long })
    }

    fn from_message(kind: ErrorKind, message: Message) -> Self {
        Error(Box::new(Inner { kind, message, source: None }))
    }

    /// Attaches the underlying cause.
    #[must_use]
    pub fn with_source(mut self, source: impl Into<Box<dyn std::error::Error + Send + Sync>>) -> Self {
        self.0.source = Some(source.into());
        self
    }

    /// Completes a raw error with the usage of `cmd` and a hint; an error the
    /// parser made is returned unchanged.
    #[must_use]
    pub fn format(self, cmd: &mut Command) -> Self {
        cmd.build();
        self.with_cmd(cmd)
    }

    pub(crate) fn with_cmd(mut self, cmd: &Command) -> Self {
        if let Message::Raw(text) = &self.0.message {
            let mut report = Report::new(cmd);
            report.text(text);
            self.0.message = Message::Formatted(report.render());
        }
        self
    }

    /// What went wrong.
    pub fn kind(&self) -> ErrorKind {
        self.0.kind
    }

    /// The process exit code for this error: 0 for help and version, else 2.
    pub fn exit_code(&self) -> i32 {
        if self.use_stderr() {
            USAGE_CODE
        } else {
            SUCCESS_CODE
        }
    }

    /// Whether the text belongs on stderr (errors) rather than stdout
    /// (help and version).
    pub fn use_stderr(&self) -> bool {
        !self.kind().is_display()
    }

    /// The full text, with styles.
    pub fn render(&self) -> StyledStr {
        self.render_for(None)
    }

    /// The text as shown on `stream`, or as plain text without one.
    fn render_for(&self, stream: Option<Stream>) -> StyledStr {
        match &self.0.message {
            Message::Formatted(text) => text.clone(),
            Message::Help { cmd, long } => crate::output::help::render_help(cmd, *long, stream),
            Message::Raw(text) => {
                let mut report = Report::headless();
                report.text(text);
                report.render()
            }
        }
    }

    /// Writes the text to stdout or stderr, in colour on a terminal unless
    /// `NO_COLOR` is set.
    pub fn print(&self) -> std::io::Result<()> {
        let stream = if self.use_stderr() { Stream::Stderr } else { Stream::Stdout };
        let text = self.render_for(Some(stream));
        let body = if term::use_color(stream) { text.ansi().to_string() } else { text.to_plain() };
        match stream {
            Stream::Stdout => write_all(std::io::stdout().lock(), &body),
            Stream::Stderr => write_all(std::io::stderr().lock(), &body),
        }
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

fn write_all(mut out: impl Write, text: &str) -> std::io::Result<()> {
    out.write_all(text.as_bytes())?;
    out.flush()
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{}", self.render())
    }
}

impl fmt::Debug for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Error")
            .field("kind", &self.kind())
            .field("message", &self.render().to_plain())
            .finish()
    }
}

impl std::error::Error for Error {
    fn source(&self) -> Option<&(dyn std::error::Error + 'static)> {
        self.0.source.as_deref().map(|e| e as &(dyn std::error::Error + 'static))
    }
}

impl From<std::io::Error> for Error {
    fn from(err: std::io::Error) -> Self {
        Error::raw(ErrorKind::Io, &err).with_source(err)
    }
}

impl From<fmt::Error> for Error {
    fn from(err: fmt::Error) -> Self {
        Error::raw(ErrorKind::Format, err).with_source(err)
    }
}

impl Command {
    /// An error of `kind` with `message`, formatted with this command's usage.
    pub fn error(&mut self, kind: ErrorKind, message: impl fmt::Display) -> Error {
        Error::raw(kind, message).format(self)
    }
}
