//! The call into the C++ expansion engine, the same one the derives run.

use std::os::raw::{c_char, c_int};
use std::sync::OnceLock;

type EnvFn = extern "C" fn(*const c_char, usize, *mut c_char, usize, *mut usize) -> c_int;

extern "C" {
    fn vexa_engine_expand_file(
        source: *const c_char,
        source_len: usize,
        env: EnvFn,
        output: *mut *mut u8,
        output_len: *mut usize,
    ) -> c_int;
    fn vexa_engine_free(buffer: *mut u8, len: usize);
}

/// A derive that failed: its message and the 1-based line and column it points at.
pub struct Diagnostic {
    pub line: u32,
    pub column: u32,
    pub message: String,
}

pub struct Expanded {
    pub text: String,
    pub errors: Vec<Diagnostic>,
}

/// The variables the engine reads (package metadata), answered for the whole run.
static VARIABLES: OnceLock<Vec<(String, String)>> = OnceLock::new();

/// Expands the vexa derives of `source`; `variables` answer the engine's questions
/// about the package. Fails only when the engine reports an internal error.
pub fn expand_file(source: &str, variables: Vec<(String, String)>) -> Result<Expanded, String> {
    VARIABLES.get_or_init(|| variables);
    let mut out_ptr: *mut u8 = std::ptr::null_mut();
    let mut out_len: usize = 0;
    // SAFETY: the source outlives the call; the engine allocates the output buffer,
    // which is copied and handed back to it to free.
    let status = unsafe {
        vexa_engine_expand_file(source.as_ptr() as *const c_char, source.len(), lookup, &mut out_ptr, &mut out_len)
    };
    let bytes = if out_ptr.is_null() {
        Vec::new()
    } else {
        // SAFETY: the engine guarantees `out_len` readable bytes at `out_ptr`.
        let copy = unsafe { std::slice::from_raw_parts(out_ptr, out_len) }.to_vec();
        // SAFETY: freed once, by the side that allocated it.
        unsafe { vexa_engine_free(out_ptr, out_len) };
        copy
    };
    if status != 0 {
        return Err(String::from_utf8_lossy(&bytes).into_owned());
    }
    decode(&bytes).ok_or_else(|| "the engine's answer is malformed".to_string())
}

extern "C" fn lookup(name: *const c_char, name_len: usize, buffer: *mut c_char, capacity: usize, needed: *mut usize) -> c_int {
    // SAFETY: the engine passes a readable name and a writable buffer of `capacity` bytes.
    let name = unsafe { std::slice::from_raw_parts(name as *const u8, name_len) };
    let variables = VARIABLES.get().map(Vec::as_slice).unwrap_or_default();
    let Some((_, value)) = variables.iter().find(|(n, _)| n.as_bytes() == name) else { return -1 };
    let bytes = value.as_bytes();
    // SAFETY: as above; at most `capacity` bytes are written.
    unsafe {
        *needed = bytes.len();
        if bytes.len() <= capacity {
            std::ptr::copy_nonoverlapping(bytes.as_ptr(), buffer as *mut u8, bytes.len());
        }
    }
    0
}

/// The text's length and text, then (line, column, message length, message) records.
fn decode(bytes: &[u8]) -> Option<Expanded> {
    let mut rest = bytes;
    let text = take_text(&mut rest)?;
    let mut errors = Vec::new();
    while !rest.is_empty() {
        let line = take_u32(&mut rest)?;
        let column = take_u32(&mut rest)?;
        errors.push(Diagnostic { line, column, message: take_text(&mut rest)? });
    }
    Some(Expanded { text, errors })
}

fn take_u32(rest: &mut &[u8]) -> Option<u32> {
    let (head, tail) = rest.split_first_chunk::<4>()?;
    *rest = tail;
    Some(u32::from_le_bytes(*head))
}

fn take_text(rest: &mut &[u8]) -> Option<String> {
    let len = take_u32(rest)? as usize;
    if rest.len() < len {
        return None;
    }
    let (head, tail) = rest.split_at(len);
    *rest = tail;
    String::from_utf8(head.to_vec()).ok()
}
