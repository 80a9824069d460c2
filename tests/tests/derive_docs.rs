//! The documentation each derive is registered with begins with its one-line
//! summary (and, for `Parser`, the paragraph after it), before the longer text.

const OPENINGS: [(&str, &str); 4] = [
    ("ValueEnum", "Generates the `ValueEnum` impl.\n\n"),
    (
        "Parser",
        "Generates the `Parser` implementation.\n\n\
         This is far less verbose than defining the `vexa::Command` struct manually,\n\
         receiving an instance of `vexa::ArgMatches` from conducting parsing, and then\n\
         implementing a conversion code to instantiate an instance of the user\n\
         context struct.\n\n",
    ),
    ("Subcommand", "Generates the `Subcommand` impl.\n\n"),
    ("Args", "Generates the `Args` impl.\n\n"),
];

/// The doc comment written right above `#[proc_macro_derive(«name», …)]`, one
/// line per `///` line, without the `/// ` prefix.
fn doc_of(source: &str, name: &str) -> String {
    let lines: Vec<&str> = source.lines().collect();
    let at = lines
        .iter()
        .position(|l| l.starts_with(&format!("#[proc_macro_derive({name},")))
        .unwrap_or_else(|| panic!("no registration of {name}"));
    let doc: Vec<&str> = lines[..at].iter().rev().take_while(|l| l.starts_with("///")).copied().collect();
    doc.iter().rev().map(|l| format!("{}\n", l.trim_start_matches("///").strip_prefix(' ').unwrap_or(""))).collect()
}

#[test]
fn each_derive_opens_with_its_summary() {
    let path = concat!(env!("CARGO_MANIFEST_DIR"), "/../vexa_derive/src/lib.rs");
    let source = std::fs::read_to_string(path).unwrap();
    for (name, opening) in OPENINGS {
        let doc = doc_of(&source, name);
        assert!(doc.starts_with(opening), "the documentation of {name} begins otherwise:\n{doc}");
        assert!(doc.len() > opening.len(), "the longer text of {name} is gone");
    }
}
