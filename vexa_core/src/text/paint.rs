//! Styles written straight into the text being laid out, without a
//! `StyledStr` per piece.

use crate::text::styling::{Style, RESET};
use super::Styles;

/// The styles of text laid out without escapes: for a string, or a stream
/// that gets no colour.
pub(crate) static PLAIN: Styles = Styles::plain();

/// Appends `text` in `style`, as `StyledStr::push_styled` does.
pub(crate) fn push_styled(out: &mut String, style: &Style, text: &str) {
    styled_with(out, style, |out| out.push_str(text));
}

/// Appends what `write` appends, in `style`; nothing is styled when it
/// appends nothing.
pub(crate) fn styled_with(out: &mut String, style: &Style, write: impl FnOnce(&mut String)) {
    if !style.is_shown() {
        write(out);
        return;
    }
    let start = out.len();
    style.write_escape(out);
    let text_start = out.len();
    write(out);
    if out.len() == text_start {
        out.truncate(start);
    } else {
        out.push_str(RESET);
    }
}
