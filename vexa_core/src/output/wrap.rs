//! Wrapping styled text to a width, with a hanging indent.

use super::styled::display_width;

/// Appends `text` (which may hold escape sequences) to `out`, wrapped so
/// that no line is wider than `width` columns, given that the first line
/// starts at column `indent` and later lines are indented to it. Line
/// breaks in the text are kept; a word longer than the room is left whole.
pub(crate) fn wrap_into(out: &mut String, text: &str, indent: usize, width: usize) {
    let room = width.saturating_sub(indent).max(1);
    // Text with no line break that fits as it is is the usual case.
    if text.len() <= room && !text.contains('\n') {
        out.push_str(text);
        return;
    }
    for (nth, paragraph) in text.split('\n').enumerate() {
        if nth > 0 {
            out.push('\n');
            if !paragraph.is_empty() {
                push_pad(out, indent);
            }
        }
        wrap_paragraph(paragraph, room, indent, out);
    }
}

/// Appends `indent` spaces.
pub(crate) fn push_pad(out: &mut String, indent: usize) {
    out.extend(std::iter::repeat_n(' ', indent));
}

fn wrap_paragraph(paragraph: &str, room: usize, indent: usize, out: &mut String) {
    let mut used = 0;
    for (nth, word) in paragraph.split(' ').enumerate() {
        let word_width = display_width(word);
        if nth > 0 {
            if used > 0 && used + 1 + word_width > room {
                out.push('\n');
                push_pad(out, indent);
                used = 0;
            } else {
                out.push(' ');
                used += 1;
            }
        }
        out.push_str(word);
        used += word_width;
    }
}

#[cfg(test)]
mod tests {
    use super::wrap_into;

    fn wrap(text: &str, indent: usize, width: usize) -> String {
        let mut out = String::new();
        wrap_into(&mut out, text, indent, width);
        out
    }

    #[test]
    fn wraps_at_word_boundaries_with_hanging_indent() {
        let cases = [
            ("one two three four", 0, 9, "one two\nthree\nfour"),
            ("one two three", 4, 13, "one two\n    three"),
            ("short", 10, 12, "short"),
            ("averyveryverylongword x", 0, 5, "averyveryverylongword\nx"),
            ("a\n\nb c", 2, 5, "a\n\n  b c"),
            ("\u{1b}[1mbold\u{1b}[0m word", 0, 9, "\u{1b}[1mbold\u{1b}[0m word"),
        ];
        for (text, indent, width, expected) in cases {
            assert_eq!(wrap(text, indent, width), expected, "{text:?} at {indent}/{width}");
        }
    }
}
