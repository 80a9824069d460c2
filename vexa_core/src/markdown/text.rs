//! Putting plain text into Markdown: escaped prose, code spans and anchors.

/// Prose with every character that Markdown (CommonMark) could read as
/// markup escaped, so it shows as written; lines keep their breaks, a tab
/// is a space and other control characters are left out.
pub(crate) fn escape(text: &str) -> String {
    let mut out = String::with_capacity(text.len() + 8);
    for (at, line) in text.lines().enumerate() {
        if at > 0 {
            out.push('\n');
        }
        let line = line.trim_start();
        let marker_end = list_marker_end(line);
        for (offset, c) in line.char_indices() {
            if c.is_control() {
                if c == '\t' {
                    out.push(' ');
                }
                continue;
            }
            let escaped = "\\`*_[]<>|~&#!".contains(c) || Some(offset) == marker_end;
            if escaped {
                out.push('\\');
            }
            out.push(c);
        }
    }
    out
}

/// Where the punctuation of a line that would start a list, a heading
/// underline or a block quote is: `-`, `+`, `=` or the `.`/`)` after digits.
fn list_marker_end(line: &str) -> Option<usize> {
    let first = line.chars().next()?;
    if "-+=".contains(first) {
        return Some(0);
    }
    let digits = line.find(|c: char| !c.is_ascii_digit())?;
    let rest = &line[digits..];
    let marker = rest.starts_with(['.', ')']) && rest[1..].chars().next().is_none_or(char::is_whitespace);
    (digits > 0 && marker).then_some(digits)
}

/// An inline code span showing `text` exactly: fenced by more backticks
/// than any run inside it, on one line.
pub(crate) fn code(text: &str) -> String {
    let text: String = text.chars().filter_map(|c| if c.is_control() { (c == '\n' || c == '\t').then_some(' ') } else { Some(c) }).collect();
    let mut longest = 0;
    let mut run = 0;
    for c in text.chars() {
        run = if c == '`' { run + 1 } else { 0 };
        longest = longest.max(run);
    }
    let fence = "`".repeat(longest + 1);
    let pad = if text.starts_with('`') || text.ends_with('`') { " " } else { "" };
    format!("{fence}{pad}{text}{pad}{fence}")
}

/// An anchor id for a command path: lower-case letters, digits and `-`.
pub(crate) fn anchor(path: &str) -> String {
    let mut out = String::new();
    for c in path.chars().flat_map(char::to_lowercase) {
        if c.is_alphanumeric() && c.is_ascii() || c == '_' {
            out.push(c);
        } else if !out.ends_with('-') && !out.is_empty() {
            out.push('-');
        }
    }
    out.trim_end_matches('-').to_owned()
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn markup_in_text_is_escaped() {
        let cases = [
            ("use *stars* and _under_", "use \\*stars\\* and \\_under\\_"),
            ("<b>html</b> & [link](x)", "\\<b\\>html\\</b\\> \\& \\[link\\](x)"),
            ("# not a heading", "\\# not a heading"),
            ("- not a list\n  + nor this\n1. nor this", "\\- not a list\n\\+ nor this\n1\\. nor this"),
            ("a - b 1. c", "a - b 1. c"),
            ("2.1 is a version\n3)", "2.1 is a version\n3\\)"),
            ("    not code", "not code"),
            ("bell\u{7}\u{1b}[0m\ttab\r", "bell\\[0m tab"),
        ];
        for (text, escaped) in cases {
            assert_eq!(escape(text), escaped, "{text:?}");
        }
    }

    #[test]
    fn code_spans_hold_backticks() {
        assert_eq!(code("--name"), "`--name`");
        assert_eq!(code("a `b` c"), "``a `b` c``");
        assert_eq!(code("`x"), "`` `x ``");
        assert_eq!(code("a\nb\u{1b}c"), "`a bc`");
    }

    #[test]
    fn anchors_are_plain() {
        assert_eq!(anchor("vexa-demo pack"), "vexa-demo-pack");
        assert_eq!(anchor("Prog  Sub/\"x\""), "prog-sub-x");
    }
}
