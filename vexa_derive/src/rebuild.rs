//! Compiler tokens rebuilt from the engine's answer: records with the recorded spans,
//! and runs of call-site tokens lexed from one source text.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::str::FromStr;

/// Rebuilds compiler tokens from the engine's output buffer.
pub fn rebuild(bytes: &[u8], spans: &[Span]) -> Result<TokenStream, String> {
    let mut reader = Reader { bytes, pos: 0 };
    let mut stack: Vec<(Delimiter, Span, Vec<TokenTree>)> = Vec::new();
    let mut current: Vec<TokenTree> = Vec::new();
    // The trees of the runs' source text, lexed by the compiler at the call site.
    let mut source = TokenStream::new().into_iter();
    while !reader.at_end() {
        let (tag, span_id) = reader.record()?;
        if tag == b's' {
            let text = reader.text()?;
            source = TokenStream::from_str(text).map_err(|_| "the runs' source text does not lex".to_string())?.into_iter();
            continue;
        }
        if tag == b't' {
            // The u32 of a run is its number of trees.
            for _ in 0..span_id {
                current.push(source.next().ok_or("a run beyond the source text")?);
            }
            continue;
        }
        let span = match spans.get(span_id as usize) {
            Some(span) => *span,
            None => Span::call_site(),
        };
        match tag {
            b'i' => current.push(TokenTree::Ident(make_ident(reader.text()?, span))),
            b'p' => {
                let [ch, joint] = reader.pair()?;
                let spacing = if joint == 1 { Spacing::Joint } else { Spacing::Alone };
                let ch = ch as char;
                if !matches!(ch, '=' | '<' | '>' | '!' | '~' | '+' | '-' | '*' | '/' | '%' | '^' | '&' | '|' | '@' | '.' | ',' | ';' | ':' | '#' | '$' | '?' | '\'') {
                    return Err(format!("invalid punctuation {ch:?}"));
                }
                let mut punct = Punct::new(ch, spacing);
                punct.set_span(span);
                current.push(TokenTree::Punct(punct));
            }
            b'l' => {
                let text = reader.text()?;
                let mut literal: Literal = text.parse().map_err(|_| format!("invalid literal `{text}`"))?;
                literal.set_span(span);
                current.push(TokenTree::Literal(literal));
            }
            b'g' => {
                let delimiter = match reader.u8()? {
                    b'(' => Delimiter::Parenthesis,
                    b'[' => Delimiter::Bracket,
                    b'{' => Delimiter::Brace,
                    0 => Delimiter::None,
                    other => return Err(format!("invalid delimiter {other}")),
                };
                stack.push((delimiter, span, std::mem::take(&mut current)));
            }
            b'e' => {
                let (delimiter, span, parent) = stack.pop().ok_or("unbalanced group")?;
                let inner: TokenStream = std::mem::replace(&mut current, parent).into_iter().collect();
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
    Ok(current.into_iter().collect())
}

/// The engine hands over only identifiers the compiler accepts (it checks them by
/// XID_Start/XID_Continue before encoding), so neither constructor can panic here.
fn make_ident(text: &str, span: Span) -> Ident {
    match text.strip_prefix("r#") {
        Some(name) => Ident::new_raw(name, span),
        None => Ident::new(text, span),
    }
}

struct Reader<'a> {
    bytes: &'a [u8],
    pos: usize,
}

impl<'a> Reader<'a> {
    /// A record's tag and span id, read at once: this runs for every token, in a crate
    /// the compiler builds without optimisation.
    fn record(&mut self) -> Result<(u8, u32), String> {
        let Some(&[tag, a, b, c, d]) = self.bytes.get(self.pos..self.pos + 5).and_then(|s| s.first_chunk::<5>()) else {
            return Err("truncated buffer".to_string());
        };
        self.pos += 5;
        Ok((tag, u32::from_le_bytes([a, b, c, d])))
    }
    fn pair(&mut self) -> Result<[u8; 2], String> {
        let Some(&pair) = self.bytes.get(self.pos..self.pos + 2).and_then(|s| s.first_chunk::<2>()) else {
            return Err("truncated buffer".to_string());
        };
        self.pos += 2;
        Ok(pair)
    }
    fn at_end(&self) -> bool {
        self.pos >= self.bytes.len()
    }
    fn u8(&mut self) -> Result<u8, String> {
        let b = *self.bytes.get(self.pos).ok_or("truncated buffer")?;
        self.pos += 1;
        Ok(b)
    }
    fn u32(&mut self) -> Result<u32, String> {
        let chunk = self.bytes.get(self.pos..self.pos + 4).ok_or("truncated buffer")?;
        self.pos += 4;
        Ok(u32::from_le_bytes([chunk[0], chunk[1], chunk[2], chunk[3]]))
    }
    fn text(&mut self) -> Result<&'a str, String> {
        let len = self.u32()? as usize;
        let chunk = self.bytes.get(self.pos..self.pos.saturating_add(len)).ok_or("truncated buffer")?;
        self.pos += len;
        std::str::from_utf8(chunk).map_err(|_| "token text is not UTF-8".to_string())
    }
}

