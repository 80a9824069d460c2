//! vexa with its default features off (`default-features = false, features =
//! ["derive"]`): a complete parser with plain messages, help without colour,
//! no suggestions and no terminal width. Built only then (`./run-tests` runs it).
#![cfg(not(any(
    feature = "color",
    feature = "suggestions",
    feature = "wrap_help",
    feature = "error-context",
    feature = "env",
    feature = "unicode"
)))]

use vexa::error::{ContextKind, ErrorKind};
use vexa::{ColorChoice, CommandFactory, Parser, Subcommand};

/// Builds things
#[derive(Parser, Debug, PartialEq)]
#[command(name = "tool", color = ColorChoice::Always)]
struct Cli {
    /// Print more
    #[arg(short, long)]
    verbose: bool,
    /// How many times
    #[arg(short, long, default_value_t = 1)]
    count: u32,
    /// Tags of the run, in a help text long enough to be wrapped at a narrow width
    #[arg(long)]
    tag: Vec<String>,
    #[command(subcommand)]
    command: Option<Cmd>,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Cmd {
    /// Add files
    Add { files: Vec<String> },
}

#[test]
fn parses_every_kind_of_argument() {
    let cli = Cli::try_parse_from(["tool", "-v", "--tag", "a", "--tag=b", "add", "x", "y"]).unwrap();
    assert_eq!(
        cli,
        Cli {
            verbose: true,
            count: 1,
            tag: vec!["a".into(), "b".into()],
            command: Some(Cmd::Add { files: vec!["x".into(), "y".into()] })
        }
    );
    assert_eq!(Cli::try_parse_from(["tool", "-c", "3"]).unwrap().count, 3);
}

/// The message is the kind's description, with usage and help hint and no tip;
/// the context is still there for the application to read.
#[test]
fn messages_are_plain() {
    let usage = "\n\nUsage: tool [OPTIONS] [COMMAND]\n\nFor more information, try '--help'.\n";
    let cases = [
        (&["tool", "--verbos"][..], ErrorKind::UnknownArgument, "error: unexpected argument found"),
        (&["tool", "--count", "many"][..], ErrorKind::ValueValidation, "error: invalid value for one of the arguments"),
        (&["tool", "ad"][..], ErrorKind::InvalidSubcommand, "error: unrecognized subcommand"),
    ];
    for (line, kind, first) in cases {
        let err = Cli::try_parse_from(line).unwrap_err();
        assert_eq!(err.kind(), kind, "{line:?}");
        assert_eq!(err.to_string(), format!("{first}{usage}"), "{line:?}");
        assert_eq!(err.render().to_string(), err.to_string(), "{line:?}");
        assert_eq!(err.exit_code(), 2);
        assert!(err.get(ContextKind::InvalidArg).is_some() || err.get(ContextKind::InvalidSubcommand).is_some(), "{line:?}");
        assert!(err.get(ContextKind::SuggestedArg).is_none() && err.get(ContextKind::SuggestedSubcommand).is_none());
    }
}

/// `color = Always` and styles write no escape; the help is laid out to
/// `term_width` when one is given, else to 100 columns whatever `COLUMNS` says.
#[test]
fn help_has_no_escapes_and_a_fixed_width() {
    std::env::set_var("COLUMNS", "30");
    let help = Cli::command().render_help();
    assert_eq!(help.ansi().to_string(), help.to_string());
    let text = help.to_string();
    assert!(text.contains("      --tag <TAG>      Tags of the run, in a help text long enough to be wrapped at a narrow width\n"), "{text}");
    let narrow = Cli::command().term_width(60).render_help().to_string();
    assert!(narrow.contains("Tags of the run, in a help text long\n"), "{narrow}");
    let err = Cli::try_parse_from(["tool", "--help"]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::DisplayHelp);
    assert_eq!(err.render().ansi().to_string(), text);
}
