//! A find-like file finder: a pattern and paths, type filters given as
//! value-enum letters with aliases, size filters through a custom parser,
//! and a command to run given up to a `;` terminator.

use crate::support::{check_errors, check_parses};
use std::path::PathBuf;
use vexa::{Parser, ValueEnum};

/// Find entries in the file system
#[derive(Parser, Debug, PartialEq, Default)]
#[command(name = "spot", version, about)]
pub struct Spot {
    /// The search pattern (a regular expression)
    pattern: Option<String>,
    /// Where to search (default: the working directory)
    paths: Vec<PathBuf>,
    /// Search hidden files and directories
    #[arg(short = 'H', long)]
    hidden: bool,
    /// Do not respect ignore files
    #[arg(short = 'I', long)]
    no_ignore: bool,
    /// Filter by file extension
    #[arg(short, long = "extension", value_name = "ext")]
    extensions: Vec<String>,
    /// Filter by type
    #[arg(short = 't', long = "type", value_name = "filetype", value_enum)]
    file_types: Vec<FileType>,
    /// Descend at most this many levels
    #[arg(short = 'd', long, value_name = "depth", visible_alias = "maxdepth")]
    max_depth: Option<usize>,
    /// Only show results at least this deep
    #[arg(long, value_name = "depth")]
    min_depth: Option<usize>,
    /// Exclude entries matching the glob
    #[arg(short = 'E', long, value_name = "pattern")]
    exclude: Vec<String>,
    /// Limit results by size: <+-><NUM><UNIT>
    #[arg(short = 'S', long, value_name = "size", value_parser = parse_size, allow_hyphen_values = true)]
    size: Vec<SizeLimit>,
    /// Run a command for each result
    #[arg(short = 'x', long, value_name = "cmd", conflicts_with = "exec_batch",
          allow_hyphen_values = true, value_terminator = ";", num_args = 1..)]
    exec: Option<Vec<String>>,
    /// Run a command once with all results
    #[arg(short = 'X', long, value_name = "cmd", allow_hyphen_values = true, value_terminator = ";", num_args = 1..)]
    exec_batch: Option<Vec<String>>,
    /// Separate results by NUL instead of newline
    #[arg(short = '0', long = "print0")]
    null_separator: bool,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum FileType {
    #[value(name = "f", alias = "file")]
    File,
    #[value(name = "d", alias = "dir", alias = "directory")]
    Directory,
    #[value(name = "l", alias = "symlink")]
    Symlink,
    #[value(name = "x", alias = "executable")]
    Executable,
}

#[derive(Clone, Copy, Debug, PartialEq)]
enum SizeLimit {
    Min(u64),
    Max(u64),
}

fn parse_size(text: &str) -> Result<SizeLimit, String> {
    let (limit, rest): (fn(u64) -> SizeLimit, &str) = match text.split_at_checked(1) {
        Some(("+", rest)) => (SizeLimit::Min, rest),
        Some(("-", rest)) => (SizeLimit::Max, rest),
        _ => return Err("a size starts with '+' or '-'".into()),
    };
    let digits = rest.trim_end_matches(|c: char| c.is_ascii_alphabetic());
    let unit = match &rest[digits.len()..] {
        "" | "b" => 1,
        "k" => 1000,
        "M" => 1_000_000,
        "ki" => 1024,
        other => return Err(format!("unknown unit '{other}'")),
    };
    let count: u64 = digits.parse().map_err(|_| format!("'{digits}' is not a number"))?;
    Ok(limit(count * unit))
}

#[test]
fn command_lines() {
    let pattern = |p: &str| Spot { pattern: Some(p.into()), ..Spot::default() };
    check_parses(
        "spot",
        vec![
            ("", Spot::default()),
            ("-HI '\\.rs$' src", Spot { hidden: true, no_ignore: true, paths: vec!["src".into()], ..pattern("\\.rs$") }),
            ("-e rs -e toml", Spot { extensions: vec!["rs".into(), "toml".into()], ..Spot::default() }),
            ("-tf -t directory -t x", Spot { file_types: vec![FileType::File, FileType::Directory, FileType::Executable], ..Spot::default() }),
            ("--maxdepth 2 --min-depth=1", Spot { max_depth: Some(2), min_depth: Some(1), ..Spot::default() }),
            ("-S +10k -S -1M", Spot { size: vec![SizeLimit::Min(10_000), SizeLimit::Max(1_000_000)], ..Spot::default() }),
            (
                "-x rm -f {} ; -0 log",
                Spot { exec: Some(vec!["rm".into(), "-f".into(), "{}".into()]), null_separator: true, ..pattern("log") },
            ),
            ("log -X wc -l", Spot { exec_batch: Some(vec!["wc".into(), "-l".into()]), ..pattern("log") }),
            ("-E target -E '*.o' x", Spot { exclude: vec!["target".into(), "*.o".into()], ..pattern("x") }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Spot>(
        "spot",
        &[
            ("-t q", "error: invalid value 'q' for '--type <filetype>'\n  [possible values: f, d, l, x]"),
            ("-S 10k", "error: invalid value '10k' for '--size <size>': a size starts with '+' or '-'"),
            ("-S +3G", "error: invalid value '+3G' for '--size <size>': unknown unit 'G'"),
            ("-x ls ; -X wc", "error: the argument '--exec <cmd>...' cannot be used with '--exec-batch <cmd>...'"),
            ("-d", "error: a value is required for '--max-depth <depth>' but none was supplied"),
        ],
    );
}
