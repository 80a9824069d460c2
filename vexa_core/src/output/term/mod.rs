//! What the terminal allows: colour and width.

#[cfg(feature = "wrap_help")]
mod size;
#[cfg(not(feature = "wrap_help"))]
mod size {
    //! Without the `wrap_help` feature help is not laid out to a terminal's width.

    /// No terminal's width, ever.
    pub(super) fn terminal_width(_terminal: &super::Terminal) -> Option<usize> {
        None
    }
}

use std::cell::Cell;
use std::io::{IsTerminal, Write};

use crate::text::ColorChoice;
use crate::text::styled::StyledStr;

/// The output streams.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum Stream {
    Stdout,
    Stderr,
}

impl Stream {
    fn is_terminal(self) -> bool {
        match self {
            Stream::Stdout => std::io::stdout().is_terminal(),
            Stream::Stderr => std::io::stderr().is_terminal(),
        }
    }
}

/// A stream, and whether it is a terminal once that has been asked: the
/// system is asked at most once however often the answer is needed.
pub(crate) struct Terminal {
    pub(crate) stream: Stream,
    answer: Cell<Option<bool>>,
}

impl Terminal {
    pub(crate) fn new(stream: Stream) -> Self {
        Terminal { stream, answer: Cell::new(None) }
    }

    pub(crate) fn is_terminal(&self) -> bool {
        match self.answer.get() {
            Some(answer) => answer,
            None => {
                let answer = self.stream.is_terminal();
                self.answer.set(Some(answer));
                answer
            }
        }
    }
}

/// Whether text written to `stream` gets colour: as `choice` says, and for
/// `Auto` by the usual conventions: `CLICOLOR_FORCE` (set, not `0`) forces
/// it; `NO_COLOR` (non-empty), `CLICOLOR=0` and `TERM=dumb` turn it off;
/// otherwise a terminal gets it.
pub(crate) fn use_color(choice: ColorChoice, stream: Stream) -> bool {
    use_color_on(choice, &Terminal::new(stream))
}

/// [`use_color`] for a stream whose kind may have been asked already.
pub(crate) fn use_color_on(choice: ColorChoice, terminal: &Terminal) -> bool {
    if !cfg!(feature = "color") {
        return false;
    }
    match choice {
        ColorChoice::Always => true,
        ColorChoice::Never => false,
        // Off a terminal only a forced colour counts, which saves reading
        // the rest of the environment.
        ColorChoice::Auto if !terminal.is_terminal() => is_forced(&|name| std::env::var_os(name)),
        ColorChoice::Auto => color_from_env(|name| std::env::var_os(name)).unwrap_or(true),
    }
}

/// Writes `text` to `stream`, with its styles when `choice` and the
/// conventions give colour there, and flushes it.
pub(crate) fn write_styled(choice: ColorChoice, stream: Stream, text: &StyledStr) -> std::io::Result<()> {
    let body = if use_color(choice, stream) { text.ansi().to_string() } else { text.to_plain() };
    fn write_all(mut out: impl Write, text: &str) -> std::io::Result<()> {
        out.write_all(text.as_bytes())?;
        out.flush()
    }
    match stream {
        Stream::Stdout => write_all(std::io::stdout().lock(), &body),
        Stream::Stderr => write_all(std::io::stderr().lock(), &body),
    }
}

/// Whether `CLICOLOR_FORCE` (set, not `0`) forces colour.
fn is_forced(var: &impl Fn(&str) -> Option<std::ffi::OsString>) -> bool {
    var("CLICOLOR_FORCE").is_some_and(|v| !v.is_empty() && v != "0")
}

/// The environment's verdict on colour, if it gives one.
fn color_from_env(var: impl Fn(&str) -> Option<std::ffi::OsString>) -> Option<bool> {
    if is_forced(&var) {
        return Some(true);
    }
    let set = |name: &str| var(name).filter(|v| !v.is_empty());
    if set("NO_COLOR").is_some() || set("CLICOLOR").is_some_and(|v| v == "0") || set("TERM").is_some_and(|v| v == "dumb") {
        return Some(false);
    }
    None
}

/// Width used when nothing else says how wide the output may be.
pub(crate) const DEFAULT_WIDTH: usize = 100;

/// The widest a terminal's width (or `COLUMNS`) is taken as, unless the command
/// sets `max_term_width`: on a wide terminal, help reads like help on a normal one.
pub(crate) const DEFAULT_MAX_WIDTH: usize = 100;

/// The width to wrap at: the command's `term_width` (0 meaning no limit),
/// else the width of the terminal that `stream` writes to, else `COLUMNS`
/// (these two with the `wrap_help` feature), else [`DEFAULT_WIDTH`]; never
/// more than `max_width` (0 meaning no limit), which is [`DEFAULT_MAX_WIDTH`]
/// unless given or `term_width` is set.
/// Text for a pipe, a file or a string does not take the width of some
/// terminal it is not shown on.
pub(crate) fn wrap_width(term_width: Option<usize>, max_width: Option<usize>, stream: Option<Stream>) -> usize {
    let width = term_width
        .or_else(|| stream.and_then(|stream| size::terminal_width(&Terminal::new(stream))))
        .or_else(columns_from_env)
        .unwrap_or(DEFAULT_WIDTH);
    limited(width, max_or_default(term_width, max_width))
}

/// The limit on the width: the one given, else the default one when the width is
/// the terminal's or the environment's rather than the command's own `term_width`.
fn max_or_default(term_width: Option<usize>, max_width: Option<usize>) -> Option<usize> {
    max_width.or(term_width.is_none().then_some(DEFAULT_MAX_WIDTH))
}

/// The widths to wrap at as [`wrap_width`] gives them for text, and for
/// the stream of `terminal`: the environment and the terminal are asked once for both.
pub(crate) fn wrap_widths(term_width: Option<usize>, max_width: Option<usize>, terminal: &Terminal) -> (usize, usize) {
    let terminal = if term_width.is_none() { size::terminal_width(terminal) } else { None };
    let text = term_width.or_else(columns_from_env).unwrap_or(DEFAULT_WIDTH);
    let max_width = max_or_default(term_width, max_width);
    (limited(text, max_width), limited(terminal.unwrap_or(text), max_width))
}

/// `width` (0 meaning no limit) within `max_width`, when one is given.
fn limited(width: usize, max_width: Option<usize>) -> usize {
    let width = if width == 0 { usize::MAX } else { width };
    match max_width {
        Some(max) if max > 0 => width.min(max),
        _ => width,
    }
}

fn columns_from_env() -> Option<usize> {
    if !cfg!(feature = "wrap_help") {
        return None;
    }
    std::env::var("COLUMNS").ok()?.trim().parse().ok().filter(|&w| w > 0)
}

#[cfg(test)]
mod tests {
    use super::color_from_env;
    use std::ffi::OsString;

    /// An environment, and the verdict on colour it gives.
    type Case = (&'static [(&'static str, &'static str)], Option<bool>);

    #[test]
    fn colour_conventions() {
        let cases: &[Case] = &[
            (&[], None),
            (&[("NO_COLOR", "1")], Some(false)),
            (&[("NO_COLOR", "")], None),
            (&[("CLICOLOR", "0")], Some(false)),
            (&[("CLICOLOR", "1")], None),
            (&[("TERM", "dumb")], Some(false)),
            (&[("TERM", "xterm-256color")], None),
            (&[("CLICOLOR_FORCE", "1")], Some(true)),
            (&[("CLICOLOR_FORCE", "0")], None),
            (&[("CLICOLOR_FORCE", "1"), ("NO_COLOR", "1")], Some(true)),
            (&[("CLICOLOR_FORCE", "1"), ("TERM", "dumb")], Some(true)),
        ];
        for (env, verdict) in cases {
            let var = |name: &str| env.iter().find(|(k, _)| *k == name).map(|(_, v)| OsString::from(v));
            assert_eq!(color_from_env(var), *verdict, "{env:?}");
        }
    }
}
