//! The engine's vocabulary tables against the copies and sources they must match:
//! the helper attributes `vexa_derive/src/lib.rs` registers (a literal list the
//! compiler needs) and the builder setters `vexa_core` declares (the names behind
//! the "did you mean" notes).

use std::collections::BTreeSet;
use std::fs;
use std::path::{Path, PathBuf};

fn root() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).parent().unwrap().to_path_buf()
}

fn read(path: &str) -> String {
    fs::read_to_string(root().join(path)).unwrap_or_else(|e| panic!("{path}: {e}"))
}

/// The text between `open` (at `start`, a `{` or `(`) and its closing partner.
fn balanced(text: &str, start: usize) -> &str {
    let (open, close) = match text.as_bytes()[start] {
        b'{' => (b'{', b'}'),
        _ => (b'(', b')'),
    };
    let mut depth = 0;
    for (i, &b) in text.as_bytes().iter().enumerate().skip(start) {
        if b == open {
            depth += 1;
        } else if b == close {
            depth -= 1;
            if depth == 0 {
                return &text[start + 1..i];
            }
        }
    }
    panic!("unbalanced text after byte {start}");
}

/// The arguments of every `macro(…)` line of an engine `.def` table.
fn def_rows(text: &str, macro_name: &str) -> Vec<Vec<String>> {
    let prefix = format!("{macro_name}(");
    text.lines()
        .filter(|line| line.starts_with(&prefix))
        .map(|line| {
            let args = balanced(line, macro_name.len());
            args.split(',').map(|a| a.trim().trim_matches('"').to_string()).collect()
        })
        .collect()
}

fn without_line_comments(text: &str) -> String {
    text.lines().map(|line| line.split("//").next().unwrap()).collect::<Vec<_>>().join("\n")
}

#[test]
fn registered_helper_attributes_are_the_engine_table() {
    let table = def_rows(&read("vexa_derive/engine/src/vocab/helper_attrs.def"), "VEXA_HELPER_ATTR");
    let lib = without_line_comments(&read("vexa_derive/src/lib.rs"));
    for (column, derive) in ["Parser", "Args", "Subcommand", "ValueEnum"].iter().enumerate() {
        let expected: BTreeSet<&str> =
            table.iter().filter(|row| row[2 + column] == "1").map(|row| row[1].as_str()).collect();
        let marker = format!("#[proc_macro_derive({derive}, attributes");
        let at = lib.find(&marker).unwrap_or_else(|| panic!("lib.rs registers no {derive}"));
        let registered: BTreeSet<&str> =
            balanced(&lib, at + marker.len()).split(',').map(str::trim).filter(|s| !s.is_empty()).collect();
        assert_eq!(registered, expected, "helper attributes of {derive}");
    }
}

/// The public setters (`pub fn name(self …) -> Self`, or made by a `…_setters!`
/// macro) in every `impl Builder {` block of the runtime's sources.
fn runtime_setters(builder: &str) -> BTreeSet<String> {
    let mut setters = BTreeSet::new();
    let mut dirs = vec![root().join("vexa_core/src")];
    while let Some(dir) = dirs.pop() {
        for entry in fs::read_dir(&dir).unwrap() {
            let path = entry.unwrap().path();
            if path.is_dir() {
                dirs.push(path);
            } else if path.extension().is_some_and(|e| e == "rs") {
                let text = without_line_comments(&fs::read_to_string(&path).unwrap());
                let header = format!("impl {builder} {{");
                for (at, _) in text.match_indices(&header) {
                    collect_setters(balanced(&text, at + header.len() - 1), &mut setters);
                }
            }
        }
    }
    setters
}

fn collect_setters(body: &str, setters: &mut BTreeSet<String>) {
    for (at, _) in body.match_indices("pub fn ") {
        let rest = &body[at + "pub fn ".len()..];
        let name: String = rest.chars().take_while(|c| c.is_alphanumeric() || *c == '_').collect();
        let signature = &rest[..rest.find('{').unwrap_or(rest.len())];
        let params = signature.split_once('(').map_or("", |(_, p)| p).trim_start();
        if (params.starts_with("self") || params.starts_with("mut self")) && signature.contains("-> Self") {
            setters.insert(name);
        }
    }
    // `flag_setters! { name; }`, `option_setters! { name => field: T; }`,
    // `id_list_setters! { one, many => field; }`, `alias_setters! { one, many => …; }`.
    for (at, _) in body.match_indices("_setters!") {
        let open = at + body[at..].find('{').unwrap();
        for entry in balanced(body, open).split(';') {
            let names = entry.split("=>").next().unwrap();
            for name in names.split(',') {
                let name = name.lines().filter(|l| !l.trim_start().starts_with("#[")).collect::<String>();
                let name = name.trim();
                if !name.is_empty() {
                    setters.insert(name.to_string());
                }
            }
        }
    }
}

#[test]
fn hint_methods_are_the_runtime_setters() {
    let table = read("vexa_derive/engine/src/vocab/builder_methods.def");
    for (macro_name, builder) in [
        ("VEXA_ARG_METHOD", "Arg"),
        ("VEXA_COMMAND_METHOD", "Command"),
        ("VEXA_GROUP_METHOD", "ArgGroup"),
        ("VEXA_VALUE_METHOD", "PossibleValue"),
    ] {
        let listed: BTreeSet<String> = def_rows(&table, macro_name).into_iter().map(|row| row[0].clone()).collect();
        let setters = runtime_setters(builder);
        assert!(setters.len() > 3, "found no setters of {builder}: the scan no longer reads vexa_core");
        let missing: Vec<_> = setters.difference(&listed).collect();
        let stale: Vec<_> = listed.difference(&setters).collect();
        assert!(missing.is_empty(), "setters of {builder} missing from builder_methods.def: {missing:?}");
        assert!(stale.is_empty(), "builder_methods.def lists what {builder} does not set: {stale:?}");
    }
}
