//! Compiles the C++ expansion engine (engine/src) into a static library and links it
//! into the macro crate.
//!
//! The sources are compiled as a few unity units (build/library.rs): the generation
//! side, where a derive spends its time, at `-O1` (as fast as `-O2`, three quarters of
//! the build time); the input side (parsers, item model) at `-Og`, which builds faster
//! and costs little there (build/unity.rs, bench/README.md). `CXXFLAGS` come last, so
//! they can override either. The expansion viewer (engine/src/viewer) is left out: the
//! derives never call it, and vexa-expand's build script compiles it for that binary
//! alone, with the tools and include directory this script passes on.
//!
//! The compiler, flags and archiver are the host's (proc macros run on the host), read
//! as cargo and the cc conventions name them: `CXX_<host>`, `CXX_<host with _>`,
//! `HOST_CXX`, `CXX`, else `c++`; the same for `CXXFLAGS` and `AR`.

use std::env;
use std::path::PathBuf;

#[path = "build/jobserver.rs"]
mod jobserver;
#[path = "build/library.rs"]
mod library;
#[path = "build/unity.rs"]
mod unity;

fn main() {
    let manifest = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let src = manifest.join("engine").join("src");
    let out = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));

    println!("cargo:rerun-if-changed=engine/src");
    println!("cargo:rerun-if-env-changed=VEXA_CXX_STDLIB");
    let host = env::var("HOST").unwrap_or_default();
    let tools = library::Toolchain {
        cxx: host_tool(&host, "CXX").unwrap_or_else(|| "c++".to_string()),
        cxxflags: host_tool(&host, "CXXFLAGS").unwrap_or_default(),
        ar: host_tool(&host, "AR").unwrap_or_else(|| "ar".to_string()),
    };

    let sources = unity::without_viewer(library::collect_sources(&src, &src));
    library::build(&tools, &src, &sources, &out, "vexa_engine");

    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=vexa_engine");
    let stdlib = env::var("VEXA_CXX_STDLIB").unwrap_or_else(|_| {
        let target = env::var("TARGET").unwrap_or_default();
        if target.contains("apple") || target.contains("freebsd") { "c++" } else { "stdc++" }.to_string()
    });
    println!("cargo:rustc-link-lib={stdlib}");
    // For vexa-expand, which links the engine and compiles the viewer with the same tools.
    println!("cargo:root={}", out.display());
    println!("cargo:stdlib={stdlib}");
    println!("cargo:include={}", src.display());
    println!("cargo:cxx={}", tools.cxx);
    println!("cargo:cxxflags={}", tools.cxxflags);
    println!("cargo:ar={}", tools.ar);
}

/// The first of the variables naming tool `var` for `host` that is set; cargo reruns
/// the script when any of them changes.
fn host_tool(host: &str, var: &str) -> Option<String> {
    let names = unity::tool_var_names(host, var);
    for name in &names {
        println!("cargo:rerun-if-env-changed={name}");
    }
    names.iter().find_map(|name| env::var(name).ok())
}
