//! Compiler tokens rebuilt from the engine's answer: records with the recorded spans,
//! and runs of call-site tokens lexed from one source text.
//!
//! The loop runs for every generated token in a crate the user's debug build compiles
//! without optimisation, where every call, `?` and `Option` adapter stays a call: it
//! reads the buffer by plain indexing after one length check a record, and keeps the
//! error paths out of line.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::str::FromStr;

/// Rebuilds compiler tokens from the engine's output buffer.
pub fn rebuild(bytes: &[u8], spans: &[Span]) -> Result<TokenStream, String> {
    let end = bytes.len();
    let span_count = spans.len();
    let call_site = Span::call_site();
    let mut pos = 0;
    let mut stack: Vec<(Delimiter, Span, Vec<TokenTree>)> = Vec::new();
    let mut current: Vec<TokenTree> = Vec::new();
    // The trees of the runs' source text, lexed by the compiler at the call site.
    let mut source = TokenStream::new().into_iter();
    while pos < end {
        // A record: its tag and its u32 (a span id, or a run's number of trees), then
        // what its tag says (each length checked before it is read).
        if end - pos < 5 {
            return Err(truncated());
        }
        let tag = bytes[pos];
        let id = le_u32(bytes, pos + 1);
        pos += 5;
        let span = if (id as usize) < span_count { spans[id as usize] } else { call_site };
        match tag {
            b'i' | b'l' | b's' => {
                if end - pos < 4 {
                    return Err(truncated());
                }
                let len = le_u32(bytes, pos) as usize;
                pos += 4;
                if end - pos < len {
                    return Err(truncated());
                }
                let Ok(text) = std::str::from_utf8(&bytes[pos..pos + len]) else {
                    return Err("token text is not UTF-8".to_string());
                };
                pos += len;
                if tag == b'i' {
                    // The engine hands over only identifiers the compiler accepts (it checks
                    // them by XID_Start/XID_Continue before encoding), so neither
                    // constructor can panic here.
                    let ident = if len > 2 && bytes[pos - len] == b'r' && bytes[pos - len + 1] == b'#' {
                        Ident::new_raw(&text[2..], span)
                    } else {
                        Ident::new(text, span)
                    };
                    current.push(TokenTree::Ident(ident));
                } else if tag == b'l' {
                    let Ok(mut literal) = Literal::from_str(text) else { return Err(format!("invalid literal `{text}`")) };
                    literal.set_span(span);
                    current.push(TokenTree::Literal(literal));
                } else {
                    let Ok(stream) = TokenStream::from_str(text) else {
                        return Err("the runs' source text does not lex".to_string());
                    };
                    source = stream.into_iter();
                }
            }
            b't' => {
                let mut left = id;
                while left > 0 {
                    let Some(tree) = source.next() else { return Err("a run beyond the source text".to_string()) };
                    current.push(tree);
                    left -= 1;
                }
            }
            b'p' => {
                if end - pos < 2 {
                    return Err(truncated());
                }
                let ch = bytes[pos] as char;
                let spacing = if bytes[pos + 1] == 1 { Spacing::Joint } else { Spacing::Alone };
                pos += 2;
                if !matches!(ch, '=' | '<' | '>' | '!' | '~' | '+' | '-' | '*' | '/' | '%' | '^' | '&' | '|' | '@' | '.' | ',' | ';' | ':' | '#' | '$' | '?' | '\'') {
                    return Err(format!("invalid punctuation {ch:?}"));
                }
                let mut punct = Punct::new(ch, spacing);
                punct.set_span(span);
                current.push(TokenTree::Punct(punct));
            }
            b'g' => {
                if pos == end {
                    return Err(truncated());
                }
                let delimiter = match bytes[pos] {
                    b'(' => Delimiter::Parenthesis,
                    b'[' => Delimiter::Bracket,
                    b'{' => Delimiter::Brace,
                    0 => Delimiter::None,
                    other => return Err(format!("invalid delimiter {other}")),
                };
                pos += 1;
                stack.push((delimiter, span, std::mem::take(&mut current)));
            }
            b'e' => {
                let Some((delimiter, span, parent)) = stack.pop() else { return Err("unbalanced group".to_string()) };
                let inner = TokenStream::from_iter(std::mem::replace(&mut current, parent));
                let mut group = Group::new(delimiter, inner);
                group.set_span(span);
                current.push(TokenTree::Group(group));
            }
            other => return Err(format!("invalid record tag {other}")),
        }
    }
    if !stack.is_empty() {
        return Err("unclosed group".to_string());
    }
    if source.next().is_some() {
        return Err("source text left over after the runs".to_string());
    }
    Ok(TokenStream::from_iter(current))
}

/// The little-endian u32 at `at`, which the caller has checked is inside `bytes`.
fn le_u32(bytes: &[u8], at: usize) -> u32 {
    bytes[at] as u32 | (bytes[at + 1] as u32) << 8 | (bytes[at + 2] as u32) << 16 | (bytes[at + 3] as u32) << 24
}

#[cold]
fn truncated() -> String {
    "truncated buffer".to_string()
}
