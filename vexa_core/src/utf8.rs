//! Command-line words read as UTF-8: most are short ASCII, which is checked
//! eight bytes at a time before the general check.

use std::ffi::{OsStr, OsString};

/// Whether `bytes` are ASCII, read eight (or four) bytes at a time, the
/// last read overlapping the one before.
#[inline]
fn is_ascii(bytes: &[u8]) -> bool {
    let n = bytes.len();
    let word = |at: usize| u64::from_le_bytes(bytes[at..at + 8].try_into().unwrap_or_default());
    if n >= 8 {
        let mut high = word(n - 8);
        let mut at = 0;
        while at + 8 < n {
            high |= word(at);
            at += 8;
        }
        return high & 0x8080_8080_8080_8080 == 0;
    }
    if n >= 4 {
        let half = |at: usize| u32::from_le_bytes(bytes[at..at + 4].try_into().unwrap_or_default());
        return (half(0) | half(n - 4)) & 0x8080_8080 == 0;
    }
    bytes.iter().all(|&byte| byte < 0x80)
}

/// `text` as UTF-8, if it is.
#[allow(unsafe_code)]
#[inline]
pub(crate) fn to_str(text: &OsStr) -> Option<&str> {
    let bytes = text.as_encoded_bytes();
    if is_ascii(bytes) {
        // SAFETY: ASCII bytes are valid UTF-8.
        return Some(unsafe { std::str::from_utf8_unchecked(bytes) });
    }
    text.to_str()
}

/// A word as a `String` in its own buffer, unless it is not UTF-8.
#[allow(unsafe_code)]
#[inline]
pub(crate) fn into_string(word: OsString) -> Result<String, OsString> {
    if is_ascii(word.as_encoded_bytes()) {
        // SAFETY: ASCII bytes are valid UTF-8.
        return Ok(unsafe { String::from_utf8_unchecked(word.into_encoded_bytes()) });
    }
    word.into_string()
}

#[cfg(test)]
mod tests {
    use super::{into_string, is_ascii, to_str};
    use std::ffi::OsStr;

    /// Every length around the four- and eight-byte reads, with a non-ASCII
    /// byte at each place, agrees with the general check.
    #[test]
    fn ascii_check_agrees_with_the_utf8_check() {
        for len in 0..20 {
            let plain = "abcdefghijklmnopqrst"[..len].to_owned();
            assert!(is_ascii(plain.as_bytes()), "{plain:?}");
            assert_eq!(to_str(OsStr::new(&plain)), Some(plain.as_str()));
            for at in 0..len {
                let mut text = plain.clone();
                text.replace_range(at..at + 1, "é");
                assert!(!is_ascii(text.as_bytes()), "{text:?}");
                assert_eq!(to_str(OsStr::new(&text)), Some(text.as_str()));
                assert_eq!(into_string(text.clone().into()), Ok(text));
            }
        }
    }

    #[cfg(unix)]
    #[test]
    fn text_that_is_not_utf8_is_refused() {
        use std::os::unix::ffi::OsStrExt;
        let word = OsStr::from_bytes(b"abcdefgh\xff");
        assert_eq!(to_str(word), None);
        assert!(into_string(word.to_owned()).is_err());
    }
}
