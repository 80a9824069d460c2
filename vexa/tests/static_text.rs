//! Builder texts: a literal is kept as it is, a run-time text in any form
//! is the same text, an application's own types and styled text convert into
//! texts, and `None` clears a text setting.

use std::borrow::Cow;
use std::collections::hash_map::DefaultHasher;
use std::hash::{Hash, Hasher};

use vexa::builder::{PossibleValue, Str};
use vexa::{Arg, Command, Id};

const LITERAL: &str = "release";

fn hash_of(value: &impl Hash) -> u64 {
    let mut hasher = DefaultHasher::new();
    value.hash(&mut hasher);
    hasher.finish()
}

#[test]
fn a_literal_is_kept_without_copying_wherever_the_builder_stores_it() {
    let cmd = Command::new(LITERAL)
        .version(LITERAL)
        .alias(LITERAL)
        .arg(Arg::new(LITERAL).long(LITERAL).visible_alias(LITERAL).value_name(LITERAL).help_heading(LITERAL));
    let arg = cmd.get_arguments().next().unwrap();
    let value = PossibleValue::new(LITERAL).alias(LITERAL);
    let (text, borrowed, id) = (Str::from(LITERAL), Str::from(Cow::Borrowed(LITERAL)), Id::from(LITERAL));
    let stored: [(&str, &str); 10] = [
        ("Str", &text),
        ("Cow::Borrowed", &borrowed),
        ("Id", id.as_str()),
        ("command name", cmd.get_name()),
        ("version", cmd.get_version().unwrap()),
        ("command alias", cmd.get_all_aliases().next().unwrap()),
        ("argument id", arg.get_id().as_str()),
        ("long", arg.get_long().unwrap()),
        ("help heading", arg.get_help_heading().unwrap()),
        ("possible value alias", value.get_aliases().next().unwrap()),
    ];
    for (place, text) in stored {
        assert_eq!(text.as_ptr(), LITERAL.as_ptr(), "{place} holds a copy");
    }
    assert_eq!(arg.get_value_names().unwrap()[0].as_ptr(), LITERAL.as_ptr(), "value name holds a copy");
    assert_eq!(arg.get_visible_aliases()[0].as_ptr(), LITERAL.as_ptr(), "argument alias holds a copy");
}

#[test]
fn every_form_of_a_text_is_equal_ordered_and_hashed_as_its_text() {
    let forms: [(&str, Str); 6] = [
        ("&'static str", Str::from(LITERAL)),
        ("String", Str::from(LITERAL.to_owned())),
        ("&String", Str::from(&LITERAL.to_owned())),
        ("Box<str>", Str::from(Box::<str>::from(LITERAL))),
        ("Cow::Owned", Str::from(Cow::<'static, str>::Owned(LITERAL.to_owned()))),
        ("clone of an owned text", Str::from(LITERAL.to_owned()).clone()),
    ];
    let literal = Str::from(LITERAL);
    let (before, after) = (Str::from("proceed"), Str::from("releases".to_owned()));
    for (form, text) in &forms {
        assert_eq!(text, &literal, "{form}");
        assert_eq!(text.as_str(), LITERAL, "{form}");
        assert!(*text == *LITERAL && *text == LITERAL.to_owned(), "{form}: against str and String");
        assert_eq!(hash_of(text), hash_of(&literal), "{form}");
        assert_eq!(hash_of(text), hash_of(&LITERAL), "{form}: hashed as str, as Borrow<str> requires");
        assert!(before < *text && *text < after, "{form}: ordered by text");
        assert_eq!(format!("{text} {text:?}"), format!("{LITERAL} {LITERAL:?}"), "{form}");
        assert_eq!(Id::from(text.clone()), Id::from(LITERAL), "{form}: as an id");
    }
}

#[test]
fn none_clears_a_text_setting() {
    let arg = Arg::new("a")
        .long("all")
        .long(None)
        .value_name("N")
        .value_name(None)
        .alias("every")
        .alias(None)
        .help_heading("Filters")
        .help_heading(None);
    assert_eq!(arg.get_long(), None);
    assert_eq!(arg.get_value_names(), None);
    assert!(arg.get_all_aliases().is_empty());
    assert_eq!(arg.get_help_heading(), None);
    let cmd = Command::new("p").version("1").version(None).bin_name(String::from("p")).bin_name(None);
    assert_eq!((cmd.get_version(), cmd.get_bin_name()), (None, None));
}

/// A version string type of the application's own, as a build-info crate has.
struct BuildInfo {
    version: &'static str,
    commit: String,
}

impl From<&BuildInfo> for Str {
    fn from(info: &BuildInfo) -> Str {
        format!("{} ({})", info.version, info.commit).into()
    }
}

#[test]
fn an_application_builds_its_texts_in_its_own_ways() {
    use std::fmt::Write;

    let info = BuildInfo { version: "3.1.4", commit: "abc123".to_owned() };
    // A name computed at run time, lent for the call.
    let invoked = String::from("/usr/local/bin/tool-nightly");
    let name = invoked.rsplit('/').next().unwrap();
    let mut template = vexa::builder::StyledStr::new();
    writeln!(template, "{{name}} {{version}}").unwrap();
    write!(template, "{{usage-heading}} {{usage}}\n\n{{all-args}}").unwrap();
    let mut cmd = Command::new("tool")
        .version("3.1.4")
        .long_version(&info)
        .about(&info)
        .display_name(name)
        .bin_name(name)
        .help_template(template)
        .arg(Arg::new("x").long("x").help(&info));
    assert_eq!(cmd.get_long_version(), Some("3.1.4 (abc123)"));
    assert_eq!(cmd.get_display_name(), Some("tool-nightly"));
    assert_eq!(cmd.render_long_version(), "tool-nightly 3.1.4 (abc123)\n");
    assert_eq!(
        cmd.render_help().to_string(),
        "tool-nightly 3.1.4\nUsage: tool-nightly [OPTIONS]\n\nOptions:\n      --x <x>    3.1.4 (abc123)\n  -h, --help     Print help\n  -V, --version  Print version\n"
    );
    let cleared = cmd.display_name(None).bin_name(None);
    assert_eq!(cleared.get_display_name(), None);
    assert_eq!(cleared.get_bin_name(), None);
}
