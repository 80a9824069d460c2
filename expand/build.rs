//! Links the expansion engine that vexa_derive's build script compiled (passed on
//! through its `links = "vexa_engine"` metadata), so that the viewer and the derives
//! run the same code.

use std::env;

fn main() {
    // The engine is built for the derives, which run on the build machine.
    if env::var("HOST") != env::var("TARGET") {
        panic!("vexa-expand links the engine built for the derives, so it is built for the build machine only");
    }
    let dir = env::var("DEP_VEXA_ENGINE_ROOT").expect("vexa_derive's build script names the engine library");
    let stdlib = env::var("DEP_VEXA_ENGINE_STDLIB").expect("vexa_derive's build script names the C++ library");
    println!("cargo:rustc-link-search=native={dir}");
    println!("cargo:rustc-link-lib=static=vexa_engine");
    println!("cargo:rustc-link-lib={stdlib}");
}
