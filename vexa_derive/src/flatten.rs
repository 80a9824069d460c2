//! The derive's input flattened into the engine's buffer of token records, with the
//! spans the records' ids name.

use proc_macro::{Delimiter, Spacing, Span, TokenStream, TokenTree};

pub struct Flattened {
    pub bytes: Vec<u8>,
    pub spans: Vec<Span>,
}

impl Flattened {
    fn record(&mut self, tag: u8, span: Span) {
        let id = self.spans.len() as u32;
        self.spans.push(span);
        self.bytes.push(tag);
        self.bytes.extend_from_slice(&id.to_le_bytes());
    }

    fn text(&mut self, text: &str) {
        self.bytes.extend_from_slice(&(text.len() as u32).to_le_bytes());
        self.bytes.extend_from_slice(text.as_bytes());
    }

    /// Flattens `stream` in pre-order. Iterative, so that no nesting depth can exhaust
    /// the stack; the engine bounds the depth it reads.
    pub fn push_stream(&mut self, stream: TokenStream) {
        let mut levels = vec![stream.into_iter()];
        while let Some(level) = levels.last_mut() {
            let Some(tree) = level.next() else {
                levels.pop();
                if !levels.is_empty() {
                    self.bytes.push(b'e');
                    self.bytes.extend_from_slice(&0u32.to_le_bytes());
                }
                continue;
            };
            match tree {
                TokenTree::Ident(ident) => {
                    self.record(b'i', ident.span());
                    self.text(&ident.to_string());
                }
                TokenTree::Punct(punct) => {
                    self.record(b'p', punct.span());
                    self.bytes.push(punct.as_char() as u8);
                    self.bytes.push(u8::from(punct.spacing() == Spacing::Joint));
                }
                TokenTree::Literal(literal) => {
                    self.record(b'l', literal.span());
                    self.text(&literal.to_string());
                }
                TokenTree::Group(group) => {
                    self.record(b'g', group.span());
                    self.bytes.push(match group.delimiter() {
                        Delimiter::Parenthesis => b'(',
                        Delimiter::Bracket => b'[',
                        Delimiter::Brace => b'{',
                        Delimiter::None => 0,
                    });
                    levels.push(group.stream().into_iter());
                }
            }
        }
    }
}

