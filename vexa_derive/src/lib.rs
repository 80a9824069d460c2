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

mod flatten;
mod rebuild;

use flatten::Flattened;
use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use rebuild::rebuild;
use std::os::raw::{c_char, c_int};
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
                records.get(from..at.min(records.len())).unwrap_or_default(),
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
