//! `#[derive(ValueEnum)]`: possible values in declaration order, with help texts,
//! names and aliases, and lookup by name.

use std::marker::PhantomData;
use vexa::ValueEnum;

#[derive(ValueEnum, Clone, Debug, PartialEq)]
#[value(rename_all = "snake")]
enum Level {
    /// Only errors.
    ErrorOnly,
    /// Everything, including
    /// the details.
    VeryVerbose,
    #[value(name = "q", alias = "silent", alias = "mute")]
    Quiet,
    #[value(skip)]
    #[allow(dead_code)]
    Internal(u8),
}

#[derive(ValueEnum, Clone, Debug, PartialEq)]
enum Shape<T: Clone + Send + 'static> {
    RoundThing,
    #[value(skip)]
    #[allow(dead_code)]
    Marker(PhantomData<T>),
}

fn names<E: ValueEnum>() -> Vec<String> {
    E::value_variants().iter().map(|v| v.to_possible_value().unwrap().get_name().to_string()).collect()
}

#[test]
fn possible_values_follow_declaration_order_and_naming() {
    assert_eq!(names::<Level>(), ["error_only", "very_verbose", "q"]);
    assert_eq!(names::<Shape<u8>>(), ["round-thing"]);
}

#[test]
fn doc_comments_become_help_texts() {
    let helps: Vec<Option<String>> = Level::value_variants()
        .iter()
        .map(|v| v.to_possible_value().unwrap().get_help().map(|h| h.to_string()))
        .collect();
    assert_eq!(helps, [Some("Only errors".to_string()), Some("Everything, including the details".to_string()), None]);
}

#[test]
fn from_str_finds_names_and_aliases() {
    assert_eq!(Level::from_str("error_only", false), Ok(Level::ErrorOnly));
    assert_eq!(Level::from_str("silent", false), Ok(Level::Quiet));
    assert_eq!(Level::from_str("mute", false), Ok(Level::Quiet));
    assert_eq!(Level::from_str("Q", true), Ok(Level::Quiet));
    assert!(Level::from_str("Q", false).is_err());
    assert!(Level::from_str("internal", false).is_err());
    assert_eq!(Shape::<u8>::from_str("round-thing", false), Ok(Shape::RoundThing));
}

#[test]
fn skipped_variants_have_no_possible_value() {
    assert!(Level::Internal(3).to_possible_value().is_none());
}
