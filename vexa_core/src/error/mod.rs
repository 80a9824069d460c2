//! `Error`: a usage error, or a request to show help or the version.
//!
//! An error is a [kind](ErrorKind) with [context](ContextKind): the facts
//! its message is written from. The library's own errors are built that way,
//! so an application can build one that reads exactly like them:
//!
//! ```
//! use vexa::error::{ContextKind, ContextValue, ErrorKind};
//! use vexa::{Arg, Command, Error};
//!
//! let cmd = Command::new("app").arg(Arg::new("mode").long("mode"));
//! let mut err = Error::new(ErrorKind::InvalidValue).with_cmd(&cmd);
//! err.insert(ContextKind::InvalidArg, ContextValue::String("--mode <MODE>".into()));
//! err.insert(ContextKind::InvalidValue, ContextValue::String("fats".into()));
//! err.insert(ContextKind::ValidValue, ContextValue::Strings(vec!["fast".into(), "slow".into()]));
//! err.insert(ContextKind::SuggestedValue, ContextValue::String("fast".into()));
//! assert_eq!(
//!     err.to_string(),
//!     "error: invalid value 'fats' for '--mode <MODE>'\n  [possible values: fast, slow]\n\n  \
//!      tip: a similar value exists: 'fast'\n\nUsage: app [OPTIONS]\n\nFor more information, try '--help'.\n"
//! );
//! ```

mod context;
mod kind;
pub(crate) mod messages;
#[cfg(feature = "error-context")]
mod wording;
#[cfg(not(feature = "error-context"))]
#[path = "plain.rs"]
mod wording;
mod report;

use std::borrow::Cow;
use std::fmt;
use std::io::Write;

pub use context::{ContextKind, ContextValue};
pub use kind::ErrorKind;
pub(crate) use report::Report;

use crate::builder::{ColorChoice, Command, Styles};
use crate::text::styled::StyledStr;
use crate::output::term::{self, Stream};

/// A `Result` whose error is a vexa [`Error`].
pub type Result<T, E = Error> = std::result::Result<T, E>;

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
pub struct Error(std::mem::ManuallyDrop<Box<Inner>>);

/// One drop for every place that drops an error (see `outlined`).
impl Drop for Error {
    #[inline(never)]
    #[allow(unsafe_code)]
    fn drop(&mut self) {
        // SAFETY: the box is dropped once, here, and never used again.
        unsafe { std::mem::ManuallyDrop::drop(&mut self.0) }
    }
}

struct Inner {
    kind: ErrorKind,
    /// The message given by the application (`Error::raw`), or the complete
    /// output of a help or version request.
    message: Option<Message>,
    context: Vec<(ContextKind, ContextValue)>,
    /// What the command the error belongs to adds: styles and the help hint.
    frame: Option<Frame>,
    color: Option<ColorChoice>,
    source: Option<Box<dyn std::error::Error + Send + Sync>>,
}

enum Message {
    /// The body of the message; usage and hint are added around it.
    Raw(String),
    /// Complete output.
    Formatted(StyledStr),
    /// The help of a command, laid out to the usual width as text, and to
    /// the width of the terminal it is printed on when that differs.
    Help { text: StyledStr, on_terminal: Option<StyledStr> },
}

/// What an error takes from its command.
#[derive(Clone)]
struct Frame {
    styles: Styles,
    help_hint: Option<String>,
}

impl Error {
    /// An error of `kind` whose message is written from the context given
    /// with [`Error::insert`]; without context, the kind's own description.
    /// [`Error::with_cmd`] adds the usage and help hint of a command.
    pub fn new(kind: ErrorKind) -> Self {
        let inner = Inner { kind, message: None, context: Vec::new(), frame: None, color: None, source: None };
        Error(std::mem::ManuallyDrop::new(Box::new(inner)))
    }

    /// An error of `kind` with `message`; [`Error::format`] or
    /// [`Error::with_cmd`] adds the usage of a command to it.
    pub fn raw(kind: ErrorKind, message: impl fmt::Display) -> Self {
        Error::raw_text(kind, message.to_string())
    }

    /// `raw` past the conversion of the message, made once for every type of message.
    fn raw_text(kind: ErrorKind, message: String) -> Self {
        let mut err = Error::new(kind);
        err.0.message = Some(Message::Raw(message));
        err
    }

    /// Complete output, such as help or version text.
    pub(crate) fn formatted(kind: ErrorKind, text: StyledStr) -> Self {
        let mut err = Error::new(kind);
        err.0.message = Some(Message::Formatted(text));
        err
    }

    /// The help of `cmd` (long or short) shown for `kind`, in `cmd`'s colours.
    /// It is laid out now, for the stream it goes to and as text: the error
    /// does not keep the command. When that stream gets no colour, the help
    /// is laid out without styles, which saves writing escapes only to take
    /// them out again.
    pub(crate) fn help(kind: ErrorKind, cmd: &Command, long: bool) -> Self {
        let stream = if kind.is_display() { Stream::Stdout } else { Stream::Stderr };
        let (width, terminal_width) = term::wrap_widths(cmd.get_term_width(), cmd.get_max_term_width(), stream);
        let color = cmd.get_help_color();
        let plain = !term::use_color(color, stream);
        let render = |width| crate::output::help::render_help(cmd, long, width, plain);
        let text = render(width);
        let on_terminal = (terminal_width != width).then(|| render(terminal_width));
        let mut err = Error::new(kind);
        err.0.message = Some(Message::Help { text, on_terminal });
        err.0.color = Some(color);
        err
    }

    /// Attaches the underlying cause.
    #[must_use]
    pub fn with_source(mut self, source: impl Into<Box<dyn std::error::Error + Send + Sync>>) -> Self {
        self.0.source = Some(source.into());
        self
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
        if !cmd.built && !self.belongs_to_a_command() {
            let mut built = cmd.clone();
            built.build_self();
            return self.with_built_cmd(&built);
        }
        self.with_built_cmd(cmd)
    }

    /// Whether the error needs nothing of a command: it has its frame, or is complete output.
    fn belongs_to_a_command(&self) -> bool {
        self.0.frame.is_some() || matches!(self.0.message, Some(Message::Formatted(_) | Message::Help { .. }))
    }

    /// [`Error::with_cmd`] for a command that is built, as the parser's are,
    /// without the copy; a command not built gives only its colour setting.
    /// Apart from the public `with_cmd`, nothing in the library copies a command,
    /// so a program that does not call it carries no `Command::clone`.
    pub(crate) fn with_built_cmd(mut self, cmd: &Command) -> Self {
        if self.belongs_to_a_command() {
            return self;
        }
        if !cmd.built {
            return self.with_color_of(cmd);
        }
        self.0.frame = Some(Frame { styles: *cmd.get_styles(), help_hint: cmd.help_hint() });
        self.0.color = self.0.color.or(Some(cmd.get_color()));
        if self.get(ContextKind::Usage).is_none() {
            self.insert(ContextKind::Usage, ContextValue::StyledStr(crate::output::usage::render_usage(cmd)));
        }
        self
    }

    /// Takes the colour setting of `cmd` unless the error has one.
    pub(crate) fn with_color_of(mut self, cmd: &Command) -> Self {
        self.0.color = self.0.color.or(Some(cmd.get_color()));
        self
    }

    /// Adds or replaces a piece of context; returns the value it replaced.
    pub fn insert(&mut self, kind: ContextKind, value: ContextValue) -> Option<ContextValue> {
        match self.0.context.iter_mut().find(|(known, _)| *known == kind) {
            Some((_, existing)) => Some(std::mem::replace(existing, value)),
            None => {
                self.0.context.push((kind, value));
                None
            }
        }
    }

    /// As [`Error::insert`], by value, for chaining.
    #[must_use]
    pub(crate) fn with(mut self, kind: ContextKind, value: impl Into<ContextValue>) -> Self {
        self.insert(kind, value.into());
        self
    }

    /// The value of a piece of context.
    pub fn get(&self, kind: ContextKind) -> Option<&ContextValue> {
        self.0.context.iter().find(|(known, _)| *known == kind).map(|(_, value)| value)
    }

    /// Every piece of context, in the order it was added.
    pub fn context(&self) -> impl Iterator<Item = (ContextKind, &ContextValue)> {
        self.0.context.iter().map(|(kind, value)| (*kind, value))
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

    /// The full text, with styles (a help laid out for a stream that gets
    /// no colour has none).
    pub fn render(&self) -> StyledStr {
        self.text(false).into_owned()
    }

    /// The text as shown on a terminal, or as text.
    fn text(&self, on_terminal: bool) -> Cow<'_, StyledStr> {
        match &self.0.message {
            Some(Message::Formatted(text)) => Cow::Borrowed(text),
            Some(Message::Help { text, on_terminal: shown }) => {
                Cow::Borrowed(shown.as_ref().filter(|_| on_terminal).unwrap_or(text))
            }
            raw => {
                let styles = self.0.frame.as_ref().map_or(Styles::styled(), |frame| frame.styles);
                let mut report = Report::new(styles);
                match raw {
                    Some(Message::Raw(text)) => {
                        report.text(text);
                    }
                    _ => wording::body(&mut report, self),
                }
                wording::tips(&mut report, self);
                if let Some(ContextValue::StyledStr(usage)) = self.get(ContextKind::Usage) {
                    report.usage(usage.clone());
                }
                if let Some(hint) = self.0.frame.as_ref().and_then(|frame| frame.help_hint.clone()) {
                    report.help_hint(hint);
                }
                Cow::Owned(report.render())
            }
        }
    }

    /// Writes the text to stdout or stderr, in colour as the command's
    /// [`ColorChoice`] says (by default [`ColorChoice::Auto`]: on a terminal,
    /// unless the environment says otherwise).
    pub fn print(&self) -> std::io::Result<()> {
        let stream = if self.use_stderr() { Stream::Stderr } else { Stream::Stdout };
        term::write_styled(self.0.color.unwrap_or_default(), stream, &self.text(true))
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


impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        // One write of the whole text, which a `String` takes in one allocation.
        let text = self.text(false);
        match text.as_plain() {
            Some(plain) => f.write_str(plain),
            None => f.write_str(&text.to_plain()),
        }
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
