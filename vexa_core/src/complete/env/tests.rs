//! What the program prints when completion is asked of it: the
//! registration of each shell and the answers, in each shell's format.

use std::ffi::OsString;
use std::io::ErrorKind;
use std::path::Path;

use super::CompleteEnv;
use crate::complete::{ArgValueCandidates, CompletionCandidate};
use crate::{Arg, Command};

fn command() -> Command {
    let branches = || vec![CompletionCandidate::new("main").help(Some("default\tbranch".into())), CompletionCandidate::new("a b:c")];
    Command::new("prog")
        .arg(Arg::new("branch").short('b').long("branch").add(ArgValueCandidates::new(branches)))
        .arg(Arg::new("tagged").long("tagged").add(ArgValueCandidates::new(|| {
            vec![
                CompletionCandidate::new("v1").tag(Some("tags".into())),
                CompletionCandidate::new("wip"),
                CompletionCandidate::new("v2").tag(Some("tags".into())),
                CompletionCandidate::new("two\nlines"),
            ]
        })))
        .arg(Arg::new("out").long("out").value_parser(crate::value_parser!(std::path::PathBuf)))
}

fn answer(shell: &str, words: &[&str], index: Option<&str>) -> String {
    let args: Vec<OsString> = ["prog", "--"].iter().chain(words).map(OsString::from).collect();
    let index = index.map(OsString::from);
    let out = CompleteEnv::with_factory(command).answer(shell.as_ref(), index.as_deref(), &args, None).unwrap();
    String::from_utf8(out).unwrap()
}

#[test]
fn each_shell_reads_the_answer_in_its_format() {
    let rows: &[(&str, &[&str], Option<&str>, &str)] = &[
        // The header, then one candidate a line; a line break cannot be one.
        ("fish", &["prog", "--tagged", ""], None, "-\t\t\nv1\nwip\nv2\n"),
        ("fish", &["prog", "--branch="], None, "-\t\t--branch=\n--branch=main\tdefault branch\n--branch=a b:c\n"),
        ("fish", &["prog", "--out", "sr"], None, "files\tsr\t\n"),
        ("fish", &["prog", "-bm"], None, "-\tm\t-b\n-bmain\tdefault branch\n"),
        // zsh: `_describe` entries under their tag, colons escaped.
        ("zsh", &["prog", "--tagged", ""], None, "-\t\t\n\ttags\nv1\nv2\n\tvalues\nwip\n"),
        ("zsh", &["prog", "--branch", "a"], None, "-\ta\t\n\tvalues\na b\\:c\n"),
        // bash: the words as bash splits and quotes them, each answer the
        // text that replaces the piece at the cursor.
        ("bash", &["prog", "--branch", "=", "m"], Some("3"), "-\tm\t\nmain\n"),
        // At `--name=` readline replaces what follows the `=` (bash's word).
        ("bash", &["prog", "--branch", "="], Some("2"), "-\t\t\nmain\na\\ b:c\n"),
        // Inside an open quote, quoted as that quote needs.
        ("bash", &["prog", "--branch", "'a"], Some("2"), "-\ta\t\na b:c\n"),
        ("bash", &["prog", "--branch", "$'a"], Some("2"), "-\ta\t\na b:c\n"),
        ("bash", &["prog", "--out=x", "later"], Some("1"), "files\tx\t--out=\n"),
        // The cursor's word given, the words after it are not read.
        ("elvish", &["prog", "--branch", "m", "--out"], Some("2"), "-\tm\t\nmain\tdefault branch\n"),
        // An index past the words (or past any number) is the word after the last.
        ("fish", &["prog", "--branch"], Some("18446744073709551615"), "-\t\t\nmain\tdefault branch\na b:c\n"),
        ("bash", &["prog", "--branch"], Some("18446744073709551615"), "-\t\t\nmain\na\\ b:c\n"),
        // PowerShell: the text inserted (quoted when it must be), listed, and the tip.
        ("powershell", &["prog", "--branch"], Some("2"), "-\t\t\nmain\tmain\tdefault branch\n'a b:c'\ta b:c\ta b:c\n"),
    ];
    for (shell, words, index, expected) in rows {
        assert_eq!(answer(shell, words, *index), *expected, "{shell} {words:?}");
    }
}

#[test]
fn registration_names_the_program_and_the_variable() {
    let env = CompleteEnv::with_factory(command).var("MYAPP_COMPLETE");
    let started = OsString::from("./bin/prog");
    let script = |shell| env.registration(shell, Some(&started), Some(Path::new("/home/u"))).unwrap();
    use crate::complete::Shell::*;
    for (shell, registers, calls) in [
        (Bash, "complete -F _prog_complete 'prog'", "MYAPP_COMPLETE=bash _VEXA_COMPLETE_INDEX=$COMP_CWORD '/home/u/bin/prog' --"),
        (Zsh, "compdef _prog_complete 'prog'", "MYAPP_COMPLETE=zsh _VEXA_COMPLETE_INDEX=$(( CURRENT - 1 )) '/home/u/bin/prog' --"),
        (Fish, "complete -c 'prog' -f -k -a '(__prog_complete)'", "MYAPP_COMPLETE=fish _VEXA_COMPLETE_INDEX=(math (count $words) - 1) '/home/u/bin/prog' --"),
        (PowerShell, "Register-ArgumentCompleter -Native -CommandName 'prog'", "& '/home/u/bin/prog' -- @($words)"),
        (Elvish, "set edit:completion:arg-completer['prog']", "(external '/home/u/bin/prog') -- $@words"),
    ] {
        let text = script(shell);
        assert!(text.contains(registers) && text.contains(calls), "{shell}:\n{text}");
    }
    assert!(script(PowerShell).contains("SetEnvironmentVariable('MYAPP_COMPLETE', 'powershell')"));
    assert!(script(Elvish).contains("tmp E:MYAPP_COMPLETE = elvish"));
    // A name on `PATH` is called back by its name.
    let on_path = OsString::from("prog");
    assert!(env.registration(Bash, Some(&on_path), None).unwrap().contains("MYAPP_COMPLETE=bash _VEXA_COMPLETE_INDEX=$COMP_CWORD 'prog' --"));
}

#[test]
fn a_bad_shell_or_variable_name_is_an_error() {
    let args = [OsString::from("prog")];
    let err = CompleteEnv::with_factory(command).answer("tcsh".as_ref(), None, &args, None).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::InvalidInput);
    assert_eq!(err.to_string(), "unknown shell 'tcsh' to complete in (one of: bash, zsh, fish, powershell, elvish)");
    let err = CompleteEnv::with_factory(command).var("A-B;x").answer("bash".as_ref(), None, &args, None).unwrap_err();
    assert_eq!(err.to_string(), "the completion variable `A-B;x` is not a name of letters, digits and `_`");
}
