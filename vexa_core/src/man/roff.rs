//! Writing roff for the man macros: text escaped so that nothing in it is
//! read as a request or an escape, and the few macros a page uses.

/// Text escaped for roff: backslashes as `\e`, hyphens as `\-` (so they
/// are not broken or turned into dashes), a `.` or `'` that starts a line
/// guarded with `\&` so the line is not a request, a tab as a space and
/// other control characters left out (roff would read them as its own).
pub(crate) fn escape(text: &str) -> String {
    let mut out = String::with_capacity(text.len() + 8);
    let mut line_start = true;
    for c in text.chars() {
        if line_start && (c == '.' || c == '\'') {
            out.push_str("\\&");
        }
        match c {
            '\\' => out.push_str("\\e"),
            '-' => out.push_str("\\-"),
            '\t' => out.push(' '),
            '\n' => out.push(c),
            c if c.is_control() => continue,
            c => out.push(c),
        }
        line_start = c == '\n';
    }
    out
}

/// A quoted macro argument: escaped, with its double quotes as `\(dq` and
/// on one line.
pub(crate) fn argument(text: &str) -> String {
    let one_line: String = text.chars().map(|c| if c == '\n' { ' ' } else { c }).collect();
    format!("\"{}\"", escape(&one_line).replace('"', "\\(dq"))
}

pub(crate) fn bold(text: &str) -> String {
    format!("\\fB{}\\fR", escape(text))
}

pub(crate) fn italic(text: &str) -> String {
    format!("\\fI{}\\fR", escape(text))
}

/// Paragraphs of text: each line as written, a break between lines (roff
/// would run them together), and blank lines as the vertical space of
/// `blank`.
pub(crate) fn paragraphs(text: &str, blank: &str) -> String {
    let mut out = String::new();
    let mut after_blank = false;
    for line in text.trim_matches('\n').lines() {
        if line.trim().is_empty() {
            after_blank = true;
            continue;
        }
        if after_blank {
            out.push_str(blank);
            out.push('\n');
            after_blank = false;
        } else if !out.is_empty() {
            out.push_str(".br\n");
        }
        out.push_str(&escape(line.trim_end()));
        out.push('\n');
    }
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn text_cannot_start_a_request_or_an_escape() {
        let cases = [
            (".TH x", "\\&.TH x"),
            ("'br", "\\&'br"),
            ("a\n.SH\n'x", "a\n\\&.SH\n\\&'x"),
            ("not . at start", "not . at start"),
            ("\\fBbold", "\\efBbold"),
            ("--flag", "\\-\\-flag"),
            ("bell\u{7}\u{1b}[1mtab\there\r", "bell[1mtab here"),
        ];
        for (text, escaped) in cases {
            assert_eq!(escape(text), escaped, "{text:?}");
        }
    }

    #[test]
    fn arguments_stay_one_quoted_argument() {
        assert_eq!(argument("say \"hi\"\n.x"), r#""say \(dqhi\(dq .x""#);
    }

    #[test]
    fn blank_lines_become_the_given_space() {
        assert_eq!(paragraphs("one\ntwo\n\n\nthree\n", ".sp"), "one\n.br\ntwo\n.sp\nthree\n");
    }
}
