//! Wrapping styled text to a width, with a hanging indent.

use crate::text::styled::{char_width, display_width, find_byte};

/// Appends `text` (which may hold escape sequences) to `out`, wrapped so
/// that no line is wider than `width` columns, given that the first line
/// starts at column `indent` and later lines are indented to it. Line
/// breaks in the text are kept; a word longer than the room is left whole,
/// unless it holds wide characters (Chinese, Japanese): a line may break
/// before and after each of them.
pub(crate) fn wrap_into(out: &mut String, text: &str, indent: usize, width: usize) {
    let room = width.saturating_sub(indent).max(1);
    // Text with no line break that fits as it is is the usual case.
    if text.len() <= room && find_byte(text.as_bytes(), b'\n').is_none() {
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
    const BLANKS: &str = "                                ";
    let mut left = indent;
    while left > 0 {
        let now = left.min(BLANKS.len());
        out.push_str(&BLANKS[..now]);
        left -= now;
    }
}

fn wrap_paragraph(paragraph: &str, room: usize, indent: usize, out: &mut String) {
    let mut used = 0;
    for (nth, word) in paragraph.split(' ').enumerate() {
        let word_width = display_width(word);
        // A word wider than a whole line breaks between its wide characters
        // (text without spaces); others wrap at spaces.
        if word_width > room && has_wide(word) {
            if nth > 0 {
                if used + 1 < room {
                    out.push(' ');
                    used += 1;
                } else {
                    out.push('\n');
                    push_pad(out, indent);
                    used = 0;
                }
            }
            used = push_breaking_at_wide(out, word, used, room, indent);
            continue;
        }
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

fn has_wide(word: &str) -> bool {
    !word.is_ascii() && word.chars().any(|c| char_width(c) == 2)
}

/// Appends a word holding wide characters, filling the line and breaking it
/// before a piece that does not fit; the columns used on the last line.
fn push_breaking_at_wide(out: &mut String, word: &str, mut used: usize, room: usize, indent: usize) -> usize {
    for piece in wide_pieces(word) {
        let width = display_width(piece);
        if used > 0 && width > 0 && used + width > room {
            out.push('\n');
            push_pad(out, indent);
            used = 0;
        }
        out.push_str(piece);
        used += width;
    }
    used
}

/// The word cut before and after each wide character, where a line may
/// break; other characters (escape sequences among them) stay in runs.
fn wide_pieces(word: &str) -> impl Iterator<Item = &str> {
    let mut rest = word;
    std::iter::from_fn(move || {
        let first = rest.chars().next()?;
        let end = if char_width(first) == 2 {
            first.len_utf8()
        } else {
            rest.char_indices().find(|&(_, c)| char_width(c) == 2).map_or(rest.len(), |(at, _)| at)
        };
        let (piece, tail) = rest.split_at(end);
        rest = tail;
        Some(piece)
    })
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
            // Escapes take no column: a styled word ending exactly at the
            // width stays on the line, one column more wraps.
            ("ab \u{1b}[1mcdef\u{1b}[0m gh", 0, 7, "ab \u{1b}[1mcdef\u{1b}[0m\ngh"),
            ("ab \u{1b}[1mcdefg\u{1b}[0m h", 0, 7, "ab\n\u{1b}[1mcdefg\u{1b}[0m h"),
            ("ab \u{1b}[1;4;38;5;208mcd\u{1b}[0m ef", 2, 9, "ab \u{1b}[1;4;38;5;208mcd\u{1b}[0m\n  ef"),
            // Multi-byte characters count by columns, not bytes: é is one,
            // 漢 two, a combining accent none.
            ("été été x", 0, 7, "été été\nx"),
            ("漢字 漢字 x", 0, 9, "漢字 漢字\nx"),
            ("漢字 漢字x", 0, 9, "漢字\n漢字x"),
            ("e\u{301}e\u{301} ab cd", 0, 5, "e\u{301}e\u{301} ab\ncd"),
            // Text without spaces breaks between wide characters, filling
            // each line; a run of narrow ones stays whole.
            ("漢字漢字漢字漢字", 0, 6, "漢字漢\n字漢字\n漢字"),
            ("漢字漢字漢字漢字", 2, 7, "漢字\n  漢字\n  漢字\n  漢字"),
            ("日本語のhelpテキスト", 0, 10, "日本語の\nhelpテキス\nト"),
            ("ab 漢字漢字", 0, 6, "ab 漢\n字漢字"),
            ("abcde 漢字", 0, 6, "abcde\n漢字"),
            ("\u{1b}[1m漢字漢字\u{1b}[0m", 0, 4, "\u{1b}[1m漢字\n漢字\u{1b}[0m"),
        ];
        for (text, indent, width, expected) in cases {
            assert_eq!(wrap(text, indent, width), expected, "{text:?} at {indent}/{width}");
        }
    }
}
