//! Links the expansion engine that vexa_derive's build script compiled (passed on
//! through its `links = "vexa_engine"` metadata), so that the viewer and the derives
//! run the same code.

fn main() {
    let dir = std::env::var("DEP_VEXA_ENGINE_ROOT").expect("vexa_derive's build script names the engine library");
    let stdlib = std::env::var("DEP_VEXA_ENGINE_STDLIB").expect("vexa_derive's build script names the C++ library");
    println!("cargo:rustc-link-search=native={dir}");
    println!("cargo:rustc-link-lib=static=vexa_engine");
    println!("cargo:rustc-link-lib={stdlib}");
}
