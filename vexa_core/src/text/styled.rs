//! `StyledStr`: text with terminal styles embedded as ANSI escape sequences.
//!
//! Output is built once with styles; it is printed as is on a colour
//! terminal and with the escapes stripped everywhere else.

use std::borrow::Cow;
use std::fmt;

use super::styling::{Style, RESET};
use super::str::Str;

/// Text that may carry terminal styles.
///
/// A literal (as a help text usually is) is kept without copying until
/// something is appended.
#[derive(Clone, Default, PartialEq, Eq)]
pub struct StyledStr(Cow<'static, str>);

impl StyledStr {
    /// Empty text.
    pub const fn new() -> Self {
        StyledStr(Cow::Borrowed(""))
    }

    /// A literal, without copying it.
    pub const fn from_static(text: &'static str) -> Self {
        StyledStr(Cow::Borrowed(text))
    }

    /// Appends plain text.
    pub fn push_str(&mut self, text: &str) {
        self.0.to_mut().push_str(text);
    }

    /// Appends `text` in `style`.
    pub fn push_styled(&mut self, style: &Style, text: &str) {
        if !style.is_shown() || text.is_empty() {
            self.push_str(text);
        } else {
            let raw = self.0.to_mut();
            style.write_escape(raw);
            raw.push_str(text);
            raw.push_str(RESET);
        }
    }

    /// Appends other styled text.
    pub fn push_styled_str(&mut self, other: &StyledStr) {
        self.push_str(&other.0);
    }

    /// Whether there is no text.
    pub fn is_empty(&self) -> bool {
        self.0.is_empty()
    }

    /// The text with its escape sequences, for a colour terminal.
    pub fn ansi(&self) -> impl fmt::Display + '_ {
        AnsiText(&self.0)
    }

    /// The text without styles.
    pub fn to_plain(&self) -> String {
        strip_escapes(&self.0)
    }

    /// The text itself when it has no escapes (as a help laid out without
    /// styles), which then needs no copy to be shown plain.
    pub(crate) fn as_plain(&self) -> Option<&str> {
        find_escape(self.0.as_bytes()).is_none().then_some(&*self.0)
    }

    /// The text with its escapes.
    pub(crate) fn as_raw(&self) -> &str {
        &self.0
    }

    pub(crate) fn from_raw(raw: String) -> Self {
        StyledStr(Cow::Owned(raw))
    }
}

struct AnsiText<'a>(&'a str);

impl fmt::Display for AnsiText<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.0)
    }
}

impl fmt::Display for StyledStr {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        for piece in plain_pieces(&self.0) {
            f.write_str(piece)?;
        }
        Ok(())
    }
}

impl fmt::Debug for StyledStr {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(&self.to_plain(), f)
    }
}

impl<'a> From<&'a str> for StyledStr {
    fn from(text: &'a str) -> Self {
        StyledStr(Cow::Owned(text.to_owned()))
    }
}

impl From<String> for StyledStr {
    fn from(text: String) -> Self {
        StyledStr(Cow::Owned(text))
    }
}

impl<'a> From<&'a String> for StyledStr {
    fn from(text: &'a String) -> Self {
        StyledStr(Cow::Owned(text.clone()))
    }
}

/// A literal stays borrowed; a run-time text is taken as it is.
impl From<Str> for StyledStr {
    fn from(text: Str) -> Self {
        StyledStr(text.into_cow())
    }
}

/// Builds help text with `write!`/`writeln!`, as plain text.
impl fmt::Write for StyledStr {
    fn write_str(&mut self, text: &str) -> fmt::Result {
        self.push_str(text);
        Ok(())
    }
}

/// The text between escape sequences.
fn plain_pieces(raw: &str) -> impl Iterator<Item = &str> {
    let mut rest = raw;
    std::iter::from_fn(move || loop {
        if rest.is_empty() {
            return None;
        }
        match find_escape(rest.as_bytes()) {
            Some(0) => rest = skip_escape(rest),
            Some(at) => {
                let (piece, tail) = rest.split_at(at);
                rest = tail;
                return Some(piece);
            }
            None => return Some(std::mem::take(&mut rest)),
        }
    })
}

/// Where the first ESC is.
fn find_escape(bytes: &[u8]) -> Option<usize> {
    find_byte(bytes, 0x1b)
}

/// Where the first `byte` is; looked for eight bytes at a time, since the
/// text between escapes or newlines is often a long run.
pub(crate) fn find_byte(bytes: &[u8], byte: u8) -> Option<usize> {
    const ONES: u64 = u64::from_ne_bytes([1; 8]);
    const HIGHS: u64 = u64::from_ne_bytes([0x80; 8]);
    let mut words = bytes.chunks_exact(8);
    let mut at = 0;
    for word in &mut words {
        let word = u64::from_le_bytes([word[0], word[1], word[2], word[3], word[4], word[5], word[6], word[7]]);
        // A byte equal to `byte` is a zero byte of `diff`; the lowest one
        // sets its high bit in `zeros` (higher ones may be set falsely).
        let diff = word ^ (ONES * u64::from(byte));
        let zeros = diff.wrapping_sub(ONES) & !diff & HIGHS;
        if zeros != 0 {
            return Some(at + zeros.trailing_zeros() as usize / 8);
        }
        at += 8;
    }
    words.remainder().iter().position(|&b| b == byte).map(|found| at + found)
}

/// `raw` starts with ESC; returns what follows the escape sequence.
fn skip_escape(raw: &str) -> &str {
    let bytes = raw.as_bytes();
    if bytes.get(1) != Some(&b'[') {
        return &raw[1..];
    }
    match bytes[2..].iter().position(|b| (0x40..=0x7e).contains(b)) {
        Some(end) => &raw[2 + end + 1..],
        None => "",
    }
}

pub(crate) fn strip_escapes(raw: &str) -> String {
    let mut out = String::with_capacity(raw.len());
    let mut rest = raw;
    while let Some(at) = find_escape(rest.as_bytes()) {
        out.push_str(&rest[..at]);
        rest = skip_escape(&rest[at..]);
    }
    out.push_str(rest);
    out
}

/// Columns the text takes on a terminal, ignoring escapes.
pub(crate) fn display_width(raw: &str) -> usize {
    let bytes = raw.as_bytes();
    // Text of printable ASCII only, the usual case, takes a column per byte.
    let ascii = printable_ascii_prefix(bytes);
    if ascii == bytes.len() {
        return ascii;
    }
    let mut width = ascii;
    let mut at = ascii;
    while let Some(&byte) = bytes.get(at) {
        match byte {
            // Printable ASCII, the usual case, takes a column per byte.
            b' '..=b'~' => {
                width += 1;
                at += 1;
            }
            0x1b => at = raw.len() - skip_escape(&raw[at..]).len(),
            // Other ASCII is a control character, which takes none.
            0..=0x7f => at += 1,
            _ => {
                let c = raw[at..].chars().next().unwrap_or_default();
                width += char_width(c);
                at += c.len_utf8();
            }
        }
    }
    width
}

/// How many bytes at the start are printable ASCII (`' '` to `'~'`), looked
/// at eight at a time: a byte under 0x80 is at least `' '` when adding 0x60
/// sets its high bit, and is under DEL when adding 1 does not (no carry
/// crosses bytes, since none of the eight has its high bit set).
fn printable_ascii_prefix(bytes: &[u8]) -> usize {
    const ONES: u64 = u64::from_ne_bytes([1; 8]);
    const HIGHS: u64 = u64::from_ne_bytes([0x80; 8]);
    let mut at = 0;
    for word in bytes.chunks_exact(8) {
        let word = u64::from_le_bytes([word[0], word[1], word[2], word[3], word[4], word[5], word[6], word[7]]);
        if word & HIGHS != 0 || word.wrapping_add(ONES * 0x60) & HIGHS != HIGHS || word.wrapping_add(ONES) & HIGHS != 0 {
            break;
        }
        at += 8;
    }
    at + bytes[at..].iter().take_while(|&&byte| byte.wrapping_sub(b' ') < 95).count()
}

/// Columns one character takes: 0 for combining marks and controls, 2 for
/// wide East Asian characters, else 1. Without the `unicode` feature every
/// character but a control takes one.
pub(crate) fn char_width(c: char) -> usize {
    let code = c as u32;
    if c.is_control() {
        return 0;
    }
    if !cfg!(feature = "unicode") {
        return 1;
    }
    if (0x300..=0x36f).contains(&code) || code == 0x200b {
        return 0;
    }
    let wide = matches!(code,
        0x1100..=0x115f | 0x2e80..=0x303e | 0x3041..=0x33ff | 0x3400..=0x4dbf
        | 0x4e00..=0x9fff | 0xa000..=0xa4cf | 0xac00..=0xd7a3 | 0xf900..=0xfaff
        | 0xfe30..=0xfe4f | 0xff00..=0xff60 | 0xffe0..=0xffe6 | 0x1f300..=0x1f64f
        | 0x1f900..=0x1f9ff | 0x20000..=0x3fffd);
    if wide {
        2
    } else {
        1
    }
}

#[cfg(test)]
mod tests {
    use super::{find_byte, printable_ascii_prefix, strip_escapes};

    #[test]
    fn printable_ascii_ends_at_the_first_other_byte() {
        // The edges of the printable range, at every place of a word.
        for other in [0x00, 0x1f, 0x7f, 0x80, 0x9f, 0xa0, 0xdf, 0xe0, 0xff] {
            for len in 0..20 {
                let mut text: Vec<u8> = b" ~!}0aZ_".iter().copied().cycle().take(len).collect();
                assert_eq!(printable_ascii_prefix(&text), len, "{text:?}");
                for at in 0..len {
                    let saved = text[at];
                    text[at] = other;
                    assert_eq!(printable_ascii_prefix(&text), at, "{text:?}");
                    text[at] = saved;
                }
            }
        }
    }

    #[test]
    fn finds_the_first_byte_at_any_place_of_a_word() {
        // Bytes one off the one looked for, with the high bit set, or
        // before it in the word, must not be taken for it.
        let fillers: [&[u8]; 4] = [b"abcdefgh", "éèàü".as_bytes(), &[0x9b, 0x1a, 0x1c, 0x0a, 0x0b, 0x09, 0x8a, 0xff], &[0; 8]];
        for byte in [0x1b, b'\n'] {
            for filler in fillers {
                for len in 0..20 {
                    let mut text: Vec<u8> = filler.iter().copied().cycle().take(len).filter(|&b| b != byte).collect();
                    assert_eq!(find_byte(&text, byte), None, "{text:?}");
                    for at in 0..text.len() {
                        let saved = text[at];
                        text[at] = byte;
                        assert_eq!(find_byte(&text, byte), Some(at), "{text:?}");
                        text[at] = saved;
                    }
                }
            }
        }
    }

    #[test]
    fn strips_escapes_anywhere() {
        let cases = [
            ("", ""),
            ("plain text that is longer than a word", "plain text that is longer than a word"),
            ("\x1b[1mbold\x1b[0m", "bold"),
            ("a\x1b[1;4;38;5;208mlong styled run of text\x1b[0m b", "along styled run of text b"),
            ("été \x1b[32mvert\x1b[0m\x1b[0m", "été vert"),
            ("cut \x1b[1", "cut "),
        ];
        for (styled, plain) in cases {
            assert_eq!(strip_escapes(styled), plain, "{styled:?}");
        }
    }
}
