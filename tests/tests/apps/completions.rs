//! A tool that writes shell completion scripts and manual pages: the shell
//! as a value enum whose values have aliases (`pwsh`), hidden aliases that
//! still parse, a directory with a value hint, `after_help` examples, and a
//! generated value name listed with its possible values only where useful.

use crate::support::{check_errors, check_parses, parse};
use std::path::PathBuf;
use vexa::{CommandFactory, Parser, Subcommand, ValueEnum, ValueHint};

/// Generate shell completions and manual pages
#[derive(Parser, Debug, PartialEq)]
#[command(name = "gencomp", version = "4.0.0", term_width = 80)]
#[command(after_help = "Examples:\n  gencomp completions bash > /etc/bash_completion.d/tool\n  gencomp man --out man/")]
pub struct Gencomp {
    #[command(subcommand)]
    command: Cmd,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Cmd {
    /// Print a completion script
    #[command(arg_required_else_help = true)]
    Completions {
        /// The shell to write the script for
        #[arg(value_enum)]
        shell: Shell,
        /// Write into this directory instead of standard output
        #[arg(short, long, value_name = "DIR", value_hint = ValueHint::DirPath)]
        out_dir: Option<PathBuf>,
    },
    /// Write the manual pages
    #[command(visible_alias = "manpage")]
    Man {
        #[arg(long, value_name = "DIR", value_hint = ValueHint::DirPath, default_value = ".")]
        out: PathBuf,
        /// Section of the pages
        #[arg(long, default_value_t = 1, value_parser = vexa::value_parser!(u8).range(1..=9))]
        section: u8,
    },
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Shell {
    Bash,
    Elvish,
    Fish,
    #[value(name = "powershell", alias = "pwsh", alias = "ps")]
    PowerShell,
    #[value(alias = "z")]
    Zsh,
    #[value(hide = true, alias = "nu")]
    Nushell,
}

fn completions(shell: Shell) -> Gencomp {
    Gencomp { command: Cmd::Completions { shell, out_dir: None } }
}

#[test]
fn command_lines() {
    check_parses(
        "gencomp",
        vec![
            ("completions bash", completions(Shell::Bash)),
            ("completions pwsh", completions(Shell::PowerShell)),
            ("completions powershell", completions(Shell::PowerShell)),
            ("completions z", completions(Shell::Zsh)),
            ("completions nu", completions(Shell::Nushell)),
            ("completions fish -o comp", Gencomp { command: Cmd::Completions { shell: Shell::Fish, out_dir: Some("comp".into()) } }),
            ("man", Gencomp { command: Cmd::Man { out: ".".into(), section: 1 } }),
            ("manpage --out man --section 8", Gencomp { command: Cmd::Man { out: "man".into(), section: 8 } }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Gencomp>(
        "gencomp",
        &[
            ("completions tcsh", "error: invalid value 'tcsh' for '<SHELL>'\n  [possible values: bash, elvish, fish, powershell, zsh]"),
            ("completions bsh", "error: invalid value 'bsh' for '<SHELL>'\n  [possible values: bash, elvish, fish, powershell, zsh]"),
            ("man --section 10", "error: invalid value '10' for '--section <SECTION>': 10 is not in 1..=9"),
        ],
    );
    let err = parse::<Gencomp>("gencomp", "completions bsh").unwrap_err();
    assert!(err.to_string().contains("  tip: a similar value exists: 'bash'"), "{err}");
    let err = parse::<Gencomp>("gencomp", "completions").unwrap_err();
    assert_eq!(err.kind(), vexa::error::ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
    assert!(err.to_string().starts_with("Print a completion script\n\nUsage: gencomp completions [OPTIONS] <SHELL>\n"), "{err}");
}

#[test]
fn help() {
    let mut cmd = Gencomp::command();
    assert_eq!(
        cmd.render_help().to_string(),
        "\
Generate shell completions and manual pages

Usage: gencomp <COMMAND>

Commands:
  completions  Print a completion script
  man          Write the manual pages [aliases: manpage]
  help         Print this message or the help of the given subcommand(s)

Options:
  -h, --help     Print help
  -V, --version  Print version

Examples:
  gencomp completions bash > /etc/bash_completion.d/tool
  gencomp man --out man/
"
    );
    let completions = cmd.find_subcommand_mut("completions").unwrap();
    let out_dir = completions.get_arguments().find(|arg| arg.get_id() == "out_dir").unwrap();
    assert_eq!(out_dir.get_value_hint(), ValueHint::DirPath);
    let help = completions.render_help().to_string();
    assert!(help.contains("  <SHELL>  The shell to write the script for [possible values: bash, elvish,\n           fish, powershell, zsh]\n"), "{help}");
}
