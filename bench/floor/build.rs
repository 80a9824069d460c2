//! With the `record` feature, links the engine vexa_derive's build script compiled
//! (named by its `links = "vexa_engine"` metadata).
fn main() {
    if std::env::var_os("CARGO_FEATURE_RECORD").is_none() {
        return;
    }
    let root = std::env::var("DEP_VEXA_ENGINE_ROOT").expect("vexa_derive's build script names its ROOT");
    println!("cargo:rustc-link-search=native={root}");
    println!("cargo:rustc-link-lib=static=vexa_engine");
    match std::env::var("DEP_VEXA_ENGINE_STDLIB") {
        Ok(stdlib) if !stdlib.is_empty() => println!("cargo:rustc-link-lib={stdlib}"),
        _ => {}
    }
}
