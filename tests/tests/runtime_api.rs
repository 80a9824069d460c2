//! The runtime's public surface as derived applications use it: a `const`
//! styles value, slices of literals in relations and aliases, builder
//! settings forwarded through attributes, custom errors, and removed options
//! that say what to write instead.

use vexa::builder::styling::{AnsiColor, Effects, Styles};
use vexa::error::{ContextKind, ContextValue, ErrorKind};
use vexa::{ColorChoice, CommandFactory, Error, Parser};

const STYLES: Styles = Styles::styled()
    .header(AnsiColor::Yellow.on_default().bold())
    .usage(AnsiColor::Yellow.on_default().bold())
    .literal(AnsiColor::Green.on_default().bold())
    .placeholder(AnsiColor::Green.on_default())
    .error(AnsiColor::Red.on_default().effects(Effects::BOLD))
    .valid(AnsiColor::Green.on_default())
    .invalid(AnsiColor::Red.on_default());

/// Finds files.
#[derive(Parser, Debug)]
#[command(name = "seek", styles = STYLES, color = ColorChoice::Never, author = vexa::crate_authors!("; "))]
#[command(version = vexa::crate_version!(), hide_possible_values = true, subcommand_precedence_over_arg = true)]
struct Seek {
    /// Search hidden files too
    #[arg(long, conflicts_with_all = &["no_ignore", "glob"], aliases = &["all", "dot"])]
    hidden: bool,
    /// Ignore nothing
    #[arg(long, overrides_with_all = &["hidden"])]
    no_ignore: bool,
    /// Patterns
    #[arg(long, value_delimiter = ',')]
    glob: Vec<String>,
    /// File types, separated by commas
    #[arg(long, use_value_delimiter = true)]
    types: Vec<String>,
    /// A range
    #[arg(long, number_of_values = 2)]
    range: Vec<u32>,
    /// Command to run on each match
    #[arg(long, value_terminator = ";", allow_hyphen_values = true, num_args = 1..)]
    exec: Vec<String>,
    /// Names to look for
    #[arg(long, num_args = 1..)]
    names: Vec<String>,
    /// How to sort
    #[arg(long, value_enum)]
    sort: Option<Sort>,
    /// When to colour
    #[arg(long, value_enum, default_value_t = ColorChoice::Auto)]
    color: ColorChoice,
    /// Where to look
    paths: Vec<String>,
    #[command(subcommand)]
    command: Option<Action>,
}

#[derive(vexa::ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Sort {
    Name,
    Size,
}

#[derive(vexa::Subcommand, Debug, PartialEq)]
enum Action {
    /// Count the matches
    Count,
}

#[derive(Parser, Debug)]
#[command(name = "pick")]
#[group(id = "source", args = &["file", "url"], required = true)]
struct Pick {
    #[arg(long)]
    file: Option<String>,
    #[arg(long)]
    url: Option<String>,
}

#[derive(Parser, Debug)]
#[command(name = "wrap", trailing_var_arg = true, help_expected = true)]
struct Wrap {
    /// Be loud
    #[arg(short)]
    verbose: bool,
    /// The program
    program: String,
    /// Its arguments
    #[arg(num_args = 0..)]
    args: Vec<String>,
}

fn seek(args: &[&str]) -> Result<Seek, Error> {
    Seek::try_parse_from(std::iter::once("seek").chain(args.iter().copied()))
}

#[test]
fn slices_of_literals_in_relations_groups_and_aliases() {
    let err = seek(&["--hidden", "--glob", "*.rs"]).unwrap_err();
    assert!(err.to_string().starts_with("error: the argument '--hidden' cannot be used with '--glob <GLOB>'"), "{err}");
    assert!(seek(&["--dot"]).unwrap().hidden);
    let cli = seek(&["--hidden", "--no-ignore"]).unwrap();
    assert!(!cli.hidden && cli.no_ignore);

    let err = Pick::try_parse_from(["pick"]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
    assert!(err.to_string().contains("<--file <FILE>|--url <URL>>"), "{err}");
    assert_eq!(Pick::try_parse_from(["pick", "--url", "u"]).unwrap().url.as_deref(), Some("u"));
}

#[test]
fn settings_forwarded_through_attributes_take_effect() {
    let cli = seek(&["--types", "rs,md", "--range", "1", "9", "--exec", "rm", "-f", ";", "src", "count"]).unwrap();
    assert_eq!(cli.types, ["rs", "md"]);
    assert_eq!(cli.range, [1, 9]);
    assert_eq!(cli.exec, ["rm", "-f"]);
    assert_eq!(cli.paths, ["src"]);
    assert_eq!(cli.command, Some(Action::Count));
    // A subcommand name ends the values of `--names`.
    let cli = seek(&["--names", "a", "b", "count"]).unwrap();
    assert_eq!((cli.names, cli.command), (vec!["a".to_owned(), "b".to_owned()], Some(Action::Count)));
    assert_eq!(seek(&["--color", "always"]).unwrap().color, ColorChoice::Always);

    let help = Seek::command().render_long_help().to_plain();
    assert!(!help.contains("possible values"), "{help}");
    assert_eq!(Seek::command().get_color(), ColorChoice::Never);
    assert_eq!(Seek::command().get_version(), Some(env!("CARGO_PKG_VERSION")));

    // Once the last positional starts, options are its values too.
    let wrap = Wrap::try_parse_from(["wrap", "-v", "ls", "src", "-l", "-v"]).unwrap();
    assert!(wrap.verbose);
    assert_eq!((wrap.program.as_str(), wrap.args), ("ls", vec!["src".to_owned(), "-l".to_owned(), "-v".to_owned()]));
}

#[test]
fn a_const_styles_value_colours_derived_help_and_errors() {
    let help = Seek::command().render_help().ansi().to_string();
    assert!(help.contains("\x1b[1;33mUsage:\x1b[0m \x1b[1;32mseek\x1b[0m"), "{help:?}");
    assert!(help.contains("\x1b[1;33mOptions:\x1b[0m"), "{help:?}");
    assert!(help.contains("\x1b[1;32m--glob\x1b[0m \x1b[32m<GLOB>\x1b[0m"), "{help:?}");
    let err = seek(&["--sort", "nmae"]).unwrap_err().render().ansi().to_string();
    assert!(err.starts_with("\x1b[1;31merror:\x1b[0m invalid value '\x1b[31mnmae\x1b[0m'"), "{err:?}");
    assert!(err.contains("tip:\x1b[0m a similar value exists: '\x1b[32mname\x1b[0m'"), "{err:?}");
}

#[test]
fn a_custom_error_of_a_derived_command_matches_the_library_error() {
    let library = seek(&["--sort", "nmae"]).unwrap_err();
    let mut own = Error::new(ErrorKind::InvalidValue).with_cmd(&Seek::command());
    own.insert(ContextKind::InvalidArg, ContextValue::String("--sort <SORT>".into()));
    own.insert(ContextKind::InvalidValue, ContextValue::String("nmae".into()));
    own.insert(ContextKind::ValidValue, ContextValue::Strings(vec!["name".into(), "size".into()]));
    own.insert(ContextKind::SuggestedValue, ContextValue::String("name".into()));
    assert_eq!(own.render().ansi().to_string(), library.render().ansi().to_string());

    let err = Seek::command().error(ErrorKind::ArgumentConflict, "'--exec' needs a path");
    assert!(err.to_string().starts_with("error: '--exec' needs a path\n\nUsage: seek "), "{err}");
}

/// A tool that renamed `--silent` to `--quiet` and dropped `--cwd`, and says so.
#[derive(Parser, Debug)]
#[command(name = "tidy")]
struct Tidy {
    #[arg(short, long)]
    quiet: bool,
    #[arg(short = 'C')]
    dir: Option<String>,
    #[arg(long, hide = true, action = vexa::ArgAction::SetTrue)]
    #[arg(value_parser = vexa::builder::UnknownArgumentValueParser::suggest_arg("--quiet"))]
    silent: Option<String>,
    #[arg(long, hide = true, aliases = ["directory"])]
    #[arg(value_parser = vexa::builder::UnknownArgumentValueParser::suggest_arg("-C").and_suggest("'--cwd' was removed in 3.0"))]
    cwd: Option<String>,
}

#[test]
fn removed_options_of_a_derived_command_say_what_to_write_instead() {
    let tidy = Tidy::try_parse_from(["tidy", "-q", "-C", "src"]).unwrap();
    assert!(tidy.quiet && tidy.silent.is_none() && tidy.cwd.is_none());
    assert_eq!(tidy.dir.as_deref(), Some("src"));
    let cases = [
        (&["--silent"][..], "error: unexpected argument '--silent' found\n\n  tip: a similar argument exists: '--quiet'\n"),
        (
            &["--directory", "src"],
            "error: unexpected argument '--cwd' found\n\n  tip: a similar argument exists: '-C'\n  tip: '--cwd' was removed in 3.0\n",
        ),
    ];
    for (args, message) in cases {
        let err = Tidy::try_parse_from(std::iter::once("tidy").chain(args.iter().copied())).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::UnknownArgument);
        assert_eq!(err.to_string(), format!("{message}\nUsage: tidy [OPTIONS]\n\nFor more information, try '--help'.\n"));
    }
}
