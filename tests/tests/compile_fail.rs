//! Compile-fail tests. Every program in `tests/ui/examples/` must fail to compile
//! with exactly one error, described by the fixture's header comments:
//!
//! ```text
//! //@ error: the first line of the message
//! //@ error+: a further line of the message (lines are joined with "\n")
//! //@ underline: the source text the error points at
//! //@ underline+: a further line of it, for an error spanning several lines
//! ```
//!
//! One `cargo build` builds all fixtures with JSON diagnostics, in the target
//! directory `target/ui` so that it shares nothing with the outer build and never
//! waits on its lock. Every mismatch of every fixture is reported together.

use std::collections::{BTreeMap, BTreeSet};
use std::fs;
use std::path::Path;
use std::process::Command;
use vexa_tests::json::Json;

#[test]
fn every_fixture_fails_with_its_expected_error() {
    let workspace = Path::new(env!("CARGO_MANIFEST_DIR"))
        .parent()
        .unwrap()
        .to_path_buf();
    let ui = workspace.join("tests").join("ui");
    let fixtures = read_fixtures(&ui.join("examples"));
    assert!(
        !fixtures.is_empty(),
        "no fixtures in {}",
        ui.join("examples").display()
    );
    let build = build_fixtures(&ui, &workspace.join("target").join("ui"));

    let mut report = String::new();
    for (name, fixture) in &fixtures {
        let problems = check(fixture, &build, name);
        if !problems.is_empty() {
            report += &format!("\n{name} (tests/ui/examples/{name}.rs):\n");
            problems
                .iter()
                .for_each(|p| report += &format!("  {}\n", p.replace('\n', "\n  ")));
        }
    }
    if !build.other_errors.is_empty() {
        report += "\nerrors outside the fixtures (a dependency did not build):\n";
        build
            .other_errors
            .iter()
            .for_each(|e| report += &format!("{e}\n"));
    }
    assert!(
        report.is_empty(),
        "compile-fail fixtures do not fail as expected:\n{report}"
    );
}

/// What a fixture's header says the compiler must report.
struct Fixture {
    error: Option<Vec<String>>,
    underline: Option<Vec<String>>,
    header_problems: Vec<String>,
}

/// One error the compiler reported.
#[derive(PartialEq)]
struct Diagnostic {
    message: String,
    underline: String,
    location: String,
}

#[derive(Default)]
struct Build {
    errors: BTreeMap<String, Vec<Diagnostic>>,
    compiled: BTreeSet<String>,
    other_errors: Vec<String>,
}

fn read_fixtures(dir: &Path) -> BTreeMap<String, Fixture> {
    let entries =
        fs::read_dir(dir).unwrap_or_else(|e| panic!("cannot read {}: {e}", dir.display()));
    let paths = entries
        .map(|entry| entry.unwrap().path())
        .filter(|p| p.extension().is_some_and(|e| e == "rs"));
    paths
        .map(|path| {
            let name = path.file_stem().unwrap().to_string_lossy().into_owned();
            let source = fs::read_to_string(&path)
                .unwrap_or_else(|e| panic!("cannot read {}: {e}", path.display()));
            (name, parse_header(&source))
        })
        .collect()
}

fn parse_header(source: &str) -> Fixture {
    let mut fixture = Fixture {
        error: None,
        underline: None,
        header_problems: Vec::new(),
    };
    for line in source.lines() {
        let Some(directive) = line.strip_prefix("//@ ") else {
            continue;
        };
        let (key, value) = directive.split_once(':').unwrap_or((directive, ""));
        let value = value.strip_prefix(' ').unwrap_or(value).to_string();
        let (target, continues) = match key {
            "error" => (&mut fixture.error, false),
            "error+" => (&mut fixture.error, true),
            "underline" => (&mut fixture.underline, false),
            "underline+" => (&mut fixture.underline, true),
            _ => {
                fixture
                    .header_problems
                    .push(format!("unknown header line `{line}`"));
                continue;
            }
        };
        match (target.as_mut(), continues) {
            (None, false) => *target = Some(vec![value]),
            (Some(lines), true) => lines.push(value),
            (Some(_), false) => fixture
                .header_problems
                .push(format!("`//@ {key}:` given twice")),
            (None, true) => fixture
                .header_problems
                .push(format!("`//@ {key}:` before its first line")),
        }
    }
    for (key, value) in [("error", &fixture.error), ("underline", &fixture.underline)] {
        if value.is_none() {
            fixture
                .header_problems
                .push(format!("the header has no `//@ {key}:` line"));
        }
    }
    fixture
}

fn build_fixtures(ui: &Path, target_dir: &Path) -> Build {
    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    let output = Command::new(cargo)
        .args([
            "build",
            "--offline",
            "--examples",
            "--keep-going",
            "--message-format=json",
            "--manifest-path",
        ])
        .arg(ui.join("Cargo.toml"))
        .env("CARGO_TARGET_DIR", target_dir)
        // Every derive checks its runs of text against records (the library of the
        // fixtures holds the definitions whose tokens are hardest to show as text).
        .env("VEXA_DERIVE_CHECK_RUNS", "1")
        .output()
        .expect("cannot run cargo");
    let mut build = Build::default();
    let mut records = 0;
    for line in String::from_utf8_lossy(&output.stdout)
        .lines()
        .filter(|l| l.starts_with('{'))
    {
        let record =
            Json::parse(line).unwrap_or_else(|e| panic!("cargo printed bad JSON ({e}): {line}"));
        records += 1;
        let target = &record["target"];
        let is_fixture = target["kind"]
            .elements()
            .iter()
            .any(|k| k.as_str() == Some("example"));
        let name = target["name"].as_str().unwrap_or_default().to_string();
        match record["reason"].as_str() {
            Some("compiler-artifact") if is_fixture => {
                build.compiled.insert(name);
            }
            Some("compiler-message") if is_error(&record["message"]) => match is_fixture {
                // The compiler repeats an error for each expansion of the same user
                // tokens (the derive emits a field's attributes in both augment
                // functions); cargo shows it once, and so does this count.
                true => {
                    let found = diagnostic(&record["message"]);
                    let errors = build.errors.entry(name).or_default();
                    if !errors.contains(&found) {
                        errors.push(found);
                    }
                }
                false => build.other_errors.push(
                    record["message"]["rendered"]
                        .as_str()
                        .unwrap_or(line)
                        .to_string(),
                ),
            },
            _ => {}
        }
    }
    assert!(
        records > 0,
        "cargo built nothing:\n{}",
        String::from_utf8_lossy(&output.stderr)
    );
    build
}

/// An error of the program itself, not the "aborting due to" summary.
fn is_error(message: &Json) -> bool {
    let text = message["message"].as_str().unwrap_or_default();
    message["level"].as_str() == Some("error") && !text.starts_with("aborting due to")
}

fn diagnostic(message: &Json) -> Diagnostic {
    let spans = message["spans"].elements();
    let primary = spans
        .iter()
        .find(|s| s["is_primary"].as_bool() == Some(true));
    let location = primary.map_or("no location".to_string(), |s| {
        let file = s["file_name"].as_str().unwrap_or("?");
        format!(
            "{file}:{}:{}",
            s["line_start"].as_usize().unwrap_or(0),
            s["column_start"].as_usize().unwrap_or(0)
        )
    });
    Diagnostic {
        message: message["message"].as_str().unwrap_or_default().to_string(),
        underline: primary.map(underlined_text).unwrap_or_default(),
        location,
    }
}

/// The highlighted part of each source line of a span, joined with "\n".
fn underlined_text(span: &Json) -> String {
    let lines = span["text"].elements().iter().map(|line| {
        let start = line["highlight_start"]
            .as_usize()
            .unwrap_or(1)
            .saturating_sub(1);
        let end = line["highlight_end"]
            .as_usize()
            .unwrap_or(1)
            .saturating_sub(1);
        line["text"]
            .as_str()
            .unwrap_or_default()
            .chars()
            .skip(start)
            .take(end.saturating_sub(start))
            .collect()
    });
    lines.collect::<Vec<String>>().join("\n")
}

fn check(fixture: &Fixture, build: &Build, name: &str) -> Vec<String> {
    let mut problems = fixture.header_problems.clone();
    let errors = build.errors.get(name).map_or(&[][..], Vec::as_slice);
    if build.compiled.contains(name) {
        problems.push("compiles, but must fail".to_string());
    } else if errors.is_empty() {
        problems.push("was not compiled (see the errors outside the fixtures)".to_string());
    } else if errors.len() > 1 {
        problems.push(format!("{} errors instead of one:", errors.len()));
        errors.iter().for_each(|e| {
            problems.push(format!(
                "- {:?} at {} ({:?})",
                e.message, e.location, e.underline
            ))
        });
    } else if let (Some(error), Some(underline)) = (&fixture.error, &fixture.underline) {
        let found = &errors[0];
        for (what, expected, actual) in [
            ("message", error, &found.message),
            ("underline", underline, &found.underline),
        ] {
            let expected = expected.join("\n");
            if &expected != actual {
                problems.push(format!(
                    "{what}\n  expected: {expected:?}\n  found:    {actual:?} at {}",
                    found.location
                ));
            }
        }
    }
    problems
}
