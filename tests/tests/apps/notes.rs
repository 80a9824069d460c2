//! A note-taking tool written the way starter templates write it: version,
//! author and about from the package, typed defaults (bare ones from
//! `Default`, lists of enum values), a negated flag, subcommands under their
//! own heading and value name, generic and boxed argument structs, a help
//! template, and requirements that depend on another argument's value.

use crate::support::{check_errors, check_parses};
use std::path::PathBuf;
use vexa::{ArgAction, Args, CommandFactory, Parser, Subcommand, ValueEnum};

/// Keep notes in plain files
#[derive(Parser, Debug, PartialEq)]
#[command(version, author, about, long_about = None)]
#[command(name = "jot", subcommand_help_heading = "Actions", subcommand_value_name = "ACTION")]
#[command(help_template = "{name} {version}\n{about}\n\n{usage-heading} {usage}\n\n{all-args}")]
pub struct Jot {
    /// Where the notes live
    #[arg(long, default_value_os_t = PathBuf::from("notes"))]
    dir: PathBuf,
    /// Do not colour the output
    #[arg(long = "no-color", action = ArgAction::SetFalse)]
    color: bool,
    /// Open notes with this editor
    #[arg(long, default_value_t)]
    editor: Editor,
    #[command(subcommand)]
    action: Option<Action>,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq, Default)]
enum Editor {
    #[default]
    Vi,
    Nano,
    #[value(name = "code", alias = "vscode")]
    Code,
}

impl std::fmt::Display for Editor {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str(self.to_possible_value().unwrap().get_name())
    }
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Field {
    Title,
    Date,
    Tags,
}

#[derive(Args, Debug, PartialEq)]
struct Paged<T: Args> {
    #[command(flatten)]
    inner: T,
    /// Notes per page
    #[arg(long, default_value_t = 20)]
    per_page: usize,
}

#[derive(Args, Debug, PartialEq)]
struct ListArgs {
    /// Columns to show
    #[arg(long, value_enum, value_delimiter = ',', default_values_t = [Field::Title, Field::Date])]
    fields: Vec<Field>,
    /// Sort order
    #[arg(long, value_parser = ["title", "date", "custom"], default_value = "date")]
    sort: String,
    /// The order, when --sort is custom
    #[arg(long, required_if_eq("sort", "custom"))]
    order: Option<String>,
}

#[derive(Args, Debug, PartialEq)]
struct Export {
    /// Format to write
    #[arg(long, default_value = "md")]
    format: String,
    /// Template for --format=html
    #[arg(long)]
    template: Option<PathBuf>,
    /// Style sheet; `inline` needs --template
    #[arg(long, requires_ifs([("inline", "template")]))]
    css: Option<PathBuf>,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Action {
    /// Add a note
    Add {
        #[arg(required = true)]
        text: Vec<String>,
    },
    /// List the notes
    List(Paged<ListArgs>),
    /// Export the notes
    Export(Box<Export>),
}

fn jot(action: Option<Action>) -> Jot {
    Jot { dir: "notes".into(), color: true, editor: Editor::Vi, action }
}

fn list(fields: Vec<Field>, sort: &str, order: Option<&str>, per_page: usize) -> Jot {
    jot(Some(Action::List(Paged { inner: ListArgs { fields, sort: sort.into(), order: order.map(Into::into) }, per_page })))
}

#[test]
fn command_lines() {
    check_parses(
        "jot",
        vec![
            ("", jot(None)),
            ("--no-color --editor vscode", Jot { color: false, editor: Editor::Code, ..jot(None) }),
            ("--dir /tmp/n add buy milk", Jot { dir: "/tmp/n".into(), ..jot(Some(Action::Add { text: vec!["buy".into(), "milk".into()] })) }),
            ("list", list(vec![Field::Title, Field::Date], "date", None, 20)),
            ("list --fields tags --per-page 5", list(vec![Field::Tags], "date", None, 5)),
            ("list --sort custom --order t,d", list(vec![Field::Title, Field::Date], "custom", Some("t,d"), 20)),
            ("export", jot(Some(Action::Export(Box::new(Export { format: "md".into(), template: None, css: None }))))),
        ],
    );
    check_errors::<Jot>(
        "jot",
        &[
            ("add", "error: the following required argument was not provided:\n  <TEXT>..."),
            ("list --sort custom", "error: the following required argument was not provided:\n  --order <ORDER>"),
            ("list --fields size", "error: invalid value 'size' for '--fields <FIELDS>'\n  [possible values: title, date, tags]"),
            ("export --css inline", "error: the following required argument was not provided:\n  --template <TEMPLATE>"),
            ("--editor emacs", "error: invalid value 'emacs' for '--editor <EDITOR>'\n  [possible values: vi, nano, code]"),
        ],
    );
}

#[test]
fn help() {
    let help = Jot::command().render_help().to_string();
    let expected = format!(
        "\
jot {version}
{about}

Usage: jot [OPTIONS] [ACTION]

Actions:
  add     Add a note
  list    List the notes
  export  Export the notes
  help    Print this message or the help of the given subcommand(s)

Options:
      --dir <DIR>        Where the notes live [default: notes]
      --no-color         Do not colour the output
      --editor <EDITOR>  Open notes with this editor [default: vi] [possible values: vi, nano, code]
  -h, --help             Print help
  -V, --version          Print version
",
        version = env!("CARGO_PKG_VERSION"),
        about = env!("CARGO_PKG_DESCRIPTION"),
    );
    assert_eq!(help, expected);
}
