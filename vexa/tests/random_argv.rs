//! Thousands of random command lines against several commands: each run
//! ends in matches or in an error with a message, never in a panic.

use std::ffi::OsString;
use std::panic::{catch_unwind, AssertUnwindSafe};

use vexa::{value_parser, Arg, ArgAction, ArgGroup, Command};

/// xorshift64*: small, fast and good enough to pick words.
struct Rng(u64);

impl Rng {
    fn next(&mut self) -> u64 {
        self.0 ^= self.0 >> 12;
        self.0 ^= self.0 << 25;
        self.0 ^= self.0 >> 27;
        self.0.wrapping_mul(0x2545_f491_4f6c_dd1d)
    }

    fn below(&mut self, n: usize) -> usize {
        (self.next() % n as u64) as usize
    }

    fn pick<'a>(&mut self, items: &[&'a str]) -> &'a str {
        items[self.below(items.len())]
    }
}

const WORDS: &[&str] = &[
    "-", "--", "---", "-=", "--=", "=", "", " ", "-1", "-2.5", "3", "0", "-0", "1e3", "x", "yes", "no", "a,b,c",
    ",", "é", "日本", "-é", "--é", "help", "-h", "--help", "-V", "--version", "--no", "-hV", "-x=", "--x=1=2",
];

/// A random word: a name the command knows (possibly mangled or given a
/// value), a short cluster, or one of the awkward words above.
fn word(rng: &mut Rng, longs: &[&str], shorts: &[char], subs: &[&str]) -> OsString {
    match rng.below(10) {
        0 | 1 => format!("--{}", rng.pick(longs)).into(),
        2 => format!("--{}={}", rng.pick(longs), rng.pick(WORDS)).into(),
        3 => {
            let len = 1 + rng.below(4);
            let cluster: String = (0..len).map(|_| shorts[rng.below(shorts.len())]).collect();
            format!("-{cluster}").into()
        }
        4 if !subs.is_empty() => rng.pick(subs).into(),
        5 => {
            let name = rng.pick(longs);
            let cut = rng.below(name.len().max(1));
            format!("--{}", &name[..cut]).into()
        }
        6 => invalid_utf8(rng),
        _ => rng.pick(WORDS).into(),
    }
}

#[cfg(unix)]
fn invalid_utf8(rng: &mut Rng) -> OsString {
    use std::os::unix::ffi::OsStringExt;
    let prefix: &[u8] = match rng.below(4) {
        0 => b"--",
        1 => b"-",
        2 => b"--raw=",
        _ => b"",
    };
    OsString::from_vec([prefix, &[0xff, b'a', 0xc3]].concat())
}

#[cfg(not(unix))]
fn invalid_utf8(rng: &mut Rng) -> OsString {
    rng.pick(WORDS).into()
}

fn rich() -> Command {
    Command::new("rich")
        .version("1")
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).global(true))
        .arg(Arg::new("name").short('n').long("name").env("VEXA_RANDOM_NAME"))
        .arg(Arg::new("num").short('x').long("num").value_parser(value_parser!(i16).range(-5..=5)).allow_negative_numbers(true))
        .arg(Arg::new("list").short('l').long("list").num_args(1..=3).value_delimiter(',').action(ArgAction::Append))
        .arg(Arg::new("maybe").short('m').long("maybe").num_args(0..=1).default_missing_value("dm").require_equals(true))
        .arg(Arg::new("raw").short('r').long("raw").value_parser(value_parser!(OsString)))
        .arg(Arg::new("mode").long("mode").value_parser(["fast", "slow"]).ignore_case(true).default_value("fast"))
        .arg(Arg::new("yes").short('y').long("yes").action(ArgAction::SetTrue).conflicts_with("no"))
        .arg(Arg::new("no").long("no").action(ArgAction::SetTrue).overrides_with("yes"))
        .arg(Arg::new("only").long("only").action(ArgAction::SetTrue).exclusive(true))
        .arg(Arg::new("input").required_unless_present("only"))
        .arg(Arg::new("more").num_args(1..).value_parser(value_parser!(std::path::PathBuf)))
        .arg(Arg::new("tail").num_args(0..).last(true).allow_hyphen_values(true))
        .group(ArgGroup::new("choice").args(["yes", "no"]).required(false))
        .subcommand(
            Command::new("run")
                .alias("r")
                .arg(Arg::new("cmd").num_args(1..).trailing_var_arg(true).allow_hyphen_values(true))
                .arg(Arg::new("dry").short('d').long("dry").action(ArgAction::SetTrue)),
        )
        .subcommand(Command::new("config").defer(|cmd| {
            cmd.arg(Arg::new("key").required(true)).arg(Arg::new("value").default_value_if("key", "k", Some("v")))
        }))
}

fn strict() -> Command {
    Command::new("strict")
        .subcommand_required(true)
        .arg_required_else_help(true)
        .infer_subcommands(true)
        .args_conflicts_with_subcommands(true)
        .arg(Arg::new("flag").short('f').long("flag").action(ArgAction::SetTrue))
        .subcommand(Command::new("alpha").arg(Arg::new("a").long("alpha-value").required(true)))
        .subcommand(Command::new("alps").arg(Arg::new("pair").long("pair").num_args(2)))
}

fn external() -> Command {
    Command::new("ext")
        .allow_external_subcommands(true)
        .external_subcommand_value_parser(value_parser!(OsString))
        .arg(Arg::new("quiet").short('q').long("quiet").action(ArgAction::SetFalse))
        .subcommand(Command::new("known").arg(Arg::new("n").long("n").value_parser(value_parser!(u64))))
}

fn check_command(make: fn() -> Command, seed: u64, runs: usize) {
    let template = make();
    let mut built = make();
    built.build();
    let longs: Vec<String> = collect(&built, |arg| arg.get_long().map(str::to_owned));
    let longs: Vec<&str> = longs.iter().map(String::as_str).collect();
    let shorts: Vec<char> = collect(&built, |arg| arg.get_short());
    let subs: Vec<&str> = built.get_subcommands().map(Command::get_name).collect();
    let mut rng = Rng(seed);
    let (mut oks, mut errs) = (0, 0);
    for _ in 0..runs {
        let len = rng.below(8);
        let mut argv = vec![OsString::from(template.get_name())];
        argv.extend((0..len).map(|_| word(&mut rng, &longs, &shorts, &subs)));
        let outcome = catch_unwind(AssertUnwindSafe(|| {
            let result = template.clone().try_get_matches_from(argv.clone());
            match result {
                Ok(matches) => {
                    for id in matches.ids() {
                        let _ = matches.get_raw(id.as_str()).map(Iterator::count);
                    }
                    true
                }
                Err(err) => {
                    let text = err.to_string();
                    assert!(!text.trim().is_empty(), "empty message");
                    assert_eq!(err.exit_code() == 0, !err.use_stderr());
                    false
                }
            }
        }));
        match outcome {
            Ok(true) => oks += 1,
            Ok(false) => errs += 1,
            Err(_) => panic!("{} panicked on {argv:?}", template.get_name()),
        }
    }
    assert!(oks > 0 && errs > 0, "{}: {oks} ok, {errs} errors: the generator should reach both", template.get_name());
}

/// Something of every argument of the command and its subcommands.
fn collect<T>(cmd: &Command, f: fn(&Arg) -> Option<T>) -> Vec<T> {
    let mut out: Vec<T> = cmd.get_arguments().filter_map(f).collect();
    for sub in cmd.get_subcommands() {
        out.extend(collect(sub, f));
    }
    out
}

#[test]
fn random_command_lines_never_panic() {
    std::env::set_var("VEXA_RANDOM_NAME", "env-name");
    check_command(rich, 0x9e37_79b9_7f4a_7c15, 4000);
    check_command(strict, 0x2545_f491_4f6c_dd1d, 3000);
    check_command(external, 0x1234_5678_9abc_def1, 3000);
}
