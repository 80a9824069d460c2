//! Compiles the C++ expansion engine (engine/src) into a static library and links it
//! into the macro crate.
//!
//! The sources are compiled as a few unity units (build/library.rs): the token core,
//! where a derive spends its time, at `-O1` (as fast as `-O2`, three quarters of the
//! build time); the rest (generators, parsers, item model) at `-Og`, which builds
//! faster and costs nothing there (build/unity.rs, bench/README.md). `CXXFLAGS` come last, so
//! they can override either. The expansion viewer (engine/src/viewer) is left out: the
//! derives never call it, and vexa-expand's build script compiles it for that binary
//! alone, with the tools and include directory this script passes on.
//!
//! The compiler, flags and archiver are the target's — for a proc macro, the build
//! machine, where the compiler loads it — read as Rust build scripts name them (most
//! specific first: `CXX_<target>`, `CXX_<target with _>`, `HOST_CXX` or `TARGET_CXX`,
//! `CXX`), else the platform's default (build/toolchain.rs): `cl.exe` or `clang-cl` for
//! the MSVC target, MinGW's `g++`, `clang++` on Apple systems, `c++`; the same for
//! `CXXFLAGS` and `AR`. The compiler's name decides its flags (GCC/Clang or MSVC), the
//! target how the library is named and linked.

use std::env;
use std::path::PathBuf;
use std::process::{Command, Stdio};

#[path = "build/depfile.rs"]
mod depfile;
#[path = "build/jobserver.rs"]
mod jobserver;
#[path = "build/library.rs"]
mod library;
#[path = "build/toolchain.rs"]
mod toolchain;
#[path = "build/unity.rs"]
mod unity;

fn main() {
    let manifest = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let src = manifest.join("engine").join("src");
    let out = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));

    println!("cargo:rerun-if-changed=engine/src");
    println!("cargo:rerun-if-env-changed=VEXA_CXX_STDLIB");
    let target = toolchain::Target::from_vars(|name| env::var(name).ok());
    let host = env::var("HOST").unwrap_or_default();
    let tool = |var: &str| tool_var(&target.triple, &host, var);
    let candidates = match tool("CXX") {
        Some((name, cxx)) => vec![(cxx, format!(" (from {name})"))],
        None => toolchain::default_compilers(&target, &host).into_iter().map(|cxx| (cxx, String::new())).collect(),
    };
    let cxx = first_runnable(&candidates, &toolchain::tool_var_names(&target.triple, &host, "CXX"));
    let compiler = toolchain::compiler_of(&toolchain::split_command(&cxx, library::is_file)).to_string();
    let ar = tool("AR").map_or_else(|| toolchain::default_archiver(&target, &compiler), |(_, ar)| ar);
    let tools = library::Toolchain { cxxflags: tool("CXXFLAGS").map(|(_, f)| f).unwrap_or_default(), cxx, ar, target };

    let sources = unity::without_viewer(library::collect_sources(&src, &src));
    library::build(&tools, &src, &sources, &out, "vexa_engine");

    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=vexa_engine");
    let stdlib = toolchain::cxx_stdlib(&tools.target, env::var("VEXA_CXX_STDLIB").ok().as_deref());
    if let Some(stdlib) = &stdlib {
        println!("cargo:rustc-link-lib={stdlib}");
    }
    // For vexa-expand, which links the engine and compiles the viewer with the same tools.
    println!("cargo:root={}", out.display());
    println!("cargo:lib={}", out.join(toolchain::library_file(&tools.target, "vexa_engine")).display());
    println!("cargo:stdlib={}", stdlib.unwrap_or_default());
    println!("cargo:include={}", src.display());
    println!("cargo:cxx={}", tools.cxx);
    println!("cargo:cxxflags={}", tools.cxxflags);
    println!("cargo:ar={}", tools.ar);
}

/// The first of the variables naming tool `var` that is set, with its value; cargo
/// reruns the script when any of them changes.
fn tool_var(target: &str, host: &str, var: &str) -> Option<(String, String)> {
    let names = toolchain::tool_var_names(target, host, var);
    for name in &names {
        println!("cargo:rerun-if-env-changed={name}");
    }
    names.into_iter().find_map(|name| env::var(&name).ok().filter(|v| !v.trim().is_empty()).map(|v| (name, v)))
}

/// The first compiler of `candidates` (each with where it came from) that can be
/// started; if none can, the build stops, naming the variables that choose one.
fn first_runnable(candidates: &[(String, String)], names: &[String; 4]) -> String {
    let mut tried = Vec::new();
    for (cxx, origin) in candidates {
        let words = toolchain::split_command(cxx, library::is_file);
        let Some((program, args)) = words.split_first() else { continue };
        // `cl` answers with its banner and usage when given nothing; the others know --version.
        let cl = toolchain::dialect(toolchain::compiler_of(&words)) == toolchain::Dialect::Cl;
        let probe: &[&str] = if cl { &[] } else { &["--version"] };
        match Command::new(program).args(args).args(probe).stdout(Stdio::null()).stderr(Stdio::null()).status() {
            Ok(_) => return cxx.clone(),
            Err(e) => tried.push((format!("`{cxx}`{origin}"), e.to_string())),
        }
    }
    panic!("{}", toolchain::no_compiler_message(&tried, names));
}
