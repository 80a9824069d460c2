//! A changelog generator: which commits to include is one choice of a
//! group (`--latest`, `--current`, `--unreleased`), `--bump` takes an
//! optional level, the template follows the choice unless given, and the
//! output file may be named or left to its default.

use crate::support::{check_errors, check_parses};
use std::path::PathBuf;
use vexa::{ArgAction, Args, Parser, ValueEnum};

/// Generate a changelog from the history of a repository
#[derive(Parser, Debug, PartialEq)]
#[command(name = "chlog", version = "2.4.0")]
pub struct Chlog {
    /// Configuration file
    #[arg(short, long, env = "CHLOG_CONFIG", default_value = "chlog.toml", value_name = "PATH")]
    config: PathBuf,
    /// Print more (repeatable)
    #[arg(short, long, action = ArgAction::Count)]
    verbose: u8,
    #[command(flatten)]
    range: Range,
    /// Bump the version: by the commits, or by the level given
    #[arg(long, value_enum, value_name = "LEVEL")]
    bump: Option<Option<Bump>>,
    /// Tag the unreleased commits with this version
    #[arg(short, long, value_name = "TAG", conflicts_with = "bump")]
    tag: Option<String>,
    /// Write to a file (CHANGELOG.md when no name is given)
    #[arg(short, long, value_name = "PATH", num_args = 0..=1, default_missing_value = "CHANGELOG.md")]
    output: Option<PathBuf>,
    /// Prepend to an existing changelog
    #[arg(short, long, value_name = "PATH", conflicts_with = "output")]
    prepend: Option<PathBuf>,
    /// Template of the entries
    #[arg(long, default_value = "full",
          default_value_ifs = [("latest", "true", Some("release")), ("unreleased", "true", Some("draft"))])]
    template: String,
    /// Order of the commits in each section
    #[arg(long, value_enum, default_value_t = Sort::Oldest)]
    sort: Sort,
    /// Revision range, as FROM..TO
    #[arg(value_name = "RANGE")]
    revisions: Option<String>,
}

/// At most one way of choosing the commits.
#[derive(Args, Debug, PartialEq, Default)]
#[group(multiple = false)]
struct Range {
    /// Only the commits of the latest tag
    #[arg(short, long)]
    latest: bool,
    /// Only the commits of the current tag
    #[arg(long)]
    current: bool,
    /// Only the commits since the latest tag
    #[arg(short, long)]
    unreleased: bool,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Bump {
    Major,
    Minor,
    Patch,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Sort {
    Oldest,
    Newest,
}

fn chlog() -> Chlog {
    Chlog {
        config: "chlog.toml".into(),
        verbose: 0,
        range: Range::default(),
        bump: None,
        tag: None,
        output: None,
        prepend: None,
        template: "full".into(),
        sort: Sort::Oldest,
        revisions: None,
    }
}

#[test]
fn command_lines() {
    let _env = crate::support::env_lock();
    std::env::remove_var("CHLOG_CONFIG");
    check_parses(
        "chlog",
        vec![
            ("", chlog()),
            ("v1.0.0..HEAD -vv", Chlog { revisions: Some("v1.0.0..HEAD".into()), verbose: 2, ..chlog() }),
            ("--latest", Chlog { range: Range { latest: true, ..Range::default() }, template: "release".into(), ..chlog() }),
            ("-u --template=mine", Chlog { range: Range { unreleased: true, ..Range::default() }, template: "mine".into(), ..chlog() }),
            ("--current", Chlog { range: Range { current: true, ..Range::default() }, ..chlog() }),
            ("--bump", Chlog { bump: Some(None), ..chlog() }),
            ("--bump minor", Chlog { bump: Some(Some(Bump::Minor)), ..chlog() }),
            ("-u --bump=patch", Chlog { bump: Some(Some(Bump::Patch)), range: Range { unreleased: true, ..Range::default() }, template: "draft".into(), ..chlog() }),
            ("-o", Chlog { output: Some("CHANGELOG.md".into()), ..chlog() }),
            ("-o NEWS.md --sort newest", Chlog { output: Some("NEWS.md".into()), sort: Sort::Newest, ..chlog() }),
            ("-p CHANGELOG.md -t v2.0.0 -c ci/chlog.toml", Chlog { prepend: Some("CHANGELOG.md".into()), tag: Some("v2.0.0".into()), config: "ci/chlog.toml".into(), ..chlog() }),
        ],
    );
}

#[test]
fn usage_errors() {
    let _env = crate::support::env_lock();
    std::env::remove_var("CHLOG_CONFIG");
    check_errors::<Chlog>(
        "chlog",
        &[
            ("--latest --unreleased", "error: the argument '--latest' cannot be used with '--unreleased'"),
            ("-ul", "error: the argument '--unreleased' cannot be used with '--latest'"),
            ("--bump major --tag v2", "error: the argument '--bump [<LEVEL>]' cannot be used with '--tag <TAG>'"),
            ("--bump huge", "error: invalid value 'huge' for '--bump [<LEVEL>]'\n  [possible values: major, minor, patch]"),
            ("-o a -p b", "error: the argument '--output [<PATH>]' cannot be used with '--prepend <PATH>'"),
        ],
    );
}
