//! The candidate engine, shell aside: one row per rule of what is offered.

use std::ffi::{OsStr, OsString};
use std::path::PathBuf;

use super::{offer_at, ArgValueCandidates, ArgValueCompleter, CompletionCandidate, ShellValues, SubcommandCandidates};
use crate::builder::{ArgAction, PossibleValue, ValueHint};
use crate::{value_parser, Arg, Command};

fn branches() -> Vec<CompletionCandidate> {
    vec![
        CompletionCandidate::new("main").help(Some("default branch".into())),
        CompletionCandidate::new("maint"),
        CompletionCandidate::new("spike").hide(true),
        CompletionCandidate::new("first").display_order(Some(0)),
        CompletionCandidate::new("release").id(Some("rel".into())),
        CompletionCandidate::new("rel").id(Some("rel".into())),
    ]
}

fn remotes(current: &OsStr) -> Vec<CompletionCandidate> {
    // Completes from the word itself, without filtering: offered as given.
    let mut word = current.to_owned();
    word.push("igin");
    vec![CompletionCandidate::new(word), CompletionCandidate::new("upstream")]
}

fn fixture() -> Command {
    Command::new("prog")
        .add(SubcommandCandidates::new(|| vec![CompletionCandidate::new("cfg-alias")]))
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).global(true))
        .arg(Arg::new("quiet").short('q').long("quiet").action(ArgAction::SetTrue).global(true))
        .arg(Arg::new("secret").long("secret").hide(true))
        .arg(Arg::new("color").long("color").alias("colour").value_parser([
            PossibleValue::new("auto").help("Colour on a terminal"),
            PossibleValue::new("never"),
            PossibleValue::new("nope").hide(true),
        ]))
        .arg(Arg::new("branch").short('b').long("branch").add(ArgValueCandidates::new(branches)))
        .arg(Arg::new("remote").long("remote").add(ArgValueCompleter::new(remotes)))
        .arg(Arg::new("panics").long("panics").add(ArgValueCandidates::new(|| -> Vec<CompletionCandidate> { panic!("no config") })))
        .arg(Arg::new("output").short('o').long("output").value_parser(value_parser!(PathBuf)))
        .arg(Arg::new("dir").long("dir").value_hint(ValueHint::DirPath))
        .arg(Arg::new("user").long("user").value_hint(ValueHint::Username))
        .arg(Arg::new("text").long("text").value_hint(ValueHint::Other))
        .subcommand(
            Command::new("pack")
                .visible_alias("p")
                .alias("pk")
                .short_flag('P')
                .long_flag("pack")
                .about("Pack files")
                .arg(Arg::new("level").short('l').long("level").value_parser(["fast", "best"]))
                .arg(Arg::new("features").long("features").value_delimiter(',').value_parser(["zip", "tar"])),
        )
        .subcommand(
            Command::new("run")
                .arg(Arg::new("target").value_parser(["x", "-y"]))
                .arg(Arg::new("rest").num_args(1..).value_parser(["r1", "r2"])),
        )
        .subcommand(Command::new("internal").hide(true))
}

/// What completing `line` (its last word, empty after a space) offers:
/// the candidates, the prefix they follow, the shell's own completion.
fn complete(line: &str) -> (Vec<String>, String, Option<ShellValues>) {
    let mut words: Vec<OsString> = line.split(' ').map(OsString::from).collect();
    if line.ends_with(' ') {
        words.pop();
        words.push(OsString::new());
    }
    let offer = offer_at(&mut fixture(), &words, words.len() - 1);
    let values = offer.candidates.iter().map(|candidate| candidate.get_value().to_string_lossy().into_owned()).collect();
    (values, offer.prefix.to_string_lossy().into_owned(), offer.shell)
}

const ROOT_LONGS: &[&str] = &["--verbose", "--quiet", "--color", "--branch", "--remote", "--panics", "--output", "--dir", "--user", "--text", "--help", "--pack"];
const ROOT_OPTIONS: &[&str] = &[
    "-v", "--verbose", "-q", "--quiet", "--color", "-b", "--branch", "--remote", "--panics", "-o", "--output", "--dir", "--user", "--text",
    "-h", "--help", "-P", "--pack",
];

#[test]
fn each_rule_of_what_is_offered() {
    use ShellValues::*;
    let rows: &[(&str, &str, &[&str], &str, Option<ShellValues>)] = &[
        ("subcommands, visible aliases, run-time names; no hidden one", "prog ", &["pack", "p", "run", "help", "cfg-alias"], "", None),
        ("names start with the word", "prog p", &["pack", "p"], "", None),
        ("run-time subcommand names start with the word", "prog c", &["cfg-alias"], "", None),
        ("a hidden alias is not offered", "prog pk", &[], "", None),
        ("a hidden alias leads to its subcommand", "prog pk --", &["--level", "--features", "--verbose", "--quiet", "--help"], "", None),
        ("options of the command and flags of its subcommands, no hidden one", "prog -", ROOT_OPTIONS, "", None),
        ("a hidden option alias is not offered", "prog --colo", &["--color"], "", None),
        ("a hidden option alias takes the option's values", "prog --colour ", &["auto", "never"], "", None),
        ("a subcommand's short flag leads to it", "prog -P --l", &["--level"], "", None),
        ("a subcommand's long flag leads to it", "prog --pack --l", &["--level"], "", None),
        ("a cluster after a subcommand's flag is the subcommand's", "prog -Pql ", &["fast", "best"], "", None),
        ("after help, the subcommands' names", "prog help ", &["pack", "run"], "", None),
        ("after help, the names one level down", "prog help pack ", &[], "", None),
        ("long options only after --", "prog --", ROOT_LONGS, "", None),
        ("globals at depth with the command's own", "prog pack --", &["--level", "--features", "--verbose", "--quiet", "--help"], "", None),
        ("a flag given is not offered again", "prog pack -q --", &["--level", "--features", "--verbose", "--help"], "", None),
        ("a global given above is not offered again", "prog -q pack --", &["--level", "--features", "--verbose", "--help"], "", None),
        ("a counted flag may come again", "prog -v --v", &["--verbose"], "", None),
        ("possible values, no hidden one", "prog --color ", &["auto", "never"], "", None),
        ("possible values start with the word", "prog --color n", &["never"], "", None),
        ("the values of a subcommand's option", "prog --color never pack --level ", &["fast", "best"], "", None),
        ("an option's value is not a subcommand", "prog --branch pack ", &["pack", "p", "run", "help", "cfg-alias"], "", None),
        ("after --name=", "prog --color=n", &["never"], "--color=", None),
        ("after an attached short value", "prog pack -lb", &["best"], "-l", None),
        ("of values in one word, the last", "prog pack --features zip,t", &["tar"], "zip,", None),
        ("of values in one word after --name=", "prog pack --features=zip,", &["zip", "tar"], "--features=zip,", None),
        ("after a cluster ending in a value", "prog -vqbma", &["main", "maint"], "-vqb", None),
        ("run-time values in display order, one per id, hidden ones kept back", "prog --branch ", &["first", "main", "maint", "release"], "", None),
        ("run-time values start with the word, hidden ones too", "prog --branch s", &["spike"], "", None),
        ("of one id, the first that matches", "prog --branch rel", &["release"], "", None),
        ("a completer is given the word and offered as it answers", "prog --remote or", &["origin", "upstream"], "", None),
        ("a panicking completer offers nothing", "prog --panics ", &[], "", None),
        ("a path is left to the shell", "prog --output ", &[], "", Some(Files)),
        ("a path after --name= too", "prog --output=sr", &[], "--output=", Some(Files)),
        ("a path attached to a short option", "prog -osr", &[], "-o", Some(Files)),
        ("a directory", "prog --dir ", &[], "", Some(Dirs)),
        ("other hints the shell knows", "prog --user ", &[], "", Some(Users)),
        ("free text offers nothing", "prog --text ", &[], "", None),
        ("a positional's values", "prog run ", &["x", "-y"], "", None),
        ("the next positional's", "prog run x ", &["r1", "r2"], "", None),
        ("after --, only positionals", "prog run -- ", &["x", "-y"], "", None),
        ("after --, a dash starts a value", "prog run -- -", &["-y"], "", None),
        ("no option of an unknown command", "prog nothing --", ROOT_LONGS, "", None),
    ];
    let mut failures = Vec::new();
    for (rule, line, candidates, prefix, shell) in rows {
        let got = complete(line);
        let want: Vec<String> = candidates.iter().map(|s| s.to_string()).collect();
        if got != (want.clone(), prefix.to_string(), *shell) {
            failures.push(format!("{rule}: '{line}'\n  want {want:?} {prefix:?} {shell:?}\n  got  {got:?}"));
        }
    }
    assert!(failures.is_empty(), "{}", failures.join("\n"));
}

#[test]
fn candidates_keep_their_help() {
    let mut words: Vec<OsString> = ["prog", "--color", ""].map(Into::into).to_vec();
    let offer = offer_at(&mut fixture(), &words, 2);
    let help: Vec<Option<String>> = offer.candidates.iter().map(|c| c.get_help().map(|h| h.to_plain())).collect();
    assert_eq!(help, [Some("Colour on a terminal".to_owned()), None]);
    words[1] = "--branch".into();
    let offer = offer_at(&mut fixture(), &words, 2);
    assert_eq!(offer.candidates[1].get_help().map(|h| h.to_plain()).as_deref(), Some("default branch"));
    words = ["prog", ""].map(Into::into).to_vec();
    let offer = offer_at(&mut fixture(), &words, 1);
    assert_eq!(offer.candidates[0].get_help().map(|h| h.to_plain()).as_deref(), Some("Pack files"));
}
