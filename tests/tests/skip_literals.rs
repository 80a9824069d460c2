//! `skip = <number literal>`: the derive refuses exactly the cells of its table
//! (vexa_derive/engine/src/vocab/skip_literals.def) that the compiler refuses. Each
//! cell is compiled here as `(literal).into()` into its number type, and the fields
//! the table accepts are derived below; where the derive suggests the literal with
//! the field type as its suffix, that literal compiles.

use std::path::Path;
use std::process::Command;
use vexa::Parser;

const LITERALS: [&str; 3] = ["42", "-1", "1.5"];

/// (field type, whether each of `LITERALS` turns into it), as the table says.
fn table() -> Vec<(String, [bool; 3])> {
    let def = Path::new(env!("CARGO_MANIFEST_DIR")).join("../vexa_derive/engine/src/vocab/skip_literals.def");
    let text = std::fs::read_to_string(&def).unwrap_or_else(|e| panic!("cannot read {}: {e}", def.display()));
    let rows = text.lines().filter_map(|l| l.strip_prefix("VEXA_SKIP_LITERAL(")?.strip_suffix(')'));
    rows.map(|row| {
        let cells: Vec<&str> = row.split(", ").collect();
        assert_eq!(cells.len(), 4, "bad row `{row}`");
        let flag = |c: &str| match c {
            "true" => true,
            "false" => false,
            _ => panic!("bad cell `{c}` in `{row}`"),
        };
        (cells[0].to_string(), [flag(cells[1]), flag(cells[2]), flag(cells[3])])
    })
    .collect()
}

/// The lines of `source` the compiler reports an error on.
fn lines_refused(source: &str) -> Vec<usize> {
    let dir = Path::new(env!("CARGO_TARGET_TMPDIR"));
    let file = dir.join("skip_literal_cells.rs");
    std::fs::write(&file, source).unwrap();
    let rustc = std::env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let output = Command::new(rustc)
        .args(["--edition", "2021", "--crate-type", "lib", "--emit=metadata", "--error-format=short", "--out-dir"])
        .arg(dir)
        .arg(&file)
        .output()
        .expect("cannot run rustc");
    let stderr = String::from_utf8_lossy(&output.stderr);
    let mut lines: Vec<usize> = stderr
        .lines()
        .filter(|l| l.contains(": error"))
        .filter_map(|l| l.split(':').nth(1)?.parse().ok())
        .collect();
    lines.dedup();
    assert_eq!(lines.is_empty(), output.status.success(), "rustc said:\n{stderr}");
    lines
}

#[test]
fn the_table_is_what_the_compiler_accepts() {
    let table = table();
    assert!(!table.is_empty(), "no rows read from the table");
    let mut cells = Vec::new();
    let mut source = String::new();
    for (ty, takes) in &table {
        for (literal, takes) in LITERALS.iter().zip(takes) {
            source += &format!("pub fn cell_{}() -> {ty} {{ ({literal}).into() }}\n", cells.len());
            cells.push((ty, *literal, *takes));
        }
    }
    // Where the derive refuses a literal and its note says to give it the field's
    // type, the literal with that suffix must compile.
    let mut suggested = Vec::new();
    for (ty, literal, _) in cells.iter().filter(|(ty, literal, takes)| !takes && suggests_suffix(ty, literal)) {
        source += &format!("pub fn suggestion_{}() -> {ty} {{ ({literal}{ty}).into() }}\n", suggested.len());
        suggested.push((source.lines().count(), format!("{literal}{ty}")));
    }
    let refused = lines_refused(&source);
    let mut wrong: Vec<String> = cells
        .iter()
        .enumerate()
        .filter(|(i, (_, _, takes))| refused.contains(&(i + 1)) == *takes)
        .map(|(_, (ty, literal, takes))| format!("`({literal}).into()` into `{ty}`: the table says {takes}"))
        .collect();
    wrong.extend(suggested.iter().filter(|(line, _)| refused.contains(line)).map(|(_, text)| format!("the suggestion fails: {text}")));
    assert!(wrong.is_empty(), "the table disagrees with the compiler:\n{}", wrong.join("\n"));
}

/// Whether the derive's note for a refused `literal` suggests writing it with the
/// field type as suffix: not for a float into an integer, nor a negative number
/// into an unsigned type.
fn suggests_suffix(ty: &str, literal: &str) -> bool {
    let float_into_integer = literal.contains('.') && !ty.starts_with('f');
    let negative_into_unsigned = literal.starts_with('-') && ty.starts_with('u');
    !float_into_integer && !negative_into_unsigned
}

macro_rules! skipped_through_fragments {
    ($name:ident, $literal:literal, $expr:expr) => {
        #[derive(Parser, Debug)]
        struct $name {
            #[arg(skip = $literal)]
            small: u8,
            #[arg(skip = $expr)]
            signed: i8,
        }
    };
}

skipped_through_fragments!(Fragments, 42, -1);

#[derive(Parser, Debug)]
struct Accepted {
    #[arg(skip = 42)]
    small: u8,
    #[arg(skip = -1)]
    signed: i8,
    #[arg(skip = 1.5)]
    single: f32,
    #[arg(skip = -1)]
    wide: i128,
    #[arg(skip = 42)]
    double: f64,
}

#[test]
fn fields_the_table_accepts_are_derived() {
    let a = Accepted::try_parse_from(["tool"]).unwrap();
    assert_eq!((a.small, a.signed, a.single, a.wide, a.double), (42, -1, 1.5, -1, 42.0));
    let f = Fragments::try_parse_from(["tool"]).unwrap();
    assert_eq!((f.small, f.signed), (42, -1));
}
