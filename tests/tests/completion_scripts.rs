//! Completion scripts as text: every user text is one quoted literal of the
//! shell and never code, and the PowerShell script (whose shell Debian does
//! not package, so no test runs it) and the elvish one hold the whole
//! command tree; how generators report failed writes. The bash, zsh, fish
//! and elvish scripts are run in the real shells by tests/shells.

use vexa::builder::PossibleValue;
use std::io::{self, Write};
use std::process::Stdio;

use vexa::complete::{generate, shells, try_generate, Generator, Shell};
use vexa::{value_parser, Arg, ArgAction, Command, ValueEnum, ValueHint};

/// Shell code of every kind the five shells know.
const HOSTILE: &str = "$(touch PWNED) `touch PWNED` ; touch PWNED ' \" \\ {{fn}} ) } ] & | \u{2019} @(x) #";

fn tree() -> Command {
    Command::new("prog")
        .version("1")
        .arg(Arg::new("verbose").short('v').action(ArgAction::Count).help("More output").global(true))
        .arg(Arg::new("secret").long("secret").hide(true))
        .arg(
            Arg::new("mode").long("mode").help(HOSTILE).value_parser([
                PossibleValue::new("it's").help(HOSTILE),
                PossibleValue::new("$(touch PWNED)"),
                PossibleValue::new("gone").hide(true),
            ]),
        )
        .arg(Arg::new("pair").long("pair").num_args(2).value_names(["KEY", "VALUE"]))
        .subcommand(
            Command::new("remote")
                .about(HOSTILE)
                .visible_alias("rem")
                .alias("rmt")
                .long_flag("remote")
                .subcommand(Command::new("add").about("Add a remote").arg(Arg::new("url").value_hint(ValueHint::Url)))
                .subcommand(Command::new("prune").hide(true)),
        )
        .subcommand(Command::new("it's").about("Quoted name"))
        .subcommand(Command::new("run").arg(Arg::new("program").value_hint(ValueHint::CommandName)))
}

fn script(shell: Shell) -> String {
    let mut out = Vec::new();
    generate(shell, &mut tree(), "prog", &mut out);
    String::from_utf8(out).unwrap()
}

/// How a shell writes its single-quoted strings.
#[derive(Clone, Copy)]
enum Quoting {
    /// `'…'`, nothing escaped inside (bash, zsh).
    Posix,
    /// `'…'` with `\\` and `\'` inside (fish).
    Fish,
    /// `'…'` with each quote doubled (elvish).
    Doubled,
    /// As `Doubled`, the typographic single quotes being quotes too (PowerShell).
    PowerShell,
}

impl Quoting {
    fn is_quote(self, c: char) -> bool {
        c == '\'' || (matches!(self, Quoting::PowerShell) && matches!(c, '\u{2018}' | '\u{2019}' | '\u{201A}' | '\u{201B}'))
    }
}

/// A script split into its single-quoted literals (decoded) and the code
/// around them, comments left out.
struct Lexed {
    literals: Vec<String>,
    code: String,
}

fn lex(script: &str, quoting: Quoting) -> Lexed {
    let mut literals = Vec::new();
    let mut code = String::new();
    let mut chars = script.chars().peekable();
    let mut word_start = true;
    while let Some(c) = chars.next() {
        match c {
            c if quoting.is_quote(c) => {
                let mut literal = String::new();
                loop {
                    let Some(inner) = chars.next() else { panic!("unterminated literal: {literal:?}") };
                    let doubled = matches!(quoting, Quoting::Doubled | Quoting::PowerShell);
                    match inner {
                        '\\' if matches!(quoting, Quoting::Fish) && matches!(chars.peek(), Some('\\' | '\'')) => {
                            literal.push(chars.next().unwrap())
                        }
                        _ if quoting.is_quote(inner) && doubled && chars.peek() == Some(&inner) => {
                            chars.next();
                            literal.push(inner);
                        }
                        // bash and zsh write a quote as `'\''`: the literal goes on.
                        '\'' if matches!(quoting, Quoting::Posix) && chars.clone().take(3).collect::<String>() == "\\''" => {
                            chars.nth(2);
                            literal.push('\'');
                        }
                        _ if quoting.is_quote(inner) => break,
                        _ => literal.push(inner),
                    }
                }
                literals.push(literal);
                code.push_str("''");
            }
            '\\' if matches!(quoting, Quoting::Posix | Quoting::Fish) => {
                code.push(c);
                code.extend(chars.next());
            }
            '#' if word_start => {
                for skipped in chars.by_ref() {
                    if skipped == '\n' {
                        code.push('\n');
                        break;
                    }
                }
            }
            _ => code.push(c),
        }
        word_start = code.ends_with(|c: char| c.is_whitespace()) || code.is_empty();
    }
    Lexed { literals, code }
}

const SHELLS: [(Shell, Quoting); 5] = [
    (Shell::Bash, Quoting::Posix),
    (Shell::Zsh, Quoting::Posix),
    (Shell::Fish, Quoting::Fish),
    (Shell::PowerShell, Quoting::PowerShell),
    (Shell::Elvish, Quoting::Doubled),
];

#[test]
fn user_texts_are_literals_and_never_code() {
    for (shell, quoting) in SHELLS {
        let lexed = lex(&script(shell), quoting);
        assert!(!lexed.code.contains("PWNED"), "{shell}: user text outside a literal:\n{}", lexed.code);
        assert!(!lexed.code.contains('\u{2019}'), "{shell}: a typographic quote outside a literal");
        for name in ["it's", "$(touch PWNED)", "remote", "rem"] {
            let found = lexed.literals.iter().any(|literal| literal == name || literal.contains(&format!(":{name}")));
            assert!(found, "{shell}: {name:?} is not a literal");
        }
        // zsh writes help inside `_arguments` specs, whose brackets it escapes.
        if !matches!(shell, Shell::Zsh | Shell::Bash) {
            assert!(lexed.literals.iter().any(|literal| literal == HOSTILE), "{shell}: the help is not one literal");
        }
    }
}

#[test]
fn code_around_the_literals_is_balanced() {
    for (shell, quoting) in [(Shell::PowerShell, Quoting::PowerShell), (Shell::Elvish, Quoting::Doubled)] {
        assert_balanced(shell, &lex(&script(shell), quoting).code);
    }
}

/// The brackets of `code` pair up.
fn assert_balanced(shell: Shell, code: &str) {
    let mut open = Vec::new();
    for c in code.chars() {
        match c {
            '(' | '[' | '{' => open.push(c),
            ')' | ']' | '}' => {
                let expected = match c {
                    ')' => '(',
                    ']' => '[',
                    _ => '{',
                };
                assert_eq!(open.pop(), Some(expected), "{shell}: unbalanced {c}");
            }
            _ => {}
        }
    }
    assert!(open.is_empty(), "{shell}: unclosed {open:?}");
}

/// Runs a program that was just written. A test thread forking at the same
/// time can hold the copy's write handle for a moment, and the kernel refuses
/// to run a file open for writing (`ETXTBSY`), so that refusal is retried.
fn run_fresh_copy(command: &mut std::process::Command) -> std::process::Output {
    let mut tries = 0;
    loop {
        match command.output() {
            Err(error) if error.kind() == std::io::ErrorKind::ExecutableFileBusy && tries < 50 => {
                tries += 1;
                std::thread::sleep(std::time::Duration::from_millis(20));
            }
            result => return result.unwrap(),
        }
    }
}

/// The registrations of run-time completion name the program as it was
/// started: a path holding shell code is one literal, in every shell.
#[test]
fn registrations_keep_the_program_a_literal() {
    let dir = std::env::temp_dir().join(format!("vexa-registration-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let program = dir.join("it's $(touch PWNED) `x`");
    std::fs::copy(env!("CARGO_BIN_EXE_hostile"), &program).unwrap();
    for (shell, quoting) in SHELLS {
        let out = run_fresh_copy(std::process::Command::new(&program).env("COMPLETE", shell.name()));
        assert_eq!(out.status.code(), Some(0), "{shell}");
        let lexed = lex(&String::from_utf8(out.stdout).unwrap(), quoting);
        // Outside literals only in the names of functions (letters, digits and `_`).
        let in_code = lexed.code.match_indices("PWNED").all(|(at, _)| lexed.code[at..].starts_with("PWNED___x_"));
        assert!(in_code, "{shell}: the program's name outside a literal:\n{}", lexed.code);
        for name in [program.to_str().unwrap(), "it's $(touch PWNED) `x`"] {
            assert!(lexed.literals.iter().any(|literal| literal == name), "{shell}: {name:?} is not a literal");
        }
        if matches!(shell, Shell::PowerShell | Shell::Elvish) {
            assert_balanced(shell, &lexed.code);
        }
    }
    let _ = std::fs::remove_dir_all(dir);
}

#[test]
fn powershell_holds_the_whole_tree() {
    let script = script(Shell::PowerShell);
    let expected = [
        // Subcommands with their visible aliases and states, nested ones
        // too, and every word that leads to each, a hidden alias and a flag
        // among them; the hidden subcommand is left out.
        "0 = @(@(@('remote', 'rem'), 1, ",
        ", @('remote', 'rem', 'rmt', '--remote'), @('--remote')), ",
        "1 = @(@(@('add'), 2, 'Add a remote', @('add'), @()), @(@('help'), 3, ",
        // After `help`, the names of the subcommands at each level.
        "3 = @(, @(@('add'), 4, 'Add a remote', @('add'), @()))",
        "@(@('it''s'), 5, 'Quoted name', @('it''s'), @())",
        // Options: a global flag in every state, values with their counts.
        "@(@('-v'), 'More output', $null, @('-v'))",
        "@(@('--pair'), '', @(2, 2, ",
        // Possible values with their help, hidden ones left out.
        "@(@('it''s', '$(touch PWNED)",
        "@('$(touch PWNED)', '')",
        "= 'command'",
        "Register-ArgumentCompleter -Native -CommandName 'prog'",
    ];
    for fragment in expected {
        assert!(script.contains(fragment), "missing {fragment:?} in:\n{script}");
    }
    for hidden in ["'--secret'", "'prune'", "'gone'"] {
        assert!(!script.contains(hidden), "hidden {hidden} offered");
    }
    assert!(!script.contains("@('remote', 'rem', 'rmt'), 1"), "a hidden alias is offered");
    let states_with_v = script.matches("@(@('-v'), 'More output', $null, @('-v'))").count();
    assert_eq!(states_with_v, 5, "-v is global: the program and its subcommands but `help` have it");
    // A candidate is inserted quoted unless plain, so that `$(touch PWNED)`
    // is not run when the line is entered.
    assert!(script.contains("::new((Quote-Word ($prefix + $text)), $text, $type, $tip)"), "a candidate is inserted as it is");
    assert!(script.contains(r"if ($word -cmatch '^[\p{L}\p{N}_./:=,+-]+$') { return $word }"), "plain words are not those run-time answers leave unquoted");
}

#[test]
fn elvish_holds_the_whole_tree() {
    let script = script(Shell::Elvish);
    let expected = [
        "&'0'=[[&names=['remote' 'rem'] &accepts=['remote' 'rem' 'rmt' '--remote'] &flags=['--remote'] &state='1' &help=",
        "&'1'=[[&names=['add'] &accepts=['add'] &flags=[] &state='2' &help='Add a remote'] [&names=['help'] &accepts=['help'] &flags=[] &state='3'",
        "&'3'=[[&names=['add'] &accepts=['add'] &flags=[] &state='4' &help='Add a remote']]",
        "[&names=['it''s'] &accepts=['it''s'] &flags=[] &state='5' &help='Quoted name']",
        "[&names=['-v'] &accepts=['-v'] &help='More output']",
        "[&names=['--pair'] &accepts=['--pair'] &help='' &value=[&min=(num 2) &max=(num 2) &kind=",
        "[&name='$(touch PWNED)' &help='']",
        "set edit:completion:arg-completer['prog'] = {|@words|",
    ];
    for fragment in expected {
        assert!(script.contains(fragment), "missing {fragment:?} in:\n{script}");
    }
    for hidden in ["'--secret'", "'prune'", "'gone'"] {
        assert!(!script.contains(hidden), "hidden {hidden} offered");
    }
    // Only `--pair`, of no known kind, is left to file names: not the url
    // of `remote add` nor the program of `run`.
    assert_eq!(script.matches("='file'").count(), 1, "{script}");
}

#[test]
fn shell_is_a_value_enum_for_a_completions_subcommand() {
    let names: Vec<String> =
        Shell::value_variants().iter().filter_map(|shell| shell.to_possible_value()).map(|pv| pv.get_name().to_owned()).collect();
    assert_eq!(names, ["bash", "zsh", "fish", "powershell", "elvish"]);
    let cmd = Command::new("prog").subcommand(Command::new("completions").arg(Arg::new("shell").value_parser(value_parser!(Shell))));
    for (given, shell) in [("fish", Shell::Fish), ("pwsh", Shell::PowerShell), ("elvish", Shell::Elvish)] {
        let matches = cmd.clone().try_get_matches_from(["prog", "completions", given]).unwrap();
        let (_, sub) = matches.subcommand().unwrap();
        assert_eq!(sub.get_one::<Shell>("shell"), Some(&shell), "{given}");
    }
    let err = cmd.try_get_matches_from(["prog", "completions", "tcsh"]).unwrap_err();
    assert!(err.to_string().contains("[possible values: bash, zsh, fish, powershell, elvish]"), "{err}");
}

/// A writer that takes `room` bytes, then fails.
struct Cramped {
    room: usize,
}

impl Write for Cramped {
    fn write(&mut self, bytes: &[u8]) -> io::Result<usize> {
        if self.room == 0 {
            return Err(io::Error::new(io::ErrorKind::StorageFull, "no room"));
        }
        let taken = bytes.len().min(self.room);
        self.room -= taken;
        Ok(taken)
    }

    fn flush(&mut self) -> io::Result<()> {
        Ok(())
    }
}

/// An application's own format, which writes without looking at the results.
struct Careless;

impl Generator for Careless {
    fn file_name(&self, name: &str) -> String {
        format!("{name}.txt")
    }

    fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
        for _ in 0..100 {
            let _ = writeln!(buf, "{}", cmd.get_name());
        }
    }
}

#[test]
fn try_generate_reports_the_first_failed_write_of_any_generator() {
    let failures = [
        try_generate(Shell::Zsh, &mut tree(), "prog", &mut Cramped { room: 100 }),
        try_generate(shells::Fish, &mut tree(), "prog", &mut Cramped { room: 0 }),
        try_generate(Careless, &mut tree(), "prog", &mut Cramped { room: 10 }),
    ];
    for failure in failures {
        let err = failure.unwrap_err();
        assert_eq!((err.kind(), err.to_string()), (io::ErrorKind::StorageFull, "no room".to_owned()));
    }
    assert!(try_generate(Careless, &mut tree(), "prog", &mut Cramped { room: 500 }).is_ok());
}

const SHELF: &str = env!("CARGO_BIN_EXE_shelf");

#[cfg(target_os = "linux")]
#[test]
fn generate_ends_the_program_when_the_script_cannot_be_written() {
    let full = std::fs::OpenOptions::new().write(true).open("/dev/full").unwrap();
    let output = std::process::Command::new(SHELF).args(["completions", "bash"]).stdout(full).output().unwrap();
    let stderr = String::from_utf8_lossy(&output.stderr);
    assert_eq!(output.status.code(), Some(1), "{stderr}");
    assert!(stderr.starts_with("error: cannot write the completion script: No space left on device"), "{stderr}");

    let mut child =
        std::process::Command::new(SHELF).args(["completions", "zsh"]).stdout(Stdio::piped()).stderr(Stdio::piped()).spawn().unwrap();
    drop(child.stdout.take());
    let output = child.wait_with_output().unwrap();
    assert_eq!((output.status.code(), output.stderr.as_slice()), (Some(0), &b""[..]), "a closed pipe ends it quietly");
}
