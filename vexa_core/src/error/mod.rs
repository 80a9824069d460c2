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
#[cfg(feature = "error-context")]
mod wording;
#[cfg(not(feature = "error-context"))]
#[path = "plain.rs"]
mod wording;
mod report;

use std::borrow::Cow;
use std::fmt;

pub use context::{ContextKind, ContextValue};
pub use kind::ErrorKind;
pub(crate) use report::Report;

use crate::text::styled::StyledStr;
use crate::text::{ColorChoice, Styles};

/// A `Result` whose error is a vexa [`Error`].
pub type Result<T, E = Error> = std::result::Result<T, E>;

/// Exit code for usage errors.
const USAGE_CODE: i32 = 2;
/// Exit code for help and version output.
pub(crate) const SUCCESS_CODE: i32 = 0;

/// The result of a failed parse: what went wrong and the text to show.
///
/// Help and version requests are errors too (of kind
/// [`ErrorKind::DisplayHelp`] and [`ErrorKind::DisplayVersion`]); their
/// text goes to stdout and they exit with 0.
// `impl Error` blocks: here (the data, the context, the text), and in
// `command_error/mod.rs` (what needs a command or the terminal: `with_cmd`,
// `format`, help as an error, `print`, `exit`).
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

    /// The help of a command laid out (see `Error::help`), with the colour
    /// setting it was laid out for.
    pub(crate) fn laid_out_help(kind: ErrorKind, text: StyledStr, on_terminal: Option<StyledStr>, color: ColorChoice) -> Self {
        let mut err = Error::new(kind);
        err.0.message = Some(Message::Help { text, on_terminal });
        err.0.color = Some(color);
        err
    }

    /// Whether the error is complete without a command: it has one already,
    /// or its message is complete output.
    pub(crate) fn has_frame(&self) -> bool {
        self.0.frame.is_some() || matches!(self.0.message, Some(Message::Formatted(_) | Message::Help { .. }))
    }

    /// Takes a command's styles and help hint.
    pub(crate) fn set_frame(&mut self, styles: Styles, help_hint: Option<String>) {
        self.0.frame = Some(Frame { styles, help_hint });
    }

    /// Takes `color` unless the error has a colour setting.
    #[must_use]
    pub(crate) fn or_color(mut self, color: ColorChoice) -> Self {
        self.0.color = self.0.color.or(Some(color));
        self
    }

    /// The colour setting the text is printed with.
    pub(crate) fn color(&self) -> ColorChoice {
        self.0.color.unwrap_or_default()
    }

    /// Attaches the underlying cause.
    #[must_use]
    pub fn with_source(mut self, source: impl Into<Box<dyn std::error::Error + Send + Sync>>) -> Self {
        self.0.source = Some(source.into());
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
    pub(crate) fn text(&self, on_terminal: bool) -> Cow<'_, StyledStr> {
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
