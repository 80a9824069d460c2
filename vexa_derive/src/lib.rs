//! Derive macros for `vexa`: `Parser`, `Args`, `Subcommand` and `ValueEnum`.
//!
//! Use them through `vexa` with its `derive` feature: their pages there link to the
//! derive reference (module `vexa::_derive`), which lists every attribute. Here, where
//! `vexa` cannot be named, the links are relative to the documentation `cargo doc`
//! builds of a program using `vexa`. The expansion itself is done by
//! a C++ engine linked into this crate; this layer registers the derives and moves
//! tokens across: the input is flattened into one buffer of token records with span
//! ids, the engine answers with a buffer of the same kind, and the tokens are rebuilt
//! with the recorded spans; runs of generated tokens that carry only the call-site
//! span arrive as one source text, which the compiler lexes at once.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::os::raw::{c_char, c_int};
use std::str::FromStr;
use std::panic::{catch_unwind, AssertUnwindSafe};

// The `attributes(...)` lists below repeat the engine's table of helper attributes
// (engine/src/vocab/helper_attrs.def), as the compiler needs them written out;
// tests/tests/vocabularies.rs keeps the two equal.

/// Generates the `ValueEnum` impl.
///
/// Derives `vexa::ValueEnum` for an enum of unit variants: the closed set of values
/// an argument accepts, one possible value per variant, named in kebab case unless
/// `#[value(rename_all = "...")]` or `#[value(name = "...")]` says otherwise; doc
/// comments become the values' help.
///
/// Attributes: `#[value(...)]`; each one, with an example, is in the
/// [derive reference].
///
/// [derive reference]: ../vexa/_derive/index.html#value-attributes
#[proc_macro_derive(ValueEnum, attributes(vexa, value))]
pub fn value_enum(input: TokenStream) -> TokenStream {
    expand(Derive::ValueEnum, input)
}

/// Generates the `Parser` implementation.
///
/// This is far less verbose than defining the `vexa::Command` struct manually,
/// receiving an instance of `vexa::ArgMatches` from conducting parsing, and then
/// implementing a conversion code to instantiate an instance of the user
/// context struct.
///
/// Derives `vexa::Parser` and `vexa::CommandFactory` for the whole command line of a
/// program, from a struct (its fields are the arguments: also derives `vexa::Args`
/// and `vexa::FromArgMatches`) or an enum (its variants are the subcommands: also
/// derives `vexa::Subcommand` and `vexa::FromArgMatches`). The command is named after
/// the package unless `#[command(name = "...")]` says otherwise.
///
/// Attributes: `#[command(...)]`, `#[arg(...)]`, `#[group(...)]`, and the
/// kind-neutral `#[vexa(...)]` and `#[quarn(...)]` that older definitions are
/// written with; each one, with an example, is in the [derive reference].
///
/// [derive reference]: ../vexa/_derive/index.html#the-derives
#[proc_macro_derive(Parser, attributes(vexa, quarn, command, arg, group))]
pub fn parser(input: TokenStream) -> TokenStream {
    expand(Derive::Parser, input)
}

/// Generates the `Subcommand` impl.
///
/// Derives `vexa::Subcommand` and `vexa::FromArgMatches` for an enum whose variants
/// are subcommands: unit variants, variants with named fields (their arguments), and
/// variants with one unnamed field (a type deriving `Args`, a nested `Subcommand`
/// enum, or the words of an external subcommand).
///
/// Attributes: `#[command(...)]`, `#[arg(...)]`, `#[group(...)]`, `#[vexa(...)]`;
/// each one, with an example, is in the [derive reference].
///
/// [derive reference]: ../vexa/_derive/index.html#subcommand
#[proc_macro_derive(Subcommand, attributes(vexa, command, arg, group))]
pub fn subcommand(input: TokenStream) -> TokenStream {
    expand(Derive::Subcommand, input)
}

/// Generates the `Args` impl.
///
/// Derives `vexa::Args` and `vexa::FromArgMatches` for a struct whose fields are
/// arguments, so that it can be flattened into any command
/// (`#[command(flatten)]`) or be the arguments of a subcommand. Its fields form an
/// argument group named after the struct.
///
/// Attributes: `#[command(...)]`, `#[arg(...)]`, `#[group(...)]`, `#[vexa(...)]`;
/// each one, with an example, is in the [derive reference].
///
/// [derive reference]: ../vexa/_derive/index.html#arg-attributes
#[proc_macro_derive(Args, attributes(vexa, command, arg, group))]
pub fn args(input: TokenStream) -> TokenStream {
    expand(Derive::Args, input)
}

#[derive(Clone, Copy)]
#[repr(u32)]
enum Derive {
    Parser = 0,
    Args = 1,
    Subcommand = 2,
    ValueEnum = 3,
}

type EnvFn = extern "C" fn(*const c_char, usize, *mut c_char, usize, *mut usize) -> c_int;

extern "C" {
    fn vexa_engine_expand(
        request: u32,
        input: *const u8,
        input_len: usize,
        env: EnvFn,
        output: *mut *mut u8,
        output_len: *mut usize,
    ) -> c_int;
    fn vexa_engine_free(buffer: *mut u8, len: usize);
}

const STATUS_OK: c_int = 0;
/// The request for the input given back with every token at the call site.
const ECHO: u32 = 4;
/// Added to a request: an answer of records only, without runs of text.
const RECORDS_ONLY: u32 = 0x100;

/// Set while the crate is compiled, this variable has every derive checked: its
/// answer, and its input as the engine would write it at the call site, are rebuilt
/// from runs of text and from records only, and must be the same tokens with the same
/// spans. The compile-fail tests build their fixtures so.
const CHECK_RUNS_VAR: &str = "VEXA_DERIVE_CHECK_RUNS";

fn expand(derive: Derive, input: TokenStream) -> TokenStream {
    let mut flat = Flattened { bytes: Vec::new(), spans: vec![Span::call_site()] };
    flat.push_stream(input);
    if std::env::var_os(CHECK_RUNS_VAR).is_some() {
        if let Err(why) = check_runs(derive, &flat) {
            return error_at_call_site(&format!("vexa_derive internal error: {why}"));
        }
    }
    match call_engine(derive as u32, &flat) {
        Ok(tokens) => tokens,
        Err(message) => error_at_call_site(&message),
    }
}

/// Runs the engine on `flat` and rebuilds its answer; the message of the compile error
/// to report instead when it fails.
fn call_engine(request: u32, flat: &Flattened) -> Result<TokenStream, String> {
    let mut out_ptr: *mut u8 = std::ptr::null_mut();
    let mut out_len: usize = 0;
    // SAFETY: the input buffer outlives the call; the engine writes a buffer it
    // allocated into `out_ptr`/`out_len`, which is handed back to it below.
    let status = unsafe {
        vexa_engine_expand(request, flat.bytes.as_ptr(), flat.bytes.len(), host_env, &mut out_ptr, &mut out_len)
    };
    let output = if out_ptr.is_null() {
        Vec::new()
    } else {
        // SAFETY: the engine guarantees `out_len` readable bytes at `out_ptr`.
        let copy = unsafe { std::slice::from_raw_parts(out_ptr, out_len) }.to_vec();
        // SAFETY: freed once, by the side that allocated it.
        unsafe { vexa_engine_free(out_ptr, out_len) };
        copy
    };
    if status != STATUS_OK {
        let message = String::from_utf8_lossy(&output).into_owned();
        return Err(if message.is_empty() { "vexa_derive internal error".to_string() } else { message });
    }
    match catch_unwind(AssertUnwindSafe(|| rebuild(&output, &flat.spans))) {
        Ok(Ok(tokens)) => Ok(tokens),
        Ok(Err(why)) => Err(format!("vexa_derive internal error: {why}")),
        Err(_) => Err("vexa_derive internal error: the engine produced an invalid token".to_string()),
    }
}

/// The check behind `CHECK_RUNS_VAR`: the derive's answer and the echo of its input,
/// rebuilt with runs of text and from records only, print alike in full (kinds, texts,
/// spacing, delimiters and every span).
fn check_runs(derive: Derive, flat: &Flattened) -> Result<(), String> {
    for request in [derive as u32, ECHO] {
        let with_text = format!("{:?}", call_engine(request, flat)?);
        let records = format!("{:?}", call_engine(request | RECORDS_ONLY, flat)?);
        if with_text != records {
            let at = with_text.bytes().zip(records.bytes()).take_while(|(a, b)| a == b).count();
            let from = at.saturating_sub(200);
            return Err(format!(
                "runs of text rebuild other tokens than records (request {request}), from `{}` on: `{}` against `{}`",
                &records[from.min(records.len())..at.min(records.len())],
                with_text.get(at..(at + 200).min(with_text.len())).unwrap_or_default(),
                records.get(at..(at + 200).min(records.len())).unwrap_or_default(),
            ));
        }
    }
    Ok(())
}

/// Lets the engine read package metadata from the compiler's environment.
extern "C" fn host_env(name: *const c_char, name_len: usize, buffer: *mut c_char, capacity: usize, needed: *mut usize) -> c_int {
    // SAFETY: the engine passes a readable name and a writable buffer of `capacity` bytes.
    let name = unsafe { std::slice::from_raw_parts(name as *const u8, name_len) };
    let Ok(name) = std::str::from_utf8(name) else { return -1 };
    let Ok(value) = std::env::var(name) else { return -1 };
    let bytes = value.as_bytes();
    unsafe {
        *needed = bytes.len();
        if bytes.len() <= capacity {
            std::ptr::copy_nonoverlapping(bytes.as_ptr(), buffer as *mut u8, bytes.len());
        }
    }
    0
}

struct Flattened {
    bytes: Vec<u8>,
    spans: Vec<Span>,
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
    fn push_stream(&mut self, stream: TokenStream) {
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

/// Rebuilds compiler tokens from the engine's output buffer.
fn rebuild(bytes: &[u8], spans: &[Span]) -> Result<TokenStream, String> {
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

/// `::core::compile_error! { "message" }` at the call site.
fn error_at_call_site(message: &str) -> TokenStream {
    let span = Span::call_site();
    let mut tokens: Vec<TokenTree> = Vec::new();
    for (ch, spacing) in [(':', Spacing::Joint), (':', Spacing::Alone)] {
        let mut p = Punct::new(ch, spacing);
        p.set_span(span);
        tokens.push(p.into());
    }
    tokens.push(Ident::new("core", span).into());
    for (ch, spacing) in [(':', Spacing::Joint), (':', Spacing::Alone)] {
        let mut p = Punct::new(ch, spacing);
        p.set_span(span);
        tokens.push(p.into());
    }
    tokens.push(Ident::new("compile_error", span).into());
    let mut bang = Punct::new('!', Spacing::Alone);
    bang.set_span(span);
    tokens.push(bang.into());
    let mut literal = Literal::string(message);
    literal.set_span(span);
    let mut group = Group::new(Delimiter::Brace, TokenStream::from(TokenTree::Literal(literal)));
    group.set_span(span);
    tokens.push(group.into());
    tokens.into_iter().collect()
}
