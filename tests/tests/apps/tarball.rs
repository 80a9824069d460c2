//! A tar-like archiver: exactly one operation (`-c`, `-x`, `-t`) from a
//! required group that allows one, at most one compression, and clusters
//! that end in an option taking the next word (`-czvf out.tgz dir`).

use crate::support::{check_errors, check_parses};
use std::path::PathBuf;
use vexa::{ArgAction, Args, Parser};

/// Store and extract files from an archive
#[derive(Parser, Debug, PartialEq)]
#[command(name = "tarx", version = "1.35", arg_required_else_help = true)]
pub struct Tarx {
    #[command(flatten)]
    operation: Operation,
    #[command(flatten)]
    compression: Compression,
    /// Use archive file ARCHIVE
    #[arg(short = 'f', long = "file", value_name = "ARCHIVE")]
    archive: Option<PathBuf>,
    /// List the files processed (twice for more detail)
    #[arg(short, long, action = ArgAction::Count)]
    verbose: u8,
    /// Change to DIR before doing anything
    #[arg(short = 'C', long = "directory", value_name = "DIR")]
    directory: Option<PathBuf>,
    /// Exclude files matching PATTERN
    #[arg(long, value_name = "PATTERN")]
    exclude: Vec<String>,
    /// Files to add, or to extract from the archive
    files: Vec<PathBuf>,
}

#[derive(Args, Debug, PartialEq, Default)]
#[group(required = true, multiple = false)]
struct Operation {
    /// Create a new archive
    #[arg(short, long)]
    create: bool,
    /// Extract files from an archive
    #[arg(short = 'x', long, visible_alias = "get")]
    extract: bool,
    /// List the contents of an archive
    #[arg(short = 't', long)]
    list: bool,
}

#[derive(Args, Debug, PartialEq, Default)]
#[group(multiple = false)]
struct Compression {
    /// Filter the archive through gzip
    #[arg(short = 'z', long)]
    gzip: bool,
    /// Filter the archive through bzip2
    #[arg(short = 'j', long)]
    bzip2: bool,
    /// Filter the archive through xz
    #[arg(short = 'J', long)]
    xz: bool,
}

fn tarx(operation: Operation) -> Tarx {
    Tarx { operation, compression: Compression::default(), archive: None, verbose: 0, directory: None, exclude: vec![], files: vec![] }
}

fn create() -> Operation {
    Operation { create: true, ..Operation::default() }
}

fn extract() -> Operation {
    Operation { extract: true, ..Operation::default() }
}

#[test]
fn command_lines() {
    check_parses(
        "tarx",
        vec![
            (
                "-czvf out.tgz src docs",
                Tarx {
                    compression: Compression { gzip: true, ..Compression::default() },
                    verbose: 1,
                    archive: Some("out.tgz".into()),
                    files: vec!["src".into(), "docs".into()],
                    ..tarx(create())
                },
            ),
            ("-xf a.tar -C /tmp", Tarx { archive: Some("a.tar".into()), directory: Some("/tmp".into()), ..tarx(extract()) }),
            ("-xJf a.txz one", Tarx { compression: Compression { xz: true, ..Compression::default() }, archive: Some("a.txz".into()), files: vec!["one".into()], ..tarx(extract()) }),
            ("-tvvf a.tar", Tarx { verbose: 2, archive: Some("a.tar".into()), ..tarx(Operation { list: true, ..Operation::default() }) }),
            ("--get --file=a.tar", Tarx { archive: Some("a.tar".into()), ..tarx(extract()) }),
            ("--create -f- --exclude '*.o' .", Tarx { archive: Some("-".into()), exclude: vec!["*.o".into()], files: vec![".".into()], ..tarx(create()) }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Tarx>(
        "tarx",
        &[
            ("-f a.tar", "error: the following required argument was not provided:\n  <--create|--extract|--list>"),
            ("-cx", "error: the argument '--create' cannot be used with '--extract'"),
            ("-xcf a", "error: the argument '--extract' cannot be used with '--create'"),
            ("-czjf a", "error: the argument '--gzip' cannot be used with '--bzip2'"),
            ("-cf", "error: a value is required for '--file <ARCHIVE>' but none was supplied"),
        ],
    );
}

#[test]
fn help() {
    use vexa::CommandFactory;
    assert_eq!(
        Tarx::command().term_width(80).render_help().to_string(),
        "\
Store and extract files from an archive

Usage: tarx [OPTIONS] <--create|--extract|--list> [FILES]...

Arguments:
  [FILES]...  Files to add, or to extract from the archive

Options:
  -c, --create             Create a new archive
  -x, --extract            Extract files from an archive [aliases: --get]
  -t, --list               List the contents of an archive
  -z, --gzip               Filter the archive through gzip
  -j, --bzip2              Filter the archive through bzip2
  -J, --xz                 Filter the archive through xz
  -f, --file <ARCHIVE>     Use archive file ARCHIVE
  -v, --verbose...         List the files processed (twice for more detail)
  -C, --directory <DIR>    Change to DIR before doing anything
      --exclude <PATTERN>  Exclude files matching PATTERN
  -h, --help               Print help
  -V, --version            Print version
"
    );
}
