//! A program whose command tree holds what completion and man pages must
//! say as `--help` does: hidden aliases, subcommands selected by flags,
//! values that must be attached or may be left out, a name that needs
//! quoting, positionals beside subcommands, text before and after the help.
//!
//! `shelf build DIR` does what an application's build script does: writes
//! the completion script of every shell and one man page per command into
//! DIR. `shelf completions SHELL` prints a script as a program's own
//! subcommand does, `shelf page` the program's man page; anything else is
//! parsed.

use std::io;
use std::path::{Path, PathBuf};

use vexa::complete::{generate, generate_to, shells, Generator, Shell};
use vexa::man::Man;
use vexa::{Arg, ArgAction, Command};

fn command() -> Command {
    Command::new("shelf")
        .version("1.0")
        .about("Keeps things on shelves")
        .before_help("Shelves hold things.")
        .after_long_help("See also: shelf-sync(1)\nReport bugs to the keeper")
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).visible_alias("loud").alias("hush-loud"))
        .arg(
            Arg::new("place")
                .long("place")
                .short('p')
                .alias("hush-place")
                .short_alias('P')
                .value_parser(["top", "bottom"])
                .help("Where to put it"),
        )
        .arg(Arg::new("eq").long("eq").require_equals(true).value_parser(["one", "two"]).help("Attached only"))
        .arg(Arg::new("maybe").long("maybe").num_args(0..=1).value_parser(["yes", "no"]).help("A value or none"))
        .arg(Arg::new("paren").long("with(paren)").action(ArgAction::SetTrue).help("A name in parentheses"))
        .subcommand(
            Command::new("sync")
                .about("Synchronize the shelves")
                .short_flag('S')
                .long_flag("sync")
                .visible_alias("sy")
                .alias("hush-sync")
                .long_flag_alias("hush-synchronize")
                .arg(Arg::new("refresh").short('y').long("refresh").action(ArgAction::SetTrue))
                .arg(Arg::new("upgrade").short('u').long("upgrade").action(ArgAction::SetTrue)),
        )
        .subcommand(
            Command::new("build")
                .about("Build shelves")
                .subcommand(Command::new("oak").about("Of oak"))
                .subcommand(Command::new("pine").about("Of pine")),
        )
        .subcommand(Command::new("it's").about("Needs quoting").arg(Arg::new("what").value_parser(["mine", "yours"])))
        .subcommand(rest_with_subcommand("stack", false))
        .subcommand(rest_with_subcommand("pile", true))
}

/// A command taking any number of words, and a subcommand beside them.
fn rest_with_subcommand(name: &'static str, last: bool) -> Command {
    Command::new(name)
        .about("Any number of things")
        .arg(Arg::new("things").num_args(1..).last(last).value_parser(["box", "jar"]))
        .subcommand(Command::new("build").about("Build one").arg(Arg::new("target").long("target").value_parser(["a", "b"])))
}

/// One completion file, as a build script writes it for each shell.
fn completion_file<G: Generator>(gen: G, dir: &Path) -> io::Result<PathBuf> {
    generate_to(gen, &mut command(), "shelf", dir)
}

fn build(dir: &Path) -> io::Result<()> {
    completion_file(shells::Bash, dir)?;
    completion_file(shells::Zsh, dir)?;
    completion_file(shells::Fish, dir)?;
    completion_file(shells::PowerShell, dir)?;
    completion_file(Shell::Elvish, dir)?;
    vexa::man::generate_to(command(), dir)
}

fn main() {
    let args: Vec<String> = std::env::args().collect();
    let done = match args.get(1).map(String::as_str) {
        Some("build") if args.len() == 3 => build(Path::new(&args[2])),
        Some("completions") if args.len() == 3 => {
            match args[2].parse::<Shell>() {
                Ok(shell) => generate(shell, &mut command(), "shelf", &mut io::stdout()),
                Err(err) => eprintln!("shelf: {err}"),
            }
            Ok(())
        }
        Some("page") if args.len() == 2 => Man::new(command()).render(&mut io::stdout()),
        _ => {
            let matches = command().get_matches();
            println!("{:?}", matches.subcommand_name());
            Ok(())
        }
    };
    if let Err(err) = done {
        eprintln!("shelf: {err}");
        std::process::exit(1);
    }
}
