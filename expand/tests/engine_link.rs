//! The engine library the derives link leaves the expansion viewer out: no symbol the
//! viewer's library defines is defined, or called, in it (so the derives neither
//! compile the viewer nor depend on it being linked).

use std::process::Command;

/// The external symbols `lib` defines (`defined`) or names, as `nm` lists them: (kind, name).
fn symbols(lib: &str) -> Vec<(String, String)> {
    let out = Command::new("nm").args(["--format=posix", lib]).output().expect("run nm (binutils, beside ar)");
    assert!(out.status.success(), "nm {lib} failed: {}", String::from_utf8_lossy(&out.stderr));
    let text = String::from_utf8(out.stdout).expect("nm's output is text");
    // Each symbol line reads "NAME KIND [VALUE SIZE]"; member headers end in ":".
    text.lines()
        .filter_map(|line| {
            let mut words = line.split_whitespace();
            let (name, kind) = (words.next()?, words.next()?);
            (!name.ends_with(':')).then(|| (kind.to_string(), name.to_string()))
        })
        .collect()
}

#[test]
fn the_derives_engine_holds_no_viewer_symbol() {
    let engine = symbols(env!("VEXA_ENGINE_LIB"));
    // Strong definitions only: inline functions both compile (weak, `W`/`V`) may be in both.
    let viewer: Vec<String> = symbols(env!("VEXA_VIEWER_LIB"))
        .into_iter()
        .filter(|(kind, _)| ["T", "D", "B", "R"].contains(&kind.as_str()))
        .map(|(_, name)| name)
        .collect();
    assert!(viewer.iter().any(|name| name == "vexa_engine_expand_file"), "the viewer defines its entry point");
    assert!(engine.iter().any(|(kind, name)| kind == "T" && name == "vexa_engine_expand"), "the derives' entry point");
    let shared: Vec<&(String, String)> = engine.iter().filter(|(_, name)| viewer.contains(name)).collect();
    assert!(shared.is_empty(), "the derives' engine names the viewer's symbols: {shared:?}");
}
