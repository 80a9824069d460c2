//! `vexa-demo`: a small archive tool whose whole command line is derived.
//!
//! Try `cargo run -p vexa-demo -- --help`, `… pack --help`, or
//! `… -v pack --level best src docs -o out.tar`.

use std::path::PathBuf;

use vexa::{Args, Parser, Subcommand, ValueEnum};

/// Packs and unpacks archives.
///
/// A demonstration of the vexa derives: every option, subcommand and help
/// text below comes from this program's type definitions.
#[derive(Parser, Debug)]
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
    #[arg(long, value_enum, default_value_t = ColorChoice::Auto)]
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
}

#[derive(Args, Debug)]
struct UnpackArgs {
    archive: PathBuf,
    /// Directory to unpack into
    #[arg(short = 'C', long, default_value = ".")]
    directory: PathBuf,
    /// Overwrite existing files
    #[arg(long)]
    force: bool,
}

fn main() {
    let cli = Cli::parse();
    if !cli.output.quiet {
        println!("verbosity: {}, colour: {:?}", cli.verbose, cli.output.color);
    }
    match cli.command {
        Command::Pack { inputs, output, level, excludes } => {
            println!("packing {} input(s) into {} at level {level:?}", inputs.len(), output.display());
            for pattern in excludes {
                println!("  excluding {pattern}");
            }
        }
        Command::List { archive, limit } => match limit {
            Some(n) => println!("listing the first {n} entries of {}", archive.display()),
            None => println!("listing {}", archive.display()),
        },
        Command::Unpack(args) => println!(
            "unpacking {} into {}{}",
            args.archive.display(),
            args.directory.display(),
            if args.force { ", overwriting" } else { "" }
        ),
    }
}
