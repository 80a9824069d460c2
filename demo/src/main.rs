//! `vexa-demo`: a small archive tool whose whole command line is derived.
//!
//! Try `cargo run -p vexa-demo -- --help`, `… pack --help`, or
//! `… -v pack --level best src docs -o out.tar`. It also describes itself:
//! `… completions bash|zsh|fish|powershell|elvish`, `… man` and `… markdown`.

use std::ffi::OsString;
use std::fs;
use std::io;
use std::path::{Path, PathBuf};

use vexa::complete::Shell;
use vexa::{Args, CommandFactory, FromArgMatches, Subcommand, ValueEnum};

/// Packs and unpacks archives.
///
/// A demonstration of the vexa derives: every option, subcommand and help
/// text below comes from this program's type definitions.
#[derive(vexa::Parser, Debug)]
#[command(version, long_about)]
struct Cli {
    /// Print more details (repeat for even more)
    #[arg(short, long, action = vexa::ArgAction::Count, global = true)]
    verbose: u8,

    #[command(flatten)]
    output: OutputOptions,

    #[command(subcommand)]
    command: Command,
}

/// How results are shown.
#[derive(Args, Debug)]
struct OutputOptions {
    /// When to use colours
    #[arg(long, value_enum, default_value_t = ColorChoice::Auto, global = true)]
    color: ColorChoice,

    /// Print nothing but errors
    #[arg(short, long, env = "VEXA_DEMO_QUIET")]
    quiet: bool,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum ColorChoice {
    /// Colour when writing to a terminal
    Auto,
    /// Always colour
    Always,
    /// Never colour
    Never,
}

impl From<ColorChoice> for vexa::ColorChoice {
    fn from(choice: ColorChoice) -> Self {
        match choice {
            ColorChoice::Auto => vexa::ColorChoice::Auto,
            ColorChoice::Always => vexa::ColorChoice::Always,
            ColorChoice::Never => vexa::ColorChoice::Never,
        }
    }
}

/// The colour `--color` asks for, read from the words before they are parsed, so that
/// the parse's own help and usage errors follow it: the last `--color WHEN` or
/// `--color=WHEN` before a `--`. No option of this program takes a value starting
/// with `--`, so such a word is always the option. An invalid value leaves the choice
/// to the environment, and the parse reports the value.
fn requested_color(args: &[OsString]) -> vexa::ColorChoice {
    let mut words = args.iter().skip(1).map(|word| word.to_str()).take_while(|word| *word != Some("--"));
    let mut choice = ColorChoice::Auto;
    while let Some(word) = words.next() {
        let value = match word {
            Some("--color") => words.next().flatten(),
            Some(word) => word.strip_prefix("--color="),
            None => None,
        };
        choice = value.and_then(|v| ColorChoice::from_str(v, false).ok()).unwrap_or(choice);
    }
    choice.into()
}

/// The command line parsed, its help and errors in the colour it asks for.
fn parse() -> Cli {
    let args: Vec<OsString> = std::env::args_os().collect();
    let mut cmd = Cli::command().color(requested_color(&args));
    let matches = cmd.clone().get_matches_from(args);
    Cli::from_arg_matches(&matches).unwrap_or_else(|err| err.format(&mut cmd).exit())
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Level {
    /// Fastest, largest archives
    Fast,
    Default,
    /// Slowest, smallest archives
    #[value(alias = "max")]
    Best,
}

#[derive(Subcommand, Debug)]
enum Command {
    /// Pack files into an archive
    Pack {
        /// Files and directories to pack
        #[arg(required = true)]
        inputs: Vec<PathBuf>,
        /// Where to write the archive
        #[arg(short, long, default_value = "archive.tar")]
        output: PathBuf,
        /// Compression level
        #[arg(short, long, value_enum, default_value_t = Level::Default)]
        level: Level,
        /// Leave out files matching this pattern
        #[arg(short = 'x', long = "exclude", value_name = "PATTERN")]
        excludes: Vec<String>,
    },
    /// List the contents of an archive
    #[command(alias = "ls")]
    List {
        archive: PathBuf,
        /// Show at most this many entries
        #[arg(long, value_parser = vexa::value_parser!(u32).range(1..))]
        limit: Option<u32>,
    },
    /// Unpack an archive
    Unpack(UnpackArgs),
    /// Print a completion script for a shell
    Completions {
        /// The shell to complete in
        #[arg(value_enum)]
        shell: Shell,
    },
    /// Print the manual page (roff), or write one page per command
    Man {
        /// Write vexa-demo.1 and a page for each subcommand into this directory
        #[arg(long, value_name = "DIR", value_hint = vexa::ValueHint::DirPath)]
        out_dir: Option<PathBuf>,
    },
    /// Print a Markdown reference of every command
    Markdown,
}

#[derive(Args, Debug)]
struct UnpackArgs {
    archive: PathBuf,
    /// Directory to unpack into
    #[arg(short = 'C', long, default_value = ".", value_hint = vexa::ValueHint::DirPath)]
    directory: PathBuf,
    /// Overwrite existing files
    #[arg(long)]
    force: bool,
}

fn main() {
    let cli = parse();
    let greet = || {
        if !cli.output.quiet {
            println!("verbosity: {}, colour: {:?}", cli.verbose, cli.output.color);
        }
    };
    let written = match cli.command {
        Command::Pack { inputs, output, level, excludes } => {
            greet();
            println!("packing {} input(s) into {} at level {level:?}", inputs.len(), output.display());
            for pattern in excludes {
                println!("  excluding {pattern}");
            }
            Ok(())
        }
        Command::List { archive, limit } => {
            greet();
            match limit {
                Some(n) => println!("listing the first {n} entries of {}", archive.display()),
                None => println!("listing {}", archive.display()),
            }
            Ok(())
        }
        Command::Unpack(args) => {
            greet();
            let overwriting = if args.force { ", overwriting" } else { "" };
            println!("unpacking {} into {}{overwriting}", args.archive.display(), args.directory.display());
            Ok(())
        }
        Command::Completions { shell } => {
            vexa::complete::generate(shell, &mut Cli::command(), env!("CARGO_BIN_NAME"), &mut io::stdout());
            Ok(())
        }
        Command::Man { out_dir: None } => vexa::man::generate(&mut Cli::command(), &mut io::stdout()),
        Command::Man { out_dir: Some(dir) } => write_man_pages(&dir),
        Command::Markdown => vexa::markdown::generate(&mut Cli::command(), &mut io::stdout()),
    };
    if let Err(err) = written {
        eprintln!("error: {err}");
        std::process::exit(1);
    }
}

/// One page for the program and one for each subcommand, as `vexa-demo.1`,
/// `vexa-demo-pack.1`, ….
fn write_man_pages(dir: &Path) -> io::Result<()> {
    fs::create_dir_all(dir)?;
    for page in vexa::man::pages(&mut Cli::command()) {
        let path = dir.join(page.file_name());
        fs::write(&path, page.text())?;
        println!("{}", path.display());
    }
    Ok(())
}
