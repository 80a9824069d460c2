//! A cp-like copier, whose sources come before one required destination;
//! and a database client with abbreviated long options, variables set as
//! NAME=VALUE, a password prompt forced or refused (the last one wins), a
//! colour choice of the library's own type, and a check the application
//! makes itself, reported like the library's errors.

use crate::support::{check_errors, check_parses, env_lock, error_head, parse};
use std::path::PathBuf;
use vexa::error::ErrorKind;
use vexa::{ArgAction, ColorChoice, CommandFactory, Parser};

/// Copy files and directories
#[derive(Parser, Debug, PartialEq, Default)]
#[command(name = "copy", version = "9.4")]
pub struct Copy {
    /// Copy directories recursively
    #[arg(short = 'r', short_alias = 'R', long)]
    recursive: bool,
    /// Do not overwrite an existing file
    #[arg(short, long, overrides_with_all(&["force", "interactive"]))]
    no_clobber: bool,
    /// Remove a destination that cannot be opened and try again
    #[arg(short, long, overrides_with_all(&["no_clobber", "interactive"]))]
    force: bool,
    /// Ask before overwriting
    #[arg(short, long, overrides_with_all(&["no_clobber", "force"]))]
    interactive: bool,
    /// Explain what is being done
    #[arg(short, long)]
    verbose: bool,
    /// Files to copy
    #[arg(required = true, value_name = "SOURCE")]
    sources: Vec<PathBuf>,
    /// Where to copy them
    #[arg(value_name = "DEST")]
    destination: PathBuf,
}

fn copy(sources: &[&str], destination: &str) -> Copy {
    Copy { sources: sources.iter().map(PathBuf::from).collect(), destination: destination.into(), ..Copy::default() }
}

#[test]
fn sources_then_a_destination() {
    check_parses(
        "copy",
        vec![
            ("a b", copy(&["a"], "b")),
            ("-rv a b c dir/", Copy { recursive: true, verbose: true, ..copy(&["a", "b", "c"], "dir/") }),
            ("-R src dst", Copy { recursive: true, ..copy(&["src"], "dst") }),
            ("-n -f a b", Copy { force: true, ..copy(&["a"], "b") }),
            ("-fi a b", Copy { interactive: true, ..copy(&["a"], "b") }),
            ("-if -n a b", Copy { no_clobber: true, ..copy(&["a"], "b") }),
            ("-- -odd b", copy(&["-odd"], "b")),
        ],
    );
    check_errors::<Copy>(
        "copy",
        &[
            ("a", "error: the following required argument was not provided:\n  <DEST>"),
            ("", "error: the following required arguments were not provided:\n  <SOURCE>...\n  <DEST>"),
        ],
    );
    let usage = Copy::command().render_usage().to_string();
    assert_eq!(usage, "Usage: copy [OPTIONS] <SOURCE>... <DEST>");
}

/// Query a database
#[derive(Parser, Debug, PartialEq)]
#[command(name = "dbq", version = "16.2", infer_long_args = true, disable_help_flag = true)]
pub struct Dbq {
    /// Print help
    #[arg(long, action = ArgAction::Help)]
    help: Option<bool>,
    /// Database server host
    #[arg(short = 'h', long, env = "DBQ_HOST", default_value = "localhost")]
    host: String,
    /// Database server port
    #[arg(short, long, env = "DBQ_PORT", default_value_t = 5432)]
    port: u16,
    /// Database user name
    #[arg(short = 'U', long = "username", env = "DBQ_USER")]
    user: Option<String>,
    /// Run only this command (repeatable)
    #[arg(short, long = "command", value_name = "COMMAND")]
    commands: Vec<String>,
    /// Run the commands of a file
    #[arg(short, long, value_name = "FILE")]
    file: Option<PathBuf>,
    /// Set a variable, as NAME=VALUE
    #[arg(short = 'v', long = "set", value_name = "NAME=VALUE")]
    variables: Vec<String>,
    /// Never prompt for a password
    #[arg(short = 'w', long, overrides_with = "password")]
    no_password: bool,
    /// Always prompt for a password
    #[arg(short = 'W', long, overrides_with = "no_password")]
    password: bool,
    /// When to colour the output
    #[arg(long, value_enum, default_value_t = ColorChoice::Auto)]
    color: ColorChoice,
    /// Database to connect to
    dbname: Option<String>,
}

impl Dbq {
    /// What the application checks after parsing: a script and commands do not mix.
    fn validate(self) -> Result<Dbq, vexa::Error> {
        if self.file.is_some() && !self.commands.is_empty() {
            let mut cmd = Dbq::command();
            return Err(cmd.error(ErrorKind::ArgumentConflict, "a script file and --command cannot be combined"));
        }
        Ok(self)
    }
}

fn dbq() -> Dbq {
    Dbq {
        help: None,
        host: "localhost".into(),
        port: 5432,
        user: None,
        commands: vec![],
        file: None,
        variables: vec![],
        no_password: false,
        password: false,
        color: ColorChoice::Auto,
        dbname: None,
    }
}

#[test]
fn abbreviations_overrides_and_own_checks() {
    let _env = env_lock();
    ["DBQ_HOST", "DBQ_PORT", "DBQ_USER"].iter().for_each(|name| std::env::remove_var(name));
    check_parses(
        "dbq",
        vec![
            ("shop", Dbq { dbname: Some("shop".into()), ..dbq() }),
            ("-h db -p 6543 -U ann shop", Dbq { host: "db".into(), port: 6543, user: Some("ann".into()), dbname: Some("shop".into()), ..dbq() }),
            ("--user ann --hos db", Dbq { user: Some("ann".into()), host: "db".into(), ..dbq() }),
            ("-c 'select 1' -c '\\dt'", Dbq { commands: vec!["select 1".into(), "\\dt".into()], ..dbq() }),
            ("-v ON_ERROR_STOP=1 --set=x=2", Dbq { variables: vec!["ON_ERROR_STOP=1".into(), "x=2".into()], ..dbq() }),
            ("-w -W", Dbq { password: true, ..dbq() }),
            ("--pass --no-pass", Dbq { no_password: true, ..dbq() }),
            ("--color never", Dbq { color: ColorChoice::Never, ..dbq() }),
        ],
    );
    check_errors::<Dbq>(
        "dbq",
        &[
            ("--co x", "error: unexpected argument '--co' found"),
            ("--color sometimes", "error: invalid value 'sometimes' for '--color <COLOR>'\n  [possible values: auto, always, never]"),
            ("-p 99999", "error: invalid value '99999' for '--port <PORT>': 99999 is not in 0..=65535"),
        ],
    );
    let err = parse::<Dbq>("dbq", "-f x.sql -c 'select 1'").and_then(Dbq::validate).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::ArgumentConflict);
    assert_eq!(error_head(&err), "error: a script file and --command cannot be combined");
    assert!(err.to_string().contains("Usage: dbq [OPTIONS] [DBNAME]"), "{err}");
    assert_eq!(err.exit_code(), 2);
}
