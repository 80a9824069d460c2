//! Compiles the C++ expansion engine (engine/src) into a static library and links it
//! into the macro crate. Honours CXX, CXXFLAGS and AR; compiles translation units in
//! parallel and recompiles only those whose sources changed.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command};
use std::time::SystemTime;

fn main() {
    let manifest = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let src = manifest.join("engine").join("src");
    let out = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let obj_dir = out.join("engine-obj");
    fs::create_dir_all(&obj_dir).expect("create object directory");

    println!("cargo:rerun-if-changed=engine/src");
    for var in ["CXX", "CXXFLAGS", "AR", "VEXA_CXX_STDLIB"] {
        println!("cargo:rerun-if-env-changed={var}");
    }

    let mut sources = Vec::new();
    let mut headers = Vec::new();
    collect(&src, &mut sources, &mut headers);
    sources.sort();
    let newest_header = headers.iter().filter_map(|h| modified(h)).max();

    // CXX may carry a launcher or flags ("ccache g++", "g++ -m32").
    let cxx_line = env::var("CXX").unwrap_or_else(|_| "c++".to_string());
    let mut cxx_words = cxx_line.split_whitespace().map(str::to_string);
    let cxx = cxx_words.next().unwrap_or_else(|| "c++".to_string());
    let cxx_args: Vec<String> = cxx_words.collect();
    let extra_flags: Vec<String> = env::var("CXXFLAGS")
        .map(|f| f.split_whitespace().map(str::to_string).collect())
        .unwrap_or_default();

    // Objects made by another compiler or with other flags are all stale.
    let stamp_path = obj_dir.join("compiler.stamp");
    let stamp = format!("{cxx_line}\n{}\n", extra_flags.join(" "));
    let same_compiler = fs::read_to_string(&stamp_path).is_ok_and(|old| old == stamp);

    let mut objects = Vec::new();
    let mut stale = Vec::new();
    for source in &sources {
        let rel = source.strip_prefix(&src).expect("source below engine/src");
        let object = obj_dir.join(rel.to_string_lossy().replace(['/', '\\'], "__")).with_extension("o");
        let up_to_date = match (modified(&object), modified(source)) {
            (Some(o), Some(s)) => same_compiler && o >= s && newest_header.map_or(true, |h| o >= h),
            _ => false,
        };
        if !up_to_date {
            stale.push((source.clone(), object.clone()));
        }
        objects.push(object);
    }

    let jobs = std::thread::available_parallelism().map(|n| n.get()).unwrap_or(2).max(1);
    let mut running: Vec<(Child, PathBuf)> = Vec::new();
    let mut failed = false;
    for (source, object) in stale {
        while running.len() >= jobs {
            failed |= !wait_first(&mut running);
        }
        let child = Command::new(&cxx)
            .args(&cxx_args)
            .args(["-std=c++20", "-O2", "-fPIC", "-c"])
            .arg("-I")
            .arg(&src)
            .args(&extra_flags)
            .arg(&source)
            .arg("-o")
            .arg(&object)
            .spawn()
            .unwrap_or_else(|e| panic!("cannot run the C++ compiler `{cxx}`: {e}"));
        running.push((child, source));
    }
    while !running.is_empty() {
        failed |= !wait_first(&mut running);
    }
    if failed {
        let _ = fs::remove_file(&stamp_path);
        panic!("the C++ engine failed to compile (see the compiler output above)");
    }
    fs::write(&stamp_path, stamp).expect("write the compiler stamp");

    let lib = out.join("libvexa_engine.a");
    let _ = fs::remove_file(&lib);
    let ar = env::var("AR").unwrap_or_else(|_| "ar".to_string());
    let status = Command::new(&ar)
        .arg("crs")
        .arg(&lib)
        .args(&objects)
        .status()
        .unwrap_or_else(|e| panic!("cannot run `{ar}`: {e}"));
    assert!(status.success(), "`{ar}` failed to archive the engine");

    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=vexa_engine");
    let stdlib = env::var("VEXA_CXX_STDLIB").unwrap_or_else(|_| {
        let target = env::var("TARGET").unwrap_or_default();
        if target.contains("apple") || target.contains("freebsd") { "c++" } else { "stdc++" }.to_string()
    });
    println!("cargo:rustc-link-lib={stdlib}");
    // For packages that link the engine themselves (vexa-expand).
    println!("cargo:root={}", out.display());
    println!("cargo:stdlib={stdlib}");
}

fn collect(dir: &Path, sources: &mut Vec<PathBuf>, headers: &mut Vec<PathBuf>) {
    let entries = fs::read_dir(dir).unwrap_or_else(|e| panic!("cannot read {}: {e}", dir.display()));
    for entry in entries.flatten() {
        let path = entry.path();
        if path.is_dir() {
            collect(&path, sources, headers);
        } else {
            match path.extension().and_then(|e| e.to_str()) {
                Some("cpp") => sources.push(path),
                Some("hpp") | Some("h") | Some("inc") => headers.push(path),
                _ => {}
            }
        }
    }
}

fn modified(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// Waits for the oldest running compilation; returns whether it succeeded.
fn wait_first(running: &mut Vec<(Child, PathBuf)>) -> bool {
    let (mut child, source) = running.remove(0);
    match child.wait() {
        Ok(status) if status.success() => true,
        _ => {
            eprintln!("failed to compile {}", source.display());
            false
        }
    }
}
