//! bash: the registration function, and the answer to it.
//!
//! bash hands over the words as typed (quotes included) and splits
//! `--name=value` at the `=`; the answer takes the quotes off, joins the
//! pieces again, and gives each candidate as the text that replaces the
//! piece being completed, quoted for where it goes (inside the quote the
//! word is open in, if any). Files, which bash lists itself, and the
//! candidates beside them are left for bash to quote.

use std::ffi::{OsStr, OsString};

use super::super::bash::quote;
use super::super::engine::{offer_at, CompletionCandidate, ShellValues};
use super::{header, lines, Registration};
use crate::parser::os_str::slice;
use crate::builder::Command;

const TEMPLATE: &str = r#"# Run-time completion of {{bin}}: at each TAB the program itself answers.
{{fn}}() {
    local line action current prefix
    local -a answer=()
    mapfile -t answer < <({{var}}=bash {{index}}=$COMP_CWORD {{completer}} -- "${COMP_WORDS[@]}" 2>/dev/null)
    COMPREPLY=()
    (( ${#answer[@]} )) || return 0
    # The first line: what bash completes itself, from which word, behind which prefix.
    line=${answer[0]}
    action=${line%%$'\t'*}
    line=${line#*$'\t'}
    current=${line%%$'\t'*}
    prefix=${line#*$'\t'}
    # bash quotes file names itself, and the other candidates with them.
    [[ $action == files || $action == dirs ]] && compopt -o filenames 2>/dev/null
    COMPREPLY=("${answer[@]:1}")
    case $action in
        files) line=-f ;;
        dirs) line=-d ;;
        commands) line=-c ;;
        users) line=-u ;;
        hosts) line='-A hostname' ;;
        *) return 0 ;;
    esac
    while IFS= read -r line; do
        COMPREPLY+=("$line")
    done < <(compgen -P "$prefix" $line -- "$current")
    return 0
}
complete -F {{fn}} {{bin_word}}
"#;

pub(super) fn register(names: &Registration<'_>) -> String {
    names.fill(TEMPLATE, "_", quote)
}

/// The answer for the words bash gives (`COMP_WORDS`, the cursor's word at
/// `index`).
pub(super) fn answer(cmd: &mut Command, raw: &[OsString], index: usize) -> Vec<u8> {
    let mut raw = raw[..index.saturating_add(1).min(raw.len())].to_vec();
    // A cursor past the words is at a new, empty one.
    if index >= raw.len() {
        raw.push(OsString::new());
    }
    let typed: Vec<OsString> = raw.iter().map(|word| unquote(word).0).collect();
    let open = raw.last().map_or(Quote::None, |word| unquote(word).1);
    let (words, piece) = join_at_equals(&typed);
    let offer = offer_at(cmd, &words, words.len().saturating_sub(1));
    // What the word at the cursor holds before the piece bash replaces.
    let current = words.last().cloned().unwrap_or_default();
    let kept = slice(&current, 0, current.len() - piece.len());
    let prefix = strip(&offer.prefix, kept).unwrap_or_default();
    let mut out = header(&offer, prefix);
    let by_bash = matches!(offer.shell, Some(ShellValues::Files | ShellValues::Dirs));
    for candidate in lines(&offer.candidates) {
        if let Some(text) = replacement(&offer.prefix, candidate, kept) {
            match by_bash {
                true => out.extend_from_slice(text.as_encoded_bytes()),
                false => out.extend_from_slice(&quoted(&text, &open)),
            }
            out.push(b'\n');
        }
    }
    out
}

/// `text` as it is typed where it goes: inside the quote `open`, or as a
/// word of its own (`$'…'` for bytes that cannot be typed as they are).
fn quoted(text: &OsStr, open: &Quote) -> Vec<u8> {
    let bytes = text.as_encoded_bytes();
    let escaped = |specials: &[u8]| bytes.iter().fold(Vec::new(), |mut out, &byte| {
        if specials.contains(&byte) {
            out.push(b'\\');
        }
        out.push(byte);
        out
    });
    match open {
        Quote::Single => bytes.iter().fold(Vec::new(), |mut out, &byte| {
            match byte {
                b'\'' => out.extend_from_slice(b"'\\''"),
                _ => out.push(byte),
            }
            out
        }),
        Quote::Double => escaped(b"\"\\$`"),
        Quote::AnsiC => escaped(b"'\\"),
        Quote::None if text.to_str().is_some_and(|text| !text.contains(char::is_control)) => {
            escaped(b" !\"#$&'()*;<>?[\\]^`{|}~")
        }
        Quote::None => {
            let mut out = b"$'".to_vec();
            for &byte in bytes {
                match byte {
                    b'\'' | b'\\' => out.extend_from_slice(&[b'\\', byte]),
                    b' '..=b'~' => out.push(byte),
                    _ => out.extend_from_slice(format!("\\{byte:03o}").as_bytes()),
                }
            }
            out.push(b'\'');
            out
        }
    }
}

/// The text that replaces the piece: the whole word (`prefix` and the
/// candidate) without the part `kept` before the piece.
fn replacement(prefix: &OsStr, candidate: &CompletionCandidate, kept: &OsStr) -> Option<OsString> {
    let mut word = prefix.to_owned();
    word.push(candidate.get_value());
    strip(&word, kept).map(OsStr::to_owned)
}

fn strip<'a>(text: &'a OsStr, start: &OsStr) -> Option<&'a OsStr> {
    let (bytes, start) = (text.as_encoded_bytes(), start.as_encoded_bytes());
    bytes.starts_with(start).then(|| slice(text, start.len(), bytes.len()))
}

/// The words with `--name`, `=`, `value` joined again, and the piece of the
/// last word bash has as its own word.
fn join_at_equals(typed: &[OsString]) -> (Vec<OsString>, OsString) {
    let mut words: Vec<OsString> = Vec::new();
    let mut glue = false;
    for word in typed {
        let last = words.last().map(|last| last.as_encoded_bytes());
        let splits = last.is_some_and(|last| last.starts_with(b"--") && !last.contains(&b'=')) && word == "=";
        match words.last_mut() {
            Some(last) if glue || splits => {
                last.push(word);
                glue = splits;
            }
            _ => {
                words.push(word.clone());
                glue = false;
            }
        }
    }
    // At `--name=`, bash's word is the `=`, but readline replaces what follows it.
    let piece = typed.last().filter(|last| *last != "=" || words.len() == typed.len());
    (words, piece.cloned().unwrap_or_default())
}

/// The quote a word is in at a place.
#[derive(Debug, PartialEq)]
enum Quote {
    None,
    Single,
    Double,
    /// `$'…'`.
    AnsiC,
}

/// A word as bash reads it: quotes and backslashes taken off, nothing
/// expanded; a quote left open at the cursor runs to the end, and is the
/// second value.
fn unquote(word: &OsStr) -> (OsString, Quote) {
    let bytes = word.as_encoded_bytes();
    let mut out = OsString::new();
    let mut quote = Quote::None;
    let (mut start, mut at) = (0, 0);
    while at < bytes.len() {
        let byte = bytes[at];
        let (drop, next) = match (&quote, byte) {
            (Quote::None, b'\\') | (Quote::AnsiC, b'\\') => (1, Some(at + 2)),
            (Quote::Double, b'\\') if matches!(bytes.get(at + 1), Some(b'$' | b'`' | b'"' | b'\\')) => (1, Some(at + 2)),
            (Quote::None, b'$') if bytes.get(at + 1) == Some(&b'\'') => {
                quote = Quote::AnsiC;
                (2, None)
            }
            (Quote::None, b'\'') => {
                quote = Quote::Single;
                (1, None)
            }
            (Quote::None, b'"') => {
                quote = Quote::Double;
                (1, None)
            }
            (Quote::Single | Quote::AnsiC, b'\'') | (Quote::Double, b'"') => {
                quote = Quote::None;
                (1, None)
            }
            _ => (0, None),
        };
        if drop == 0 {
            at += 1;
            continue;
        }
        out.push(slice(word, start, at));
        start = at + drop;
        // An escaped character is kept as it is, whatever it is.
        at = next.unwrap_or(start).min(bytes.len());
    }
    out.push(slice(word, start.min(bytes.len()), bytes.len()));
    (out, quote)
}

#[cfg(test)]
mod tests {
    use super::{join_at_equals, unquote};
    use std::ffi::OsString;

    #[test]
    fn words_lose_their_quotes_and_nothing_is_expanded() {
        for (typed, read) in [
            (r"a\ b", "a b"),
            (r"'it'\''s'", "it's"),
            (r#""$(x) \$y \q""#, r"$(x) $y \q"),
            (r"$'tab\'s'", "tab's"),
            ("'open", "open"),
            (r"end\", "end"),
            ("plain", "plain"),
        ] {
            assert_eq!(unquote(typed.as_ref()).0, OsString::from(read), "{typed}");
        }
    }

    #[test]
    fn candidates_are_quoted_for_where_they_go() {
        use super::{quoted, Quote};
        let text = "it's $(x) \"q\" `y` \\";
        for (open, typed) in [
            (Quote::None, r#"it\'s\ \$\(x\)\ \"q\"\ \`y\`\ \\"#),
            (Quote::Single, r#"it'\''s $(x) "q" `y` \"#),
            (Quote::Double, r#"it's \$(x) \"q\" \`y\` \\"#),
            (Quote::AnsiC, r#"it\'s $(x) "q" `y` \\"#),
        ] {
            assert_eq!(String::from_utf8(quoted(text.as_ref(), &open)).unwrap(), typed, "{open:?}");
        }
        assert_eq!(quoted("tab\there".as_ref(), &Quote::None), b"$'tab\\011here'");
    }

    #[test]
    fn pieces_split_at_equals_are_joined() {
        let typed: Vec<OsString> = ["prog", "--level", "=", "b"].map(Into::into).to_vec();
        let (words, piece) = join_at_equals(&typed);
        assert_eq!(words, ["prog", "--level=b"]);
        assert_eq!(piece, "b");
        let typed: Vec<OsString> = ["prog", "x", "=", "y"].map(Into::into).to_vec();
        assert_eq!(join_at_equals(&typed).0, ["prog", "x", "=", "y"]);
    }
}
