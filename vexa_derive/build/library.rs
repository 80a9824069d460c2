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

use std::fs::{self, File};
use std::path::{Path, PathBuf};
use std::process::{Child, Command};
use std::time::{Duration, SystemTime};

use crate::depfile;
use crate::jobserver::{self, Jobs, Slot};
use crate::toolchain::{self, Dialect, DepsFormat, Target};
use crate::unity;

/// The C++ tools as their variables spell them: the compiler (which may carry a
/// launcher or flags: "ccache g++", "g++ -m32"), the extra flags, the archiver, and the
/// target they build for.
pub struct Toolchain {
    pub cxx: String,
    pub cxxflags: String,
    pub ar: String,
    pub target: Target,
}

/// Compiles `sources` (paths below `include`, with their sizes) and archives them as
/// the static library `name` in `out` (`libname.a`, or `name.lib` for MSVC); returns
/// that library's path.
pub fn build(tools: &Toolchain, include: &Path, sources: &[(String, u64)], out: &Path, name: &str) -> PathBuf {
    let unit_dir = out.join(format!("{name}-unity"));
    fs::create_dir_all(&unit_dir).expect("create the unity directory");
    let words = toolchain::split_command(&tools.cxx, is_file);
    let dialect = toolchain::dialect(toolchain::compiler_of(&words));
    let (cxx, launcher_args) = words.split_first().map(|(c, rest)| (c.clone(), rest.to_vec())).unwrap_or_default();
    let format = toolchain::deps_format(dialect);

    // The cold side's units, the longest to compile, are started first.
    let mut objects = Vec::new();
    let (mut stale_cold, mut stale_hot) = (Vec::new(), Vec::new());
    for (level, groups) in unity::plan_units(sources, jobserver::job_count()) {
        let stale = if level == unity::COLD_LEVEL { &mut stale_cold } else { &mut stale_hot };
        for group in groups {
            let source = unit_dir.join(format!("{name}_unit_{}.cpp", objects.len()));
            let object = source.with_extension(toolchain::object_extension(dialect));
            let deps = source.with_extension(deps_extension(format));
            let mut args = launcher_args.clone();
            args.extend(toolchain::compile_args(dialect, &tools.target, level, include, &deps));
            args.extend(tools.cxxflags.split_whitespace().map(str::to_string));
            let text = unity::unit_text(&format!("{cxx} {}", args.join(" ")), &group);
            if !fs::read_to_string(&source).is_ok_and(|old| old == text) {
                fs::write(&source, text).expect("write a unity unit");
            }
            if !up_to_date(&source, &object, &deps, format) {
                stale.push(Unit { source, object: object.clone(), deps, args });
            }
            objects.push(object);
        }
    }
    remove_units_from(&unit_dir, name, objects.len());

    stale_cold.append(&mut stale_hot);
    compile_all(&cxx, dialect, stale_cold, &Jobs::from_env());

    let lib = out.join(toolchain::library_file(&tools.target, name));
    let _ = fs::remove_file(&lib);
    let ar_words = toolchain::split_command(&tools.ar, is_file);
    let (ar, ar_words) = ar_words.split_first().map_or((tools.ar.as_str(), &[][..]), |(ar, rest)| (ar.as_str(), rest));
    let status = Command::new(ar)
        .args(ar_words)
        .args(toolchain::archive_args(ar, &lib, &objects))
        .status()
        .unwrap_or_else(|e| panic!("cannot run the archiver `{}`: {e}; set AR (or AR_<target>) to one", tools.ar));
    assert!(status.success(), "`{}` failed to archive {name}", tools.ar);
    lib
}

/// Whether `path` names a file: a tool variable that does is one path, spaces and all.
pub fn is_file(path: &str) -> bool {
    Path::new(path).is_file()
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
        for ext in ["cpp", "o", "obj", "d", "json", "out"] {
            let _ = fs::remove_file(unit.with_extension(ext));
        }
    }
}

/// The extension of the file that lists what a unit's compilation read: the make rule
/// (`.d`), the JSON of `/sourceDependencies`, or (`.d` too) the list of paths, one a
/// line, that this script writes from `/showIncludes`.
fn deps_extension(format: DepsFormat) -> &'static str {
    if format == DepsFormat::SourceDependencies { "json" } else { "d" }
}

/// The files named in the dependency file `text` of `format`.
fn read_deps(format: DepsFormat, text: &str) -> Vec<String> {
    match format {
        DepsFormat::Make => depfile::make_rule(text),
        DepsFormat::SourceDependencies => depfile::source_dependencies(text),
        DepsFormat::ShowIncludes => text.lines().map(str::to_string).collect(),
    }
}

/// Whether `object` exists and is no older than its unit `source` and every file named
/// in the dependency file `deps`.
fn up_to_date(source: &Path, object: &Path, deps: &Path, format: DepsFormat) -> bool {
    let (Some(built), Ok(text)) = (modified(object), fs::read_to_string(deps)) else { return false };
    let named = read_deps(format, &text);
    !named.is_empty()
        && std::iter::once(source.to_path_buf())
            .chain(named.iter().map(PathBuf::from))
            .all(|dep| modified(&dep).is_some_and(|m| m <= built))
}

/// A unity unit to compile: its source, its object, its dependency file, the
/// compiler's arguments before the source and object.
struct Unit {
    source: PathBuf,
    object: PathBuf,
    deps: PathBuf,
    args: Vec<String>,
}

/// A unit being compiled: the compiler, the unit, and the slot it runs in.
type Running<'a> = (Child, Unit, Slot<'a>);

/// Compiles the units in order, starting each as soon as `jobs` has a slot free; a
/// finished compiler's slot (and its jobserver token) is given back as soon as it is
/// seen to end. A compiler's standard output goes to a file beside its unit (MSVC's
/// compilers write diagnostics and `/showIncludes` there) and is shown on standard error.
fn compile_all(cxx: &str, dialect: Dialect, units: Vec<Unit>, jobs: &Jobs) {
    let mut pending = units.into_iter().peekable();
    let mut running: Vec<Running> = Vec::new();
    let mut failed = false;
    while pending.peek().is_some() || !running.is_empty() {
        while pending.peek().is_some() {
            let own_token_free = running.iter().all(|(_, _, slot)| slot.holds_token());
            let Some(slot) = jobs.try_slot(running.len(), own_token_free) else { break };
            let unit = pending.next().expect("a pending unit");
            let stdout = File::create(unit.source.with_extension("out")).expect("create the compiler's output file");
            let child = Command::new(cxx)
                .args(&unit.args)
                .args(toolchain::source_and_object_args(dialect, &unit.source, &unit.object))
                .stdout(stdout)
                .spawn()
                .unwrap_or_else(|e| panic!("cannot run the C++ compiler `{cxx}`: {e}"));
            running.push((child, unit, slot));
        }
        let before = running.len();
        failed |= !reap_finished(&mut running, dialect);
        if running.len() == before {
            std::thread::sleep(Duration::from_millis(10));
        }
    }
    assert!(!failed, "the C++ engine failed to compile with `{cxx}` (see its output above); it needs C++20: CXX (or CXX_<target>) names the compiler");
}

fn modified(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// Removes the compilations that have ended, giving their slots back; returns whether
/// they all succeeded. A failed compilation leaves no object, so the next build
/// compiles that unit again.
fn reap_finished(running: &mut Vec<Running>, dialect: Dialect) -> bool {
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
        let (_, unit, _slot) = running.remove(index);
        let ok = status.is_some_and(|s| s.success());
        report_output(&unit, dialect, ok);
        if !ok {
            let _ = fs::remove_file(&unit.object);
            eprintln!("failed to compile {}", unit.source.display());
            succeeded = false;
        }
    }
    succeeded
}

/// Shows what a compiler wrote on standard output, but the included files of
/// `/showIncludes`, which become the unit's dependency file when it compiled, and the
/// name of the source that `cl` prints first.
fn report_output(unit: &Unit, dialect: Dialect, ok: bool) {
    let text = fs::read_to_string(unit.source.with_extension("out")).unwrap_or_default();
    let file_name = unit.source.file_name().map(|n| n.to_string_lossy().into_owned()).unwrap_or_default();
    let (deps, others) = match toolchain::deps_format(dialect) {
        DepsFormat::ShowIncludes => depfile::show_includes(&text),
        _ => (Vec::new(), text.lines().map(str::to_string).collect()),
    };
    if ok && toolchain::deps_format(dialect) == DepsFormat::ShowIncludes {
        let list: String = deps.iter().map(|d| format!("{d}\n")).collect();
        fs::write(&unit.deps, list).expect("write a unit's dependency file");
    }
    for line in others.iter().filter(|line| dialect == Dialect::Gnu || **line != file_name) {
        eprintln!("{line}");
    }
}
