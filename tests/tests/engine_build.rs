//! The build script's decisions about the engine: the variables naming the host's
//! tools, the grouping of the sources into unity units, and the reading of the
//! compiler's dependency files that decides what to recompile.

// The unit size the build script uses is a tuning choice, not tested here.
#[allow(dead_code)]
#[path = "../../vexa_derive/build/unity.rs"]
mod unity;

use unity::{dependencies, group_sources, tool_var_names, unit_text};

#[test]
fn host_tools_are_looked_up_most_specific_first() {
    assert_eq!(
        tool_var_names("x86_64-unknown-linux-gnu", "CXX"),
        ["CXX_x86_64-unknown-linux-gnu", "CXX_x86_64_unknown_linux_gnu", "HOST_CXX", "CXX"]
    );
    assert_eq!(tool_var_names("aarch64-apple-darwin", "AR")[1], "AR_aarch64_apple_darwin");
}

fn sources(sizes: &[u64]) -> Vec<(String, u64)> {
    sizes.iter().enumerate().map(|(i, &len)| (format!("dir/file_{i:02}.cpp"), len)).collect()
}

fn unit_sizes(groups: &[Vec<String>], sources: &[(String, u64)]) -> Vec<u64> {
    let size = |path: &String| sources.iter().find(|(p, _)| p == path).map(|(_, len)| *len).unwrap();
    groups.iter().map(|g| g.iter().map(size).sum()).collect()
}

#[test]
fn sources_are_split_into_balanced_units_in_order() {
    // (file sizes, bytes per unit, expected number of units)
    let cases: &[(&[u64], u64, usize)] = &[
        (&[10, 20, 30], 100, 1),
        (&[50; 8], 100, 4),
        (&[5000, 3000, 8000, 4000, 2000, 6000, 1000, 7000, 4000, 3000, 43000, 2000], 30_000, 3),
        (&[90, 10, 10, 10], 60, 2),
        (&[1], 1, 1),
    ];
    for &(sizes, unit_bytes, expected_units) in cases {
        let sources = sources(sizes);
        let groups = group_sources(&sources, unit_bytes);
        assert_eq!(groups.len(), expected_units, "units for {sizes:?} at {unit_bytes}");
        let flattened: Vec<&String> = groups.iter().flatten().collect();
        let paths: Vec<&String> = sources.iter().map(|(p, _)| p).collect();
        assert_eq!(flattened, paths, "every source once, in order, for {sizes:?}");
        assert!(groups.iter().all(|g| !g.is_empty()), "no empty unit for {sizes:?}");
        // No unit exceeds its share of the total by more than its last file.
        let share = sizes.iter().sum::<u64>().div_ceil(expected_units as u64);
        let largest = *sizes.iter().max().unwrap();
        for size in unit_sizes(&groups, &sources) {
            assert!(size <= share + largest, "unit of {size} bytes for a share of {share} in {sizes:?}");
        }
    }
}

#[test]
fn a_new_source_joins_a_unit() {
    let before = sources(&[4000; 30]);
    let mut after = before.clone();
    after.insert(15, ("dir/file_14a.cpp".to_string(), 4000));
    let (old, new) = (group_sources(&before, 40_000), group_sources(&after, 40_000));
    assert_eq!(old.len(), 3);
    assert_eq!(new.len(), 4, "the added file makes the engine one unit larger");
    assert!(new.iter().flatten().any(|p| p == "dir/file_14a.cpp"));
}

#[test]
fn a_unit_names_its_compiler_and_includes_its_sources() {
    let text = unit_text("g++ -std=c++20 -O1", &["a.cpp".to_string(), "syntax/b.cpp".to_string()]);
    assert!(text.lines().any(|l| l == "// g++ -std=c++20 -O1"), "{text}");
    assert!(text.ends_with("#include \"a.cpp\"\n#include \"syntax/b.cpp\"\n"), "{text}");
    assert_ne!(text, unit_text("clang++ -std=c++20 -O1", &["a.cpp".to_string(), "syntax/b.cpp".to_string()]));
}

#[test]
fn dependency_files_are_read_as_make_rules() {
    let cases: &[(&str, &[&str])] = &[
        ("unit.o: unit.cpp a.hpp\n", &["unit.cpp", "a.hpp"]),
        (
            "/out/engine_unit_0.o: /out/engine_unit_0.cpp \\\n /src/abi.cpp /src/host.hpp \\\n  /src/lib.hpp\n",
            &["/out/engine_unit_0.cpp", "/src/abi.cpp", "/src/host.hpp", "/src/lib.hpp"],
        ),
        ("u.o: /my\\ src/a.cpp /x/b\\#1.hpp /y/c$$d.hpp\n", &["/my src/a.cpp", "/x/b#1.hpp", "/y/c$d.hpp"]),
        ("u.o: a.cpp\\\n b.hpp", &["a.cpp", "b.hpp"]),
        ("u.o:\n", &[]),
        ("", &[]),
    ];
    for &(rule, expected) in cases {
        assert_eq!(dependencies(rule), expected, "{rule:?}");
    }
}
