//! Looking inside command-line words that need not be UTF-8, and splitting
//! a value at its argument's delimiter.

use std::ffi::{OsStr, OsString};

use crate::model::Arg;

/// The part of `text` between byte offsets `start` and `end` of its encoded form.
///
/// Callers cut only next to ASCII characters or at the end of a UTF-8
/// character they decoded, which is what `OsStr`'s encoding permits.
#[allow(unsafe_code)]
pub(crate) fn slice(text: &OsStr, start: usize, end: usize) -> &OsStr {
    let bytes = &text.as_encoded_bytes()[start..end];
    // SAFETY: `bytes` comes from `as_encoded_bytes` of `text` and is cut
    // only immediately before or after a valid non-empty UTF-8 substring
    // (an ASCII byte or a decoded character), as `from_encoded_bytes_unchecked`
    // requires.
    unsafe { OsStr::from_encoded_bytes_unchecked(bytes) }
}

/// `text` without `prefix` (which must be ASCII), if it starts with it.
pub(crate) fn strip_prefix<'a>(text: &'a OsStr, prefix: &str) -> Option<&'a OsStr> {
    debug_assert!(prefix.is_ascii());
    let bytes = text.as_encoded_bytes();
    bytes.starts_with(prefix.as_bytes()).then(|| slice(text, prefix.len(), bytes.len()))
}

/// `text` split at the first `=`: the name, and the value if there was an `=`.
pub(crate) fn split_at_equals(text: &OsStr) -> (&OsStr, Option<&OsStr>) {
    let bytes = text.as_encoded_bytes();
    match bytes.iter().position(|&b| b == b'=') {
        Some(at) => (slice(text, 0, at), Some(slice(text, at + 1, bytes.len()))),
        None => (text, None),
    }
}

/// The first character of `text` and the rest, if it starts with valid UTF-8.
pub(crate) fn split_first_char(text: &OsStr) -> Option<(char, &OsStr)> {
    let bytes = text.as_encoded_bytes();
    if let Some(&first) = bytes.first().filter(|b| b.is_ascii()) {
        // The usual flag letter: one byte, no UTF-8 check needed.
        return Some((char::from(first), slice(text, 1, bytes.len())));
    }
    let len = (1..=bytes.len().min(4)).find(|&n| std::str::from_utf8(&bytes[..n]).is_ok())?;
    let c = std::str::from_utf8(&bytes[..len]).ok()?.chars().next()?;
    Some((c, slice(text, len, bytes.len())))
}

/// `value` split at `delimiter`; text that is not UTF-8 is split only at an
/// ASCII delimiter.
pub(crate) fn split_delimited(value: &OsStr, delimiter: char) -> Vec<OsString> {
    if let Some(text) = value.to_str() {
        return text.split(delimiter).map(OsString::from).collect();
    }
    if !delimiter.is_ascii() {
        return vec![value.to_owned()];
    }
    let bytes = value.as_encoded_bytes();
    let mut parts = Vec::new();
    let mut start = 0;
    for (at, &b) in bytes.iter().enumerate() {
        if b == delimiter as u8 {
            parts.push(slice(value, start, at).to_owned());
            start = at + 1;
        }
    }
    parts.push(slice(value, start, bytes.len()).to_owned());
    parts
}

/// Whether `text` is a negative (or any) number such as `-3`, `-0.5` or `-1e3`: digits
/// with an optional fraction and exponent, as a decimal float is written. Checked by
/// its shape, so that a program without float arguments carries no float parser.
pub(crate) fn is_number(text: &OsStr) -> bool {
    let bytes = text.as_encoded_bytes();
    let bytes = bytes.strip_prefix(b"-").unwrap_or(bytes);
    let (whole, rest) = split_digits(bytes);
    let (fraction, rest) = match rest.strip_prefix(b".") {
        Some(after_point) => split_digits(after_point),
        None => (0, rest),
    };
    if whole + fraction == 0 {
        return false;
    }
    match rest {
        [] => true,
        [b'e' | b'E', exponent @ ..] => {
            let exponent = exponent.strip_prefix(b"+").or_else(|| exponent.strip_prefix(b"-")).unwrap_or(exponent);
            matches!(split_digits(exponent), (1.., []))
        }
        _ => false,
    }
}

/// The number of ASCII digits `bytes` starts with, and what follows them.
fn split_digits(bytes: &[u8]) -> (usize, &[u8]) {
    let count = bytes.iter().take_while(|b| b.is_ascii_digit()).count();
    (count, &bytes[count..])
}

/// Whether a word looks like an option: a dash followed by something.
pub(crate) fn looks_like_option(text: &OsStr) -> bool {
    let bytes = text.as_encoded_bytes();
    bytes.len() > 1 && bytes[0] == b'-'
}

impl Arg {
    /// A value split at the argument's delimiter, wherever it comes from:
    /// the command line, the environment or a default.
    pub(crate) fn split_value(&self, value: &OsStr) -> Vec<OsString> {
        // A delimiter is set only by the settings that set the switch.
        match (self.get_value_delimiter(), crate::on_use::split()) {
            (Some(delimiter), Some(split)) => split(value, delimiter),
            _ => vec![value.to_owned()],
        }
    }
}

#[cfg(test)]
mod tests {
    use super::{is_number, split_first_char};
    use std::ffi::OsStr;

    /// The shape check agrees with the float parser on numbers written from a digit or a point.
    #[test]
    fn numbers_are_what_the_float_parser_reads() {
        let words = [
            "-3", "3", "-0", "-0.5", "-.5", "-5.", "-1e3", "-1E+3", "-1e-3", "1.5e10", "-", ".", "-.", "-e3", "-1e",
            "-1e+", "-1.2.3", "-1x", "-0x10", "-1_0", "--1", "-1e3.5", "-inf", "-nan", "- 1", "", "-١",
        ];
        for word in words {
            let digits = word.strip_prefix('-').unwrap_or(word);
            let parsed = digits.starts_with(|c: char| c.is_ascii_digit() || c == '.') && digits.parse::<f64>().is_ok();
            assert_eq!(is_number(OsStr::new(word)), parsed, "{word:?}");
        }
    }

    /// A cluster's first letter, one byte or several, and the rest after it.
    #[test]
    fn first_char_splits_ascii_and_multibyte_letters() {
        let cases: [(&str, Option<(char, &str)>); 6] = [
            ("vx", Some(('v', "x"))),
            ("v", Some(('v', ""))),
            ("éx", Some(('é', "x"))),
            ("漢v", Some(('漢', "v"))),
            ("🦀", Some(('🦀', ""))),
            ("", None),
        ];
        for (text, expected) in cases {
            let got = split_first_char(OsStr::new(text)).map(|(c, rest)| (c, rest.to_str().unwrap()));
            assert_eq!(got, expected, "{text:?}");
        }
    }

    #[cfg(unix)]
    #[test]
    fn first_char_of_text_that_is_not_utf8_is_none() {
        use std::os::unix::ffi::OsStrExt;
        assert_eq!(split_first_char(OsStr::from_bytes(b"\xffv")), None);
        assert_eq!(split_first_char(OsStr::from_bytes(b"v\xff")).map(|(c, rest)| (c, rest.len())), Some(('v', 1)));
    }
}
