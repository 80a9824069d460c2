//! Compiles the expansion viewer (vexa_derive/engine/src/viewer), which the derives
//! never call, and links it with the engine vexa_derive's build script compiled
//! (passed on through its `links = "vexa_engine"` metadata), so that the viewer and the
//! derives run the same code. The viewer is compiled as vexa_derive compiles the
//! engine (its build/library.rs: unity units, the jobserver, dependency files), with
//! the compiler, flags and archiver that script chose.

use std::env;
use std::path::PathBuf;

#[path = "../vexa_derive/build/depfile.rs"]
mod depfile;
#[path = "../vexa_derive/build/jobserver.rs"]
mod jobserver;
#[path = "../vexa_derive/build/library.rs"]
mod library;
// The tools are vexa_derive's choice; this script takes only what it needs to build with them.
#[allow(dead_code)]
#[path = "../vexa_derive/build/toolchain.rs"]
mod toolchain;
// The host's variables are read by vexa_derive's script; this one takes its choice.
#[allow(dead_code)]
#[path = "../vexa_derive/build/unity.rs"]
mod unity;

fn main() {
    // The engine is built for the derives, which run on the build machine.
    if env::var("HOST") != env::var("TARGET") {
        panic!("vexa-expand links the engine built for the derives, so it is built for the build machine only");
    }
    let engine = |key: &str| {
        env::var(format!("DEP_VEXA_ENGINE_{key}")).unwrap_or_else(|_| panic!("vexa_derive's build script names {key}"))
    };
    let include = PathBuf::from(engine("INCLUDE"));
    let target = toolchain::Target::from_vars(|name| env::var(name).ok());
    let tools = library::Toolchain { cxx: engine("CXX"), cxxflags: engine("CXXFLAGS"), ar: engine("AR"), target };
    let out = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));

    let viewer = include.join(unity::VIEWER_DIR);
    println!("cargo:rerun-if-changed={}", viewer.display());
    let sources = library::collect_sources(&include, &viewer);
    let viewer_lib = library::build(&tools, &include, &sources, &out, "vexa_viewer");

    // The viewer first: the linker resolves its calls into the engine from the archive after it.
    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=vexa_viewer");
    println!("cargo:rustc-link-search=native={}", engine("ROOT"));
    println!("cargo:rustc-link-lib=static=vexa_engine");
    let stdlib = engine("STDLIB");
    if !stdlib.is_empty() {
        println!("cargo:rustc-link-lib={stdlib}");
    }
    // For the test that the derives' library holds none of the viewer's code.
    println!("cargo:rustc-env=VEXA_VIEWER_LIB={}", viewer_lib.display());
    println!("cargo:rustc-env=VEXA_ENGINE_LIB={}", engine("LIB"));
}
