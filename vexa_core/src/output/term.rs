//! What the terminal allows: colour and width.

use std::io::IsTerminal;

use crate::builder::ColorChoice;

/// The output streams.
#[derive(Clone, Copy, Debug, PartialEq, Eq)]
pub(crate) enum Stream {
    Stdout,
    Stderr,
}

/// Whether to write in colour: as `choice` says, and for `Auto` only on a
/// terminal and never when `NO_COLOR` is set to a non-empty value.
pub(crate) fn use_color(choice: ColorChoice, stream: Stream) -> bool {
    match choice {
        ColorChoice::Always => return true,
        ColorChoice::Never => return false,
        ColorChoice::Auto => {}
    }
    if std::env::var_os("NO_COLOR").is_some_and(|v| !v.is_empty()) {
        return false;
    }
    match stream {
        Stream::Stdout => std::io::stdout().is_terminal(),
        Stream::Stderr => std::io::stderr().is_terminal(),
    }
}

/// Width used when nothing else says how wide the output may be.
pub(crate) const DEFAULT_WIDTH: usize = 100;

/// The width to wrap at: the command's `term_width` (0 meaning no limit),
/// else `COLUMNS`, else [`DEFAULT_WIDTH`]; never more than `max_width` when
/// one is given.
pub(crate) fn wrap_width(term_width: Option<usize>, max_width: Option<usize>) -> usize {
    let width = match term_width.or_else(columns_from_env).unwrap_or(DEFAULT_WIDTH) {
        0 => usize::MAX,
        width => width,
    };
    match max_width {
        Some(max) if max > 0 => width.min(max),
        _ => width,
    }
}

fn columns_from_env() -> Option<usize> {
    std::env::var("COLUMNS").ok()?.trim().parse().ok().filter(|&w| w > 0)
}
