//! `#[derive(Parser)]` that returns, for each struct, the tokens vexa's derive returns
//! (same trees, same spans), rebuilt by vexa_derive's own rebuild from the engine's
//! answer recorded in `$VEXA_FLOOR_RECORDS/NAME` (NAME: the struct's name). With the
//! `record` feature it runs the engine on the input and writes that answer first.
//! Without it, the engine is neither linked nor run: what the check costs is the
//! walk of the input for its spans, the rebuild, and the compiler's side of both.

extern crate proc_macro;

#[cfg(feature = "record")]
#[path = "../../vexa_derive/src/flatten.rs"]
mod flatten;
#[path = "../../vexa_derive/src/rebuild.rs"]
mod rebuild;

use proc_macro::{Span, TokenStream, TokenTree};

#[proc_macro_derive(Parser, attributes(command, arg))]
pub fn parser(input: TokenStream) -> TokenStream {
    let dir = std::env::var("VEXA_FLOOR_RECORDS").expect("VEXA_FLOOR_RECORDS names the recordings' directory");
    let path = format!("{dir}/{}", struct_name(&input));
    #[cfg(feature = "record")]
    record(input.clone(), &path);
    let answer = std::fs::read(&path).expect("a recording for every struct");
    let spans = spans_of(input);
    rebuild::rebuild(&answer, &spans).expect("the recording rebuilds")
}

/// The identifier after `struct`.
fn struct_name(input: &TokenStream) -> String {
    let mut after_struct = false;
    for tree in input.clone() {
        if let TokenTree::Ident(ident) = tree {
            let text = ident.to_string();
            if after_struct {
                return text;
            }
            after_struct = text == "struct";
        }
    }
    panic!("no struct")
}

/// The spans the records' ids name: the call site, then every tree in pre-order, as
/// vexa_derive's flattening numbers them.
fn spans_of(input: TokenStream) -> Vec<Span> {
    let mut spans = vec![Span::call_site()];
    let mut levels = vec![input.into_iter()];
    while let Some(level) = levels.last_mut() {
        match level.next() {
            None => {
                levels.pop();
            }
            Some(TokenTree::Group(group)) => {
                spans.push(group.span());
                levels.push(group.stream().into_iter());
            }
            Some(tree) => spans.push(tree.span()),
        }
    }
    spans
}

#[cfg(feature = "record")]
extern "C" {
    fn vexa_engine_expand(
        request: u32,
        input: *const u8,
        input_len: usize,
        env: extern "C" fn(*const std::os::raw::c_char, usize, *mut std::os::raw::c_char, usize, *mut usize) -> i32,
        output: *mut *mut u8,
        output_len: *mut usize,
    ) -> i32;
    fn vexa_engine_free(buffer: *mut u8, len: usize);
}

/// The compiler's environment, as vexa_derive gives it (package metadata).
#[cfg(feature = "record")]
extern "C" fn host_env(name: *const std::os::raw::c_char, len: usize, buffer: *mut std::os::raw::c_char, capacity: usize, needed: *mut usize) -> i32 {
    // SAFETY: the engine passes a readable name and a writable buffer of `capacity` bytes.
    let name = unsafe { std::slice::from_raw_parts(name as *const u8, len) };
    let Some(value) = std::str::from_utf8(name).ok().and_then(|name| std::env::var(name).ok()) else { return -1 };
    unsafe {
        *needed = value.len();
        if value.len() <= capacity {
            std::ptr::copy_nonoverlapping(value.as_ptr(), buffer as *mut u8, value.len());
        }
    }
    0
}

/// Writes the engine's answer to a `Parser` request for `input` to `path`.
#[cfg(feature = "record")]
fn record(input: TokenStream, path: &str) {
    let mut flat = flatten::Flattened { bytes: Vec::new(), spans: vec![Span::call_site()] };
    flat.push_stream(input);
    let (mut out, mut len) = (std::ptr::null_mut(), 0usize);
    // SAFETY: as in vexa_derive: the input outlives the call; the answer is freed once.
    let answer = unsafe {
        let status = vexa_engine_expand(0, flat.bytes.as_ptr(), flat.bytes.len(), host_env, &mut out, &mut len);
        assert!(status == 0 && !out.is_null(), "the engine expands the stress struct");
        let copy = std::slice::from_raw_parts(out, len).to_vec();
        vexa_engine_free(out, len);
        copy
    };
    std::fs::write(path, answer).expect("the recording is written");
}
