//! The C++ toolchain the engine is built with, decided from what cargo tells the build
//! script (the target's triple, `CARGO_CFG_TARGET_ENV`, `_OS`, `_FEATURE`) and from the
//! tools' own names, never from the operating system the script runs on: which
//! variables name the tools, the default compiler and archiver, the compiler's flag
//! dialect (GCC/Clang or MSVC `cl`/`clang-cl`), the arguments of a compilation and of
//! the archiver, the file names of objects and libraries, and what the library is
//! linked with. Pure functions of their inputs, tested by tests/tests/engine_build.rs.

use std::path::Path;

/// What cargo says about the target the engine is compiled for. For a proc-macro crate
/// that is the build machine, as the compiler loads the macros there.
#[derive(Debug, Clone, PartialEq, Eq)]
pub struct Target {
    /// The triple: `x86_64-pc-windows-msvc`.
    pub triple: String,
    /// `CARGO_CFG_TARGET_OS`: `linux`, `windows`, `macos`, `freebsd`, …
    pub os: String,
    /// `CARGO_CFG_TARGET_ENV`: `gnu`, `msvc`, `musl`, or empty.
    pub env: String,
    /// Whether the C runtime is linked statically (`crt-static` among the target
    /// features): MSVC's `/MT` in place of `/MD`.
    pub crt_static: bool,
}

impl Target {
    /// The target as cargo's variables describe it, read through `var`; the os and env
    /// are taken from the triple when cargo does not set them (a script run by hand).
    pub fn from_vars(var: impl Fn(&str) -> Option<String>) -> Target {
        let triple = var("TARGET").unwrap_or_default();
        let parts: Vec<&str> = triple.split('-').collect();
        let os = var("CARGO_CFG_TARGET_OS").unwrap_or_else(|| {
            let os = parts.get(2).copied().unwrap_or_default();
            if parts.get(1) == Some(&"apple") && os == "darwin" { "macos" } else { os }.to_string()
        });
        let env = var("CARGO_CFG_TARGET_ENV").unwrap_or_else(|| parts.get(3).copied().unwrap_or_default().to_string());
        let crt_static = var("CARGO_CFG_TARGET_FEATURE").is_some_and(|f| f.split(',').any(|f| f == "crt-static"));
        Target { triple, os, env, crt_static }
    }

    fn is_msvc(&self) -> bool {
        self.env == "msvc"
    }

    fn is_windows(&self) -> bool {
        self.os == "windows"
    }

    fn is_apple(&self) -> bool {
        self.triple.contains("-apple-")
    }
}

/// The command-line language of a C++ compiler.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum Dialect {
    /// GCC and Clang (`g++`, `clang++`, `c++`, `x86_64-w64-mingw32-g++`): `-std=c++20 -c -MMD`.
    Gnu,
    /// Microsoft's `cl.exe`: `/std:c++20 /c /Fo…`, the files it read in `/sourceDependencies`.
    Cl,
    /// `clang-cl`, Clang with `cl`'s flags: the files it read listed by `/showIncludes`.
    ClangCl,
}

/// How a compiler reports the files a compilation read, so that a change in any of
/// them recompiles the unit.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum DepsFormat {
    /// A make rule in a file (`-MMD -MF FILE`).
    Make,
    /// "Note: including file:" lines on standard output (`/showIncludes`).
    ShowIncludes,
    /// A JSON file (`/sourceDependencies FILE`, Visual Studio 2019 16.7 and later).
    SourceDependencies,
}

/// The name of a tool without its directory, `.exe` and version suffix, lowercased:
/// `C:\VS\bin\CL.EXE` → `cl`, `/usr/bin/clang-cl-14` → `clang-cl`, `g++-12` → `g++`.
pub fn tool_stem(program: &str) -> String {
    let name = program.rsplit(['/', '\\']).next().unwrap_or(program).to_ascii_lowercase();
    let name = name.strip_suffix(".exe").unwrap_or(&name);
    let unversioned = name.trim_end_matches(|c: char| c.is_ascii_digit() || c == '.');
    match unversioned.strip_suffix('-') {
        Some(stem) if unversioned.len() < name.len() => stem.to_string(),
        _ => name.to_string(),
    }
}

/// The dialect of the compiler `program` (the first word of `CXX` after any launcher),
/// known from its name: `cl` and `clang-cl` take MSVC's flags, every other name GCC's.
pub fn dialect(program: &str) -> Dialect {
    match tool_stem(program).as_str() {
        "cl" => Dialect::Cl,
        "clang-cl" => Dialect::ClangCl,
        _ => Dialect::Gnu,
    }
}

/// The words of a tool variable: the program to run, then what follows it — a launcher
/// and its compiler (`ccache g++`), or a compiler and flags (`g++ -m32`). A value that
/// is the path of a file (`is_file`) is one word, spaces and all (`C:\Program
/// Files\…\cl.exe`), and a word in double quotes is one word without them.
pub fn split_command(value: &str, is_file: impl Fn(&str) -> bool) -> Vec<String> {
    let value = value.trim();
    if is_file(value) {
        return vec![value.to_string()];
    }
    let mut words = Vec::new();
    let mut rest = value;
    while let Some(start) = rest.find(|c: char| !c.is_whitespace()) {
        rest = &rest[start..];
        let (word, after) = match rest.strip_prefix('"') {
            Some(quoted) => quoted.split_once('"').unwrap_or((quoted, "")),
            None => rest.split_once(char::is_whitespace).unwrap_or((rest, "")),
        };
        words.push(word.to_string());
        rest = after;
    }
    words
}

/// The compiler among a compiler variable's `words`: the first that is not a launcher
/// (`ccache`, `sccache`, `distcc`, `icecc`). Its name sets the dialect.
pub fn compiler_of(words: &[String]) -> &str {
    const LAUNCHERS: [&str; 4] = ["ccache", "sccache", "distcc", "icecc"];
    let first = words.first().map_or("", String::as_str);
    words.iter().map(String::as_str).find(|word| !LAUNCHERS.contains(&tool_stem(word).as_str())).unwrap_or(first)
}

/// The variables naming tool `var` for `target`, most specific first, as cargo build
/// scripts read them: `VAR_<target>`, `VAR_<target with _>`, `HOST_VAR` when the target
/// is the build machine (else `TARGET_VAR`), `VAR`.
pub fn tool_var_names(target: &str, host: &str, var: &str) -> [String; 4] {
    let kind = if target == host { "HOST" } else { "TARGET" };
    [format!("{var}_{target}"), format!("{var}_{}", target.replace(['-', '.'], "_")), format!("{kind}_{var}"), var.to_string()]
}

/// The compilers tried, in order, when no variable names one: MSVC's own for the MSVC
/// target (the one on `PATH` in a developer prompt, then clang-cl); the MinGW cross
/// compiler for a Windows GNU target built from another machine; else the system's `c++`,
/// then `g++` and `clang++`.
pub fn default_compilers(target: &Target, host: &str) -> Vec<String> {
    if target.is_msvc() {
        return vec!["cl.exe".into(), "clang-cl".into()];
    }
    if target.is_windows() && target.env == "gnu" {
        let arch = target.triple.split('-').next().unwrap_or("x86_64");
        let native = host == target.triple;
        let cross = format!("{arch}-w64-mingw32-g++");
        return if native { vec!["g++".into(), "c++".into(), cross] } else { vec![cross] };
    }
    if target.is_apple() {
        return vec!["clang++".into(), "c++".into()];
    }
    vec!["c++".into(), "g++".into(), "clang++".into()]
}

/// The archiver used when no variable names one: `lib.exe` beside `cl`, `llvm-lib`
/// beside `clang-cl` (or for another compiler making MSVC objects); for GCC-style
/// compilers the `ar` of the same prefix (`x86_64-w64-mingw32-g++` and
/// `x86_64-w64-mingw32-g++-posix` → `x86_64-w64-mingw32-ar`), else `ar`.
pub fn default_archiver(target: &Target, compiler: &str) -> String {
    match dialect(compiler) {
        Dialect::Cl => "lib.exe".into(),
        Dialect::ClangCl => "llvm-lib".into(),
        Dialect::Gnu if target.is_msvc() => "llvm-lib".into(),
        Dialect::Gnu => {
            let stem = tool_stem(compiler);
            let prefix = ["-g++", "-c++", "-gcc"].iter().filter_map(|driver| stem.rfind(driver)).max();
            prefix.map_or_else(|| "ar".into(), |end| format!("{}-ar", &stem[..end]))
        }
    }
}

/// How `dialect` reports the files a compilation read.
pub fn deps_format(dialect: Dialect) -> DepsFormat {
    match dialect {
        Dialect::Gnu => DepsFormat::Make,
        Dialect::Cl => DepsFormat::SourceDependencies,
        Dialect::ClangCl => DepsFormat::ShowIncludes,
    }
}

/// The extension of an object file: `obj` for MSVC's compilers, else `o`.
pub fn object_extension(dialect: Dialect) -> &'static str {
    if dialect == Dialect::Gnu { "o" } else { "obj" }
}

/// The file name of static library `name`: `name.lib` for the MSVC target, where the
/// linker looks for that, else `libname.a` (MinGW's linker finds it too).
pub fn library_file(target: &Target, name: &str) -> String {
    if target.is_msvc() { format!("{name}.lib") } else { format!("lib{name}.a") }
}

/// The compiler's arguments (without launcher words, source or output) for a unit at
/// the GCC-style optimisation `level` (`-O1`, `-Og`; MSVC's compilers take `/O1` for
/// both, having nothing between `/Od` and `/O1` that `-Og` would be), with `include` on the search path
/// and the files it read written to `deps` where the format is a file.
pub fn compile_args(dialect: Dialect, target: &Target, level: &str, include: &Path, deps: &Path) -> Vec<String> {
    let include = include.to_string_lossy().into_owned();
    let deps = deps.to_string_lossy().into_owned();
    let mut args: Vec<String> = Vec::new();
    match dialect {
        Dialect::Gnu => {
            args.extend(["-std=c++20", level].map(str::to_string));
            // Code on Windows is position independent without it, and GCC warns there.
            if !target.is_windows() {
                args.push("-fPIC".into());
            }
            // A unity unit can hold more sections than COFF's default object format does.
            if target.is_windows() && !target.is_msvc() {
                args.push("-Wa,-mbig-obj".into());
            }
            args.extend(["-c".into(), "-MMD".into(), "-MF".into(), deps, "-I".into(), include]);
        }
        Dialect::Cl | Dialect::ClangCl => {
            let runtime = if target.crt_static { "/MT" } else { "/MD" };
            args.extend(["/nologo", "/std:c++20", "/O1", "/EHsc", "/utf-8", "/bigobj", runtime, "/c"].map(str::to_string));
            args.push(format!("/I{include}"));
            match deps_format(dialect) {
                DepsFormat::SourceDependencies => args.extend(["/sourceDependencies".into(), deps]),
                _ => args.push("/showIncludes".into()),
            }
        }
    }
    args
}

/// The arguments that name the source and the object of a compilation. MSVC's
/// compilers get the source as `/Tp…`, C++ by name, so that a path starting with `/`
/// (clang-cl on a Unix machine) is not read as an option.
pub fn source_and_object_args(dialect: Dialect, source: &Path, object: &Path) -> Vec<String> {
    let (source, object) = (source.to_string_lossy().into_owned(), object.to_string_lossy().into_owned());
    match dialect {
        Dialect::Gnu => vec![source, "-o".into(), object],
        Dialect::Cl | Dialect::ClangCl => vec![format!("/Tp{source}"), format!("/Fo{object}")],
    }
}

/// The arguments of archiver `ar` (its name sets its syntax: `lib` and `llvm-lib` take
/// MSVC's, every other `ar`'s) that write `objects` into the new library `lib`.
pub fn archive_args(ar: &str, lib: &Path, objects: &[impl AsRef<Path>]) -> Vec<String> {
    let lib = lib.to_string_lossy().into_owned();
    let objects = objects.iter().map(|o| o.as_ref().to_string_lossy().into_owned());
    match tool_stem(ar).as_str() {
        "lib" | "llvm-lib" => ["/NOLOGO".to_string(), format!("/OUT:{lib}")].into_iter().chain(objects).collect(),
        _ => ["crs".to_string(), lib].into_iter().chain(objects).collect(),
    }
}

/// The C++ standard library the engine is linked with, as `cargo:rustc-link-lib`
/// names it, or none: MSVC's objects name their runtime themselves (`/MD`, `/MT`),
/// Apple's and FreeBSD's and OpenBSD's system library is libc++, the rest use libstdc++.
/// `requested` (`VEXA_CXX_STDLIB`) overrides it; an empty one links none.
pub fn cxx_stdlib(target: &Target, requested: Option<&str>) -> Option<String> {
    if let Some(name) = requested {
        return (!name.is_empty()).then(|| name.to_string());
    }
    if target.is_msvc() {
        return None;
    }
    let libcxx = target.is_apple() || matches!(target.os.as_str(), "freebsd" | "openbsd");
    Some(if libcxx { "c++" } else { "stdc++" }.to_string())
}

/// The message when no compiler could be run: what was tried (each quoted, with where
/// it came from) and why it failed, and the variables that name one, most specific first.
pub fn no_compiler_message(tried: &[(String, String)], names: &[String]) -> String {
    let mut text = String::from("vexa_derive needs a C++20 compiler to build its engine, and none could be run:\n");
    for (compiler, why) in tried {
        text.push_str(&format!("  {compiler}: {why}\n"));
    }
    text.push_str(&format!("Set {} (or {}) to the command of a C++20 compiler.", names[3], names[..3].join(", ")));
    text
}
