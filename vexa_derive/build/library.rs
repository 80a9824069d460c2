//! Compiles engine sources into a static library: vexa_derive's build script builds
//! the engine the derives link, vexa-expand's the expansion viewer beside it.
//!
//! The sources are compiled as a few unity units: generated files in OUT_DIR that
//! `#include` the `.cpp` files, so that the standard headers are parsed once per unit
//! instead of once per file; each side has its optimisation level, and the units are as
//! many as the build's jobs make worth it (`NUM_JOBS`, cargo's `-j`; build/unity.rs).
//! Another `-j` may regroup the sources, and so recompiles the units whose text changes.
//! The compilers run at once are as many as the script holds tokens of cargo's
//! jobserver, else at most `NUM_JOBS` (build/jobserver.rs).
//!
//! A unit is recompiled when its object is missing or older than any file its last
//! compilation read (the compiler's dependency file), or when its text changes: the text
//! names its sources and records the compiler and flags, so adding or removing a source
//! or changing the compiler rebuilds it.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command};
use std::time::{Duration, SystemTime};

use crate::jobserver::{self, Jobs, Slot};
use crate::unity;

/// The host's C++ tools as their variables spell them: the compiler (which may carry a
/// launcher or flags: "ccache g++", "g++ -m32"), the extra flags, the archiver.
pub struct Toolchain {
    pub cxx: String,
    pub cxxflags: String,
    pub ar: String,
}

/// Compiles `sources` (paths below `include`, with their sizes) and archives them as
/// `lib<name>.a` in `out`; returns that library's path.
pub fn build(tools: &Toolchain, include: &Path, sources: &[(String, u64)], out: &Path, name: &str) -> PathBuf {
    let unit_dir = out.join(format!("{name}-unity"));
    fs::create_dir_all(&unit_dir).expect("create the unity directory");
    let mut cxx_words = tools.cxx.split_whitespace().map(str::to_string);
    let cxx = cxx_words.next().unwrap_or_else(|| "c++".to_string());
    let launcher_args: Vec<String> = cxx_words.collect();
    let args_at = |level: &str| {
        let mut args = launcher_args.clone();
        args.extend(["-std=c++20", level, "-fPIC", "-c", "-MMD", "-I"].map(str::to_string));
        args.push(include.to_string_lossy().into_owned());
        args.extend(tools.cxxflags.split_whitespace().map(str::to_string));
        args
    };

    // The input side's units, the longest to compile, are started first.
    let mut objects = Vec::new();
    let (mut stale_input, mut stale_generation) = (Vec::new(), Vec::new());
    for (level, groups) in unity::plan_units(sources, jobserver::job_count()) {
        let stale = if level == unity::INPUT_LEVEL { &mut stale_input } else { &mut stale_generation };
        let args = args_at(level);
        let compiler_line = format!("{cxx} {}", args.join(" "));
        for group in groups {
            let unit = unit_dir.join(format!("{name}_unit_{}.cpp", objects.len()));
            let object = unit.with_extension("o");
            let text = unity::unit_text(&compiler_line, &group);
            if !fs::read_to_string(&unit).is_ok_and(|old| old == text) {
                fs::write(&unit, text).expect("write a unity unit");
            }
            if !up_to_date(&object, &unit.with_extension("d")) {
                stale.push(Unit { source: unit, object: object.clone(), args: args.clone() });
            }
            objects.push(object);
        }
    }
    remove_units_from(&unit_dir, name, objects.len());

    stale_input.append(&mut stale_generation);
    compile_all(&cxx, stale_input, &Jobs::from_env());

    let lib = out.join(format!("lib{name}.a"));
    let _ = fs::remove_file(&lib);
    let mut ar_words = tools.ar.split_whitespace();
    let ar_program = ar_words.next().unwrap_or("ar");
    let status = Command::new(ar_program)
        .args(ar_words)
        .arg("crs")
        .arg(&lib)
        .args(&objects)
        .status()
        .unwrap_or_else(|e| panic!("cannot run `{}`: {e}", tools.ar));
    assert!(status.success(), "`{}` failed to archive {name}", tools.ar);
    lib
}

/// Every `.cpp` below `dir`: its path relative to `root` with `/` separators, and its
/// size, in path order.
pub fn collect_sources(root: &Path, dir: &Path) -> Vec<(String, u64)> {
    let mut sources = Vec::new();
    collect_into(root, dir, &mut sources);
    sources.sort();
    sources
}

fn collect_into(root: &Path, dir: &Path, sources: &mut Vec<(String, u64)>) {
    let entries = fs::read_dir(dir).unwrap_or_else(|e| panic!("cannot read {}: {e}", dir.display()));
    for entry in entries.flatten() {
        let path = entry.path();
        if path.is_dir() {
            collect_into(root, &path, sources);
        } else if path.extension().is_some_and(|e| e == "cpp") {
            let rel = path.strip_prefix(root).expect("source below the engine root");
            let rel = rel.components().map(|c| c.as_os_str().to_string_lossy()).collect::<Vec<_>>().join("/");
            sources.push((rel, entry.metadata().map_or(0, |m| m.len())));
        }
    }
}

/// Removes the units, objects and dependency files numbered `from` and up, left by a
/// library that had more units.
fn remove_units_from(dir: &Path, name: &str, from: usize) {
    for index in from.. {
        let unit = dir.join(format!("{name}_unit_{index}.cpp"));
        if !unit.exists() {
            break;
        }
        for ext in ["cpp", "o", "d"] {
            let _ = fs::remove_file(unit.with_extension(ext));
        }
    }
}

/// Whether `object` exists and is no older than every file named in the dependency file `deps`.
fn up_to_date(object: &Path, deps: &Path) -> bool {
    let (Some(built), Ok(text)) = (modified(object), fs::read_to_string(deps)) else { return false };
    unity::dependencies(&text).iter().all(|dep| modified(Path::new(dep)).is_some_and(|m| m <= built))
}

/// A unity unit to compile: its source, its object, the compiler's arguments before them.
struct Unit {
    source: PathBuf,
    object: PathBuf,
    args: Vec<String>,
}

/// A unit being compiled: the compiler, the object it writes, and the slot it runs in.
type Running<'a> = (Child, PathBuf, Slot<'a>);

/// Compiles the units in order, starting each as soon as `jobs` has a slot free; a
/// finished compiler's slot (and its jobserver token) is given back as soon as it is
/// seen to end.
fn compile_all(cxx: &str, units: Vec<Unit>, jobs: &Jobs) {
    let mut pending = units.into_iter().peekable();
    let mut running: Vec<Running> = Vec::new();
    let mut failed = false;
    while pending.peek().is_some() || !running.is_empty() {
        while pending.peek().is_some() {
            let own_token_free = running.iter().all(|(_, _, slot)| slot.holds_token());
            let Some(slot) = jobs.try_slot(running.len(), own_token_free) else { break };
            let Unit { source, object, args } = pending.next().expect("a pending unit");
            let child = Command::new(cxx)
                .args(&args)
                .arg(&source)
                .arg("-o")
                .arg(&object)
                .spawn()
                .unwrap_or_else(|e| panic!("cannot run the C++ compiler `{cxx}`: {e}"));
            running.push((child, object, slot));
        }
        let before = running.len();
        failed |= !reap_finished(&mut running);
        if running.len() == before {
            std::thread::sleep(Duration::from_millis(10));
        }
    }
    assert!(!failed, "the C++ engine failed to compile (see the compiler output above)");
}

fn modified(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// Removes the compilations that have ended, giving their slots back; returns whether
/// they all succeeded. A failed compilation leaves no object, so the next build
/// compiles that unit again.
fn reap_finished(running: &mut Vec<Running>) -> bool {
    let mut succeeded = true;
    let mut index = 0;
    while index < running.len() {
        let status = match running[index].0.try_wait() {
            Ok(None) => {
                index += 1;
                continue;
            }
            Ok(Some(status)) => Some(status),
            Err(_) => None,
        };
        let (_, object, _slot) = running.remove(index);
        if !status.is_some_and(|s| s.success()) {
            let _ = fs::remove_file(&object);
            eprintln!("failed to compile {}", object.with_extension("cpp").display());
            succeeded = false;
        }
    }
    succeeded
}
