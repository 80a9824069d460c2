//! The build script's choice of C++ toolchain, one table per toolchain (GCC and Clang on
//! Linux, macOS and the BSDs, MinGW, MSVC's `cl`, `clang-cl`): the variables that name
//! the tools, the defaults, the flags, the archiver, the library's name and link line,
//! and the reading of each compiler's list of the files it read. Then the whole engine
//! built by the build script's own code with MinGW's cross compiler, and with clang-cl
//! making MSVC objects, as far as this machine has the means (see each test).

#[allow(dead_code)]
#[path = "../../vexa_derive/build/depfile.rs"]
mod depfile;
#[allow(dead_code)]
#[path = "../../vexa_derive/build/jobserver.rs"]
mod jobserver;
#[allow(dead_code)]
#[path = "../../vexa_derive/build/library.rs"]
mod library;
#[allow(dead_code)]
#[path = "../../vexa_derive/build/toolchain.rs"]
mod toolchain;
#[allow(dead_code)]
#[path = "../../vexa_derive/build/unity.rs"]
mod unity;

use std::path::{Path, PathBuf};
use std::process::Command;
use std::time::SystemTime;
use toolchain::{Dialect, DepsFormat, Target};

fn target(triple: &str) -> Target {
    Target::from_vars(|name| (name == "TARGET").then(|| triple.to_string()))
}

#[test]
fn cargo_describes_the_target_and_the_triple_fills_in() {
    let vars = |name: &str| match name {
        "TARGET" => Some("x86_64-pc-windows-msvc".to_string()),
        "CARGO_CFG_TARGET_OS" => Some("windows".to_string()),
        "CARGO_CFG_TARGET_ENV" => Some("msvc".to_string()),
        "CARGO_CFG_TARGET_FEATURE" => Some("fxsr,sse,crt-static,sse2".to_string()),
        _ => None,
    };
    let msvc = Target::from_vars(vars);
    assert_eq!((msvc.os.as_str(), msvc.env.as_str(), msvc.crt_static), ("windows", "msvc", true));
    // (triple, os, env) when cargo sets only TARGET
    let cases = [
        ("x86_64-unknown-linux-gnu", "linux", "gnu"),
        ("aarch64-apple-darwin", "macos", ""),
        ("x86_64-pc-windows-gnu", "windows", "gnu"),
        ("x86_64-unknown-freebsd", "freebsd", ""),
    ];
    for (triple, os, env) in cases {
        let t = target(triple);
        assert_eq!((t.os.as_str(), t.env.as_str(), t.crt_static), (os, env, false), "{triple}");
    }
}

#[test]
fn tools_are_looked_up_most_specific_first() {
    let host = "x86_64-unknown-linux-gnu";
    assert_eq!(
        toolchain::tool_var_names(host, host, "CXX"),
        ["CXX_x86_64-unknown-linux-gnu", "CXX_x86_64_unknown_linux_gnu", "HOST_CXX", "CXX"]
    );
    assert_eq!(
        toolchain::tool_var_names("x86_64-pc-windows-gnu", host, "CXXFLAGS"),
        ["CXXFLAGS_x86_64-pc-windows-gnu", "CXXFLAGS_x86_64_pc_windows_gnu", "TARGET_CXXFLAGS", "CXXFLAGS"]
    );
    assert_eq!(toolchain::tool_var_names("thumbv7em-none-eabihf.json", host, "AR")[1], "AR_thumbv7em_none_eabihf_json");
}

#[test]
fn a_compiler_is_known_by_its_name_past_launchers_paths_and_versions() {
    let cases = [
        ("c++", Dialect::Gnu),
        ("g++-12", Dialect::Gnu),
        ("/usr/bin/clang++-14", Dialect::Gnu),
        ("x86_64-w64-mingw32-g++", Dialect::Gnu),
        ("ccache g++ -m32", Dialect::Gnu),
        ("cl", Dialect::Cl),
        ("CL.EXE", Dialect::Cl),
        (r"C:\VS\bin\Hostx64\x64\cl.exe", Dialect::Cl),
        (r#""C:\Program Files\Microsoft Visual Studio\cl.exe" /W4"#, Dialect::Cl),
        ("sccache cl.exe", Dialect::Cl),
        ("clang-cl", Dialect::ClangCl),
        ("/usr/bin/clang-cl-14", Dialect::ClangCl),
        ("clang-cl.exe /clang:-fcolor-diagnostics", Dialect::ClangCl),
        // A compiler that merely ends in "cl" is not cl.
        ("opencl", Dialect::Gnu),
    ];
    for (cxx, dialect) in cases {
        assert_eq!(toolchain::dialect(toolchain::compiler_of(&toolchain::split_command(cxx, |_| false))), dialect, "{cxx}");
    }
}

#[test]
fn a_tool_variable_is_split_into_words_unless_it_names_a_file() {
    let spaced = r"C:\Program Files\LLVM\bin\clang-cl.exe";
    // (value, words)
    let cases: &[(&str, &[&str])] = &[
        ("ccache  g++ -m32 ", &["ccache", "g++", "-m32"]),
        (spaced, &[spaced]),
        (r#""C:\Program Files\VS\cl.exe" /W4"#, &[r"C:\Program Files\VS\cl.exe", "/W4"]),
        (r#"sccache "C:\My Tools\cl.exe""#, &["sccache", r"C:\My Tools\cl.exe"]),
        ("", &[]),
    ];
    for &(value, words) in cases {
        assert_eq!(toolchain::split_command(value, |path| path == spaced), words, "{value}");
    }
}

/// One toolchain: the target, the compiler, and what the build script does with them.
struct Case {
    triple: &'static str,
    cxx: &'static str,
    /// Arguments of a unit at `-O1` with its include directory `/src` and dependency
    /// file `/out/u.d` (MSVC's JSON: `/out/u.json`), before CXXFLAGS.
    args: &'static [&'static str],
    source_and_object: &'static [&'static str],
    archiver: &'static str,
    archive: &'static [&'static str],
    library: &'static str,
    stdlib: Option<&'static str>,
}

const UNIX_ARGS: &[&str] = &["-std=c++20", "-O1", "-fPIC", "-c", "-MMD", "-MF", "/out/u.d", "-I", "/src"];
const GNU_SOURCE_AND_OBJECT: &[&str] = &["/out/u.cpp", "-o", "/out/u.o"];
const GNU_ARCHIVE: &[&str] = &["crs", "/out/libvexa_engine.a", "/out/u.o"];

const CASES: &[Case] = &[
    Case {
        triple: "x86_64-unknown-linux-gnu",
        cxx: "c++",
        args: UNIX_ARGS,
        source_and_object: GNU_SOURCE_AND_OBJECT,
        archiver: "ar",
        archive: GNU_ARCHIVE,
        library: "libvexa_engine.a",
        stdlib: Some("stdc++"),
    },
    Case {
        triple: "aarch64-apple-darwin",
        cxx: "clang++",
        args: UNIX_ARGS,
        source_and_object: GNU_SOURCE_AND_OBJECT,
        archiver: "ar",
        archive: GNU_ARCHIVE,
        library: "libvexa_engine.a",
        stdlib: Some("c++"),
    },
    Case {
        triple: "x86_64-unknown-freebsd",
        cxx: "c++",
        args: UNIX_ARGS,
        source_and_object: GNU_SOURCE_AND_OBJECT,
        archiver: "ar",
        archive: GNU_ARCHIVE,
        library: "libvexa_engine.a",
        stdlib: Some("c++"),
    },
    Case {
        triple: "x86_64-unknown-netbsd",
        cxx: "g++",
        args: UNIX_ARGS,
        source_and_object: GNU_SOURCE_AND_OBJECT,
        archiver: "ar",
        archive: GNU_ARCHIVE,
        library: "libvexa_engine.a",
        stdlib: Some("stdc++"),
    },
    Case {
        triple: "x86_64-pc-windows-gnu",
        cxx: "x86_64-w64-mingw32-g++",
        args: &["-std=c++20", "-O1", "-Wa,-mbig-obj", "-c", "-MMD", "-MF", "/out/u.d", "-I", "/src"],
        source_and_object: GNU_SOURCE_AND_OBJECT,
        archiver: "x86_64-w64-mingw32-ar",
        archive: GNU_ARCHIVE,
        library: "libvexa_engine.a",
        stdlib: Some("stdc++"),
    },
    Case {
        triple: "x86_64-pc-windows-msvc",
        cxx: "cl.exe",
        args: &[
            "/nologo", "/std:c++20", "/O1", "/EHsc", "/utf-8", "/bigobj", "/MD", "/c", "/I/src", "/sourceDependencies",
            "/out/u.json",
        ],
        source_and_object: &["/Tp/out/u.cpp", "/Fo/out/u.obj"],
        archiver: "lib.exe",
        archive: &["/NOLOGO", "/OUT:/out/vexa_engine.lib", "/out/u.obj"],
        library: "vexa_engine.lib",
        stdlib: None,
    },
    Case {
        triple: "aarch64-pc-windows-msvc",
        cxx: "clang-cl",
        args: &["/nologo", "/std:c++20", "/O1", "/EHsc", "/utf-8", "/bigobj", "/MD", "/c", "/I/src", "/showIncludes"],
        source_and_object: &["/Tp/out/u.cpp", "/Fo/out/u.obj"],
        archiver: "llvm-lib",
        archive: &["/NOLOGO", "/OUT:/out/vexa_engine.lib", "/out/u.obj"],
        library: "vexa_engine.lib",
        stdlib: None,
    },
    // Clang's GCC-style driver making MSVC objects: GCC's flags, MSVC's library.
    Case {
        triple: "x86_64-pc-windows-msvc",
        cxx: "clang++",
        args: &["-std=c++20", "-O1", "-c", "-MMD", "-MF", "/out/u.d", "-I", "/src"],
        source_and_object: GNU_SOURCE_AND_OBJECT,
        archiver: "llvm-lib",
        archive: &["/NOLOGO", "/OUT:/out/vexa_engine.lib", "/out/u.o"],
        library: "vexa_engine.lib",
        stdlib: None,
    },
];

#[test]
fn each_toolchain_gets_its_flags_archiver_library_and_link_line() {
    for case in CASES {
        let target = target(case.triple);
        let dialect = toolchain::dialect(case.cxx);
        let deps = Path::new("/out/u").with_extension(if toolchain::deps_format(dialect) == DepsFormat::SourceDependencies { "json" } else { "d" });
        let what = format!("{} on {}", case.cxx, case.triple);
        assert_eq!(toolchain::compile_args(dialect, &target, "-O1", Path::new("/src"), &deps), case.args, "{what}");
        let object = Path::new("/out/u").with_extension(toolchain::object_extension(dialect));
        assert_eq!(toolchain::source_and_object_args(dialect, Path::new("/out/u.cpp"), &object), case.source_and_object, "{what}");
        let archiver = toolchain::default_archiver(&target, case.cxx);
        assert_eq!(archiver, case.archiver, "{what}");
        let library = toolchain::library_file(&target, "vexa_engine");
        assert_eq!(library, case.library, "{what}");
        let archive = toolchain::archive_args(&archiver, &Path::new("/out").join(&library), &[object]);
        assert_eq!(archive, case.archive, "{what}");
        assert_eq!(toolchain::cxx_stdlib(&target, None).as_deref(), case.stdlib, "{what}");
    }
}

#[test]
fn the_input_side_keeps_its_level_with_gcc_and_takes_o1_with_msvc() {
    let (gnu, msvc) = (target("x86_64-unknown-linux-gnu"), target("x86_64-pc-windows-msvc"));
    let args = |dialect, target: &Target| toolchain::compile_args(dialect, target, "-Og", Path::new("/src"), Path::new("/d"));
    assert!(args(Dialect::Gnu, &gnu).contains(&"-Og".to_string()));
    for dialect in [Dialect::Cl, Dialect::ClangCl] {
        let args = args(dialect, &msvc);
        assert!(args.contains(&"/O1".to_string()) && !args.iter().any(|a| a.starts_with('-')), "{args:?}");
    }
}

#[test]
fn the_static_runtime_is_asked_for_with_crt_static() {
    let vars = |name: &str| match name {
        "TARGET" => Some("x86_64-pc-windows-msvc".to_string()),
        "CARGO_CFG_TARGET_FEATURE" => Some("crt-static".to_string()),
        _ => None,
    };
    let args = toolchain::compile_args(Dialect::Cl, &Target::from_vars(vars), "-O1", Path::new("/src"), Path::new("/d"));
    assert!(args.contains(&"/MT".to_string()) && !args.contains(&"/MD".to_string()), "{args:?}");
}

#[test]
fn default_compilers_follow_the_target_not_the_build_machine() {
    let linux = "x86_64-unknown-linux-gnu";
    // (target, build machine, compilers tried in order)
    let cases: &[(&str, &str, &[&str])] = &[
        (linux, linux, &["c++", "g++", "clang++"]),
        ("aarch64-apple-darwin", "aarch64-apple-darwin", &["clang++", "c++"]),
        ("x86_64-pc-windows-msvc", "x86_64-pc-windows-msvc", &["cl.exe", "clang-cl"]),
        ("x86_64-pc-windows-msvc", linux, &["cl.exe", "clang-cl"]),
        ("x86_64-pc-windows-gnu", "x86_64-pc-windows-gnu", &["g++", "c++", "x86_64-w64-mingw32-g++"]),
        ("x86_64-pc-windows-gnu", linux, &["x86_64-w64-mingw32-g++"]),
        ("i686-pc-windows-gnu", linux, &["i686-w64-mingw32-g++"]),
    ];
    for &(triple, host, compilers) in cases {
        assert_eq!(toolchain::default_compilers(&target(triple), host), compilers, "{triple} built on {host}");
    }
    // An archiver set for a prefixed compiler keeps its prefix; ar's and lib's syntax follow their names.
    for (cxx, ar) in [("aarch64-linux-gnu-g++-12", "aarch64-linux-gnu-ar"), ("x86_64-w64-mingw32-g++-posix", "x86_64-w64-mingw32-ar"), ("clang++", "ar")] {
        assert_eq!(toolchain::default_archiver(&target(linux), cxx), ar, "{cxx}");
    }
    let objects = [PathBuf::from("a.o")];
    assert_eq!(toolchain::archive_args("llvm-ar-14", Path::new("l.a"), &objects), ["crs", "l.a", "a.o"]);
    assert_eq!(toolchain::archive_args(r"C:\VS\LIB.EXE", Path::new("l.lib"), &objects), ["/NOLOGO", "/OUT:l.lib", "a.o"]);
    assert_eq!(toolchain::cxx_stdlib(&target(linux), Some("c++")).as_deref(), Some("c++"));
    assert_eq!(toolchain::cxx_stdlib(&target(linux), Some("")), None);
}

#[test]
fn make_rules_name_the_files_a_compilation_read() {
    let cases: &[(&str, &[&str])] = &[
        ("unit.o: unit.cpp a.hpp\n", &["unit.cpp", "a.hpp"]),
        (
            "/out/engine_unit_0.o: /out/engine_unit_0.cpp \\\n /src/abi.cpp /src/host.hpp \\\n  /src/lib.hpp\n",
            &["/out/engine_unit_0.cpp", "/src/abi.cpp", "/src/host.hpp", "/src/lib.hpp"],
        ),
        ("u.o: /my\\ src/a.cpp /x/b\\#1.hpp /y/c$$d.hpp\n", &["/my src/a.cpp", "/x/b#1.hpp", "/y/c$d.hpp"]),
        ("u.o: a.cpp\\\n b.hpp", &["a.cpp", "b.hpp"]),
        // MinGW on Windows: drive letters, and lines ended by CR LF.
        ("C:/out/u.o: C:/out/u.cpp \\\r\n C:/src/a.hpp\r\n", &["C:/out/u.cpp", "C:/src/a.hpp"]),
        ("u.o:\n", &[]),
        ("", &[]),
    ];
    for &(rule, expected) in cases {
        assert_eq!(depfile::make_rule(rule), expected, "{rule:?}");
    }
}

#[test]
fn show_includes_lines_are_dependencies_and_the_rest_is_shown() {
    let output = "Note: including file: C:\\src\\abi.cpp\r\n\
                  Note: including file:  C:\\src\\abi.hpp\r\n\
                  Note: including file:   C:\\VS\\include\\optional\r\n\
                  C:\\src\\lib.cpp(3): warning C4100: unused parameter\r\n\
                  Note: including file: /home/me/my src/a b.hpp\n";
    let (deps, others) = depfile::show_includes(output);
    assert_eq!(deps, ["C:\\src\\abi.cpp", "C:\\src\\abi.hpp", "C:\\VS\\include\\optional", "/home/me/my src/a b.hpp"]);
    assert_eq!(others, ["C:\\src\\lib.cpp(3): warning C4100: unused parameter"]);
    assert_eq!(depfile::show_includes(""), (vec![], vec![]));
}

#[test]
fn source_dependencies_json_lists_the_source_and_its_includes() {
    let json = r#"{
        "Version": "1.1",
        "Data": {
            "Source": "c:\\out\\vexa_engine_unit_0.cpp",
            "ProvidedModule": "",
            "Includes": [
                "c:\\src\\abi.cpp",
                "c:\\program files\\vs\\include\\optional",
                "c:\\my \"quoted\" dir\\a\u00e9.hpp"
            ],
            "ImportedModules": [],
            "ImportedHeaderUnits": []
        }
    }"#;
    assert_eq!(
        depfile::source_dependencies(json),
        [
            "c:\\out\\vexa_engine_unit_0.cpp",
            "c:\\src\\abi.cpp",
            "c:\\program files\\vs\\include\\optional",
            "c:\\my \"quoted\" dir\\a\u{e9}.hpp"
        ]
    );
    let surrogates = r#"{"Data": {"Source": "u.cpp", "Includes": ["\ud83d\ude00.h"]}}"#;
    assert_eq!(depfile::source_dependencies(surrogates), ["u.cpp", "\u{1F600}.h"]);
    // Whatever is not of that shape names nothing, and so recompiles the unit.
    for broken in [r#"{"Data": {"Includes": ["a.h", 3]}}"#, r#"{"Data": {"Source": "u.cpp"#, r#"{"Includes": ["\q"]}"#, ""] {
        assert!(depfile::source_dependencies(broken).is_empty(), "{broken}");
    }
}

/// The engine's sources, the viewer's among them, so that all of them are checked.
fn engine_sources() -> (PathBuf, Vec<(String, u64)>) {
    let src = Path::new(env!("CARGO_MANIFEST_DIR")).join("../vexa_derive/engine/src");
    let sources = library::collect_sources(&src, &src);
    (src, sources)
}

/// A program on `PATH` named `name` or `name-N` (the highest N), as Debian installs
/// LLVM's tools.
fn find_tool(name: &str) -> Option<PathBuf> {
    let mut found: Vec<(u32, PathBuf)> = Vec::new();
    for dir in std::env::split_paths(&std::env::var_os("PATH")?) {
        for entry in std::fs::read_dir(&dir).into_iter().flatten().flatten() {
            let file = entry.file_name().to_string_lossy().into_owned();
            let version = match file.strip_prefix(name) {
                Some("") => Some(0),
                Some(rest) => rest.strip_prefix('-').and_then(|v| v.parse().ok()),
                None => None,
            };
            found.extend(version.map(|v| (v, entry.path())));
        }
    }
    found.into_iter().max().map(|(_, path)| path)
}

/// The tools a test needs, or none when one is missing and the test command did not
/// ask for them (`VEXA_REQUIRE_CROSS`, set by run-tests once it has installed them);
/// the test is then skipped, saying so.
fn required(test: &str, tools: &[(&str, Option<PathBuf>)]) -> Option<Vec<PathBuf>> {
    let missing: Vec<&str> = tools.iter().filter(|(_, path)| path.is_none()).map(|(name, _)| *name).collect();
    if missing.is_empty() {
        return Some(tools.iter().map(|(_, path)| path.clone().unwrap()).collect());
    }
    assert!(std::env::var_os("VEXA_REQUIRE_CROSS").is_none(), "{test}: {} required but not installed", missing.join(", "));
    eprintln!("SKIPPED {test}: {} not installed", missing.join(", "));
    None
}

/// Builds the engine with `tools` into a fresh directory as the build script does,
/// builds it once more, and checks that nothing was recompiled the second time;
/// returns the library and the unit directory.
fn build_twice(name: &str, tools: &library::Toolchain) -> (PathBuf, PathBuf) {
    let out = Path::new(env!("CARGO_TARGET_TMPDIR")).join(name);
    let _ = std::fs::remove_dir_all(&out);
    let (src, sources) = engine_sources();
    let lib = library::build(tools, &src, &sources, &out, "vexa_engine");
    let units = out.join("vexa_engine-unity");
    let objects = |ext: &str| -> Vec<(PathBuf, SystemTime)> {
        let entries = std::fs::read_dir(&units).unwrap().flatten();
        let mut found: Vec<_> = entries
            .map(|e| e.path())
            .filter(|p| p.extension().is_some_and(|e| e == ext))
            .map(|p| (p.clone(), p.metadata().unwrap().modified().unwrap()))
            .collect();
        found.sort();
        found
    };
    let ext = toolchain::object_extension(toolchain::dialect(toolchain::compiler_of(&toolchain::split_command(&tools.cxx, library::is_file))));
    let first = objects(ext);
    assert!(first.len() >= 2, "{name}: the engine's units: {first:?}");
    assert_eq!(library::build(tools, &src, &sources, &out, "vexa_engine"), lib);
    assert_eq!(objects(ext), first, "{name}: a second build recompiles nothing");
    (lib, units)
}

fn run(command: &mut Command) -> String {
    let output = command.output().unwrap_or_else(|e| panic!("{command:?}: {e}"));
    let text = String::from_utf8_lossy(&output.stdout).into_owned() + &String::from_utf8_lossy(&output.stderr);
    assert!(output.status.success(), "{command:?}:\n{text}");
    text
}

/// The whole engine compiled, archived and linked into a DLL with MinGW-w64's cross
/// compiler, with the tools the build script picks for a Windows GNU target built on
/// another machine. Nothing here runs the DLL (that needs Windows or Wine).
#[test]
fn the_engine_builds_with_mingw() {
    let target = target("x86_64-pc-windows-gnu");
    let cxx = toolchain::default_compilers(&target, "x86_64-unknown-linux-gnu").remove(0);
    let Some(_) = required("the_engine_builds_with_mingw", &[("x86_64-w64-mingw32-g++", find_tool(&cxx))]) else { return };
    let ar = toolchain::default_archiver(&target, &cxx);
    let tools = library::Toolchain { cxx: cxx.clone(), cxxflags: String::new(), ar, target };
    let (lib, units) = build_twice("mingw", &tools);
    assert!(lib.ends_with("libvexa_engine.a"));
    let rule = std::fs::read_to_string(units.join("vexa_engine_unit_0.d")).unwrap();
    assert!(depfile::make_rule(&rule).iter().any(|d| d.ends_with("abi.hpp")), "{rule}");

    // Every symbol the engine needs is found in MinGW's runtime.
    let dll = lib.with_file_name("vexa_engine.dll");
    run(Command::new(&cxx)
        .args(["-shared", "-static-libstdc++", "-static-libgcc", "-o"])
        .arg(&dll)
        .arg("-Wl,--whole-archive")
        .arg(&lib)
        .arg("-Wl,--no-whole-archive"));
    let exports = run(Command::new("x86_64-w64-mingw32-objdump").arg("-p").arg(&dll));
    for symbol in ["vexa_engine_expand", "vexa_engine_free", "vexa_engine_expand_file"] {
        assert!(exports.contains(symbol), "{symbol} is not exported by the DLL");
    }
}

/// The include directories of MinGW-w64's libstdc++ and C runtime, which stand in for
/// MSVC's standard library (not on this machine) when clang-cl compiles the engine.
fn mingw_library_headers() -> Vec<String> {
    let output = Command::new("x86_64-w64-mingw32-g++").args(["-E", "-x", "c++", "-", "-v"]).stdin(std::process::Stdio::null()).output().unwrap();
    let text = String::from_utf8_lossy(&output.stderr).into_owned();
    let list = text.split("search starts here:").last().unwrap_or_default();
    let dirs = list.lines().skip(1).take_while(|l| l.starts_with(' ')).filter_map(|d| std::fs::canonicalize(d.trim()).ok());
    let dirs = dirs.map(|d| d.to_string_lossy().into_owned());
    // GCC's own headers (intrinsics, fixed headers) are clang's business.
    dirs.filter(|d| d.contains("/c++") || !d.contains("/lib/gcc/")).collect()
}

/// The whole engine compiled by clang-cl in MSVC mode (MSVC's flags, its dependency
/// tracking by /showIncludes, COFF objects for x86_64-pc-windows-msvc) and archived by
/// llvm-lib. This machine has no MSVC headers: MinGW-w64's libstdc++ and C headers stand
/// in for them (with the GNU version and strict mode they expect), so MSVC's own
/// standard library is not checked, nor linking with its runtime, nor cl.exe itself.
/// Each source is a unit of its own here: libstdc++'s two `operator==` of
/// `basic_string_view` get one name in MSVC's mangling, which clang refuses once a unit
/// uses both, as unity units of several sources do (MSVC's library has no such pair).
#[test]
fn the_engine_builds_with_clang_cl_in_msvc_mode() {
    let tools = [
        ("clang-cl", find_tool("clang-cl")),
        ("llvm-lib", find_tool("llvm-lib")),
        ("llvm-nm", find_tool("llvm-nm")),
        ("x86_64-w64-mingw32-g++ (for its headers)", find_tool("x86_64-w64-mingw32-g++")),
    ];
    let Some(found) = required("the_engine_builds_with_clang_cl_in_msvc_mode", &tools) else { return };
    let target = target("x86_64-pc-windows-msvc");
    let mut cxxflags = ["--target=x86_64-pc-windows-msvc", "/clang:-fgnuc-version=12", "-D__STRICT_ANSI__"].join(" ");
    for dir in mingw_library_headers() {
        cxxflags += &format!(" -imsvc {dir}");
    }
    let ar = found[1].to_string_lossy().into_owned();
    let tools = library::Toolchain { cxx: found[0].to_string_lossy().into_owned(), cxxflags, ar: ar.clone(), target };

    let out = Path::new(env!("CARGO_TARGET_TMPDIR")).join("clang-cl");
    let _ = std::fs::remove_dir_all(&out);
    let (src, sources) = engine_sources();
    let libs: Vec<PathBuf> = std::thread::scope(|scope| {
        let builds: Vec<_> = sources
            .chunks(sources.len().div_ceil(8))
            .enumerate()
            .map(|(chunk, group)| {
                let (tools, src, out) = (&tools, &src, &out);
                scope.spawn(move || {
                    let dirs = group.iter().enumerate().map(|(i, _)| out.join(format!("{chunk}-{i}")));
                    dirs.zip(group).map(|(dir, source)| library::build(tools, src, std::slice::from_ref(source), &dir, "vexa_engine")).collect::<Vec<_>>()
                })
            })
            .collect();
        builds.into_iter().flat_map(|b| b.join().unwrap()).collect()
    });
    assert!(libs.iter().all(|lib| lib.ends_with("vexa_engine.lib")), "{libs:?}");

    let units = libs[0].with_file_name("vexa_engine-unity");
    let object = units.join("vexa_engine_unit_0.obj");
    assert_eq!(std::fs::read(&object).unwrap()[..2], [0x64, 0x86], "an x86-64 COFF object");
    let built = object.metadata().unwrap().modified().unwrap();
    library::build(&tools, &src, &sources[..1], libs[0].parent().unwrap(), "vexa_engine");
    assert_eq!(object.metadata().unwrap().modified().unwrap(), built, "a second build recompiles nothing");
    let deps = std::fs::read_to_string(units.join("vexa_engine_unit_0.d")).unwrap();
    assert!(deps.lines().any(|d| d.ends_with(&sources[0].0)) && deps.lines().any(|d| d.ends_with("string")), "{deps}");

    // The units archived as one library, which defines the engine's entry points.
    let engine = out.join("vexa_engine.lib");
    run(Command::new(&ar).args(toolchain::archive_args(&ar, &engine, &libs)));
    let symbols = run(Command::new(&found[2]).arg(&engine));
    for symbol in ["vexa_engine_expand", "vexa_engine_free", "vexa_engine_expand_file"] {
        assert!(symbols.lines().any(|l| l.ends_with(&format!(" T {symbol}"))), "{symbol} is not defined in the library");
    }
}

/// The build of the derives with a compiler variable naming no program: it stops
/// with the variable and what to set.
#[test]
fn a_compiler_that_cannot_run_stops_the_build_naming_the_variables() {
    let repo = Path::new(env!("CARGO_MANIFEST_DIR")).join("..");
    let mut cargo = Command::new(std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into()));
    cargo
        .args(["build", "--offline", "--quiet", "-p", "vexa_derive", "--manifest-path"])
        .arg(repo.join("Cargo.toml"))
        .env("CARGO_TARGET_DIR", Path::new(env!("CARGO_TARGET_TMPDIR")).join("no-compiler"))
        .env("CXX", "/nonexistent/c++ -O2");
    for (name, _) in std::env::vars().filter(|(name, _)| name.starts_with("CXX_") || name.ends_with("_CXX")) {
        cargo.env_remove(name);
    }
    let output = cargo.output().unwrap();
    let stderr = String::from_utf8_lossy(&output.stderr);
    assert!(!output.status.success(), "{stderr}");
    assert!(stderr.contains("vexa_derive needs a C++20 compiler to build its engine, and none could be run:"), "{stderr}");
    assert!(stderr.contains("`/nonexistent/c++ -O2` (from CXX): No such file or directory"), "{stderr}");
    assert!(stderr.contains("Set CXX (or CXX_") && stderr.contains("HOST_CXX) to the command of a C++20 compiler."), "{stderr}");
}
