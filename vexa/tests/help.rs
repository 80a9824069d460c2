//! Help, usage and version output: snapshots of a command with every kind
//! of argument, heading, hidden item and subcommand, and the settings that
//! shape the output.

mod common;

use common::run;
use vexa::builder::PossibleValue;
use vexa::error::ErrorKind;
use vexa::{value_parser, Arg, ArgAction, Command};

#[derive(Clone)]
enum Mode { Fast, Slow }
impl vexa::ValueEnum for Mode {
    fn value_variants<'a>() -> &'a [Self] { &[Mode::Fast, Mode::Slow] }
    fn to_possible_value(&self) -> Option<PossibleValue> {
        Some(match self { Mode::Fast => PossibleValue::new("fast").help("Optimise for speed"), Mode::Slow => PossibleValue::new("slow").help("Optimise for size") })
    }
}
fn tool() -> Command {
    Command::new("tool")
        .version("1.2.3")
        .about("Builds and ships things")
        .long_about("Builds and ships things.\n\nA longer description that explains what the tool does in enough words to need wrapping at eighty columns.")
        .after_help("See the manual for more.")
        .term_width(80)
        .arg(Arg::new("input").help("File to read").required(true).value_name("INPUT"))
        .arg(Arg::new("extra").help("More files").num_args(1..).value_name("EXTRA"))
        .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).help("More output, repeat for even more"))
        .arg(Arg::new("output").short('o').long("output").value_name("FILE").help("Where to write").long_help("Where to write the result; a dash means standard output.").default_value("-"))
        .arg(Arg::new("mode").long("mode").value_parser(value_parser!(Mode)).help("Build mode").default_value("fast"))
        .arg(Arg::new("jobs").short('j').long("jobs").value_parser(value_parser!(u16).range(1..)).env("VEXA_SNAPSHOT_JOBS").help("Parallel jobs"))
        .arg(Arg::new("color").long("color").value_parser(["auto", "always", "never"]).hide_possible_values(true).help("When to colour"))
        .arg(Arg::new("secret").long("secret").hide(true).help("Never shown"))
        .arg(Arg::new("define").short('D').long("define").num_args(2).value_names(["KEY", "VALUE"]).action(ArgAction::Append).visible_alias("def").help("Set a variable"))
        .next_help_heading("Network")
        .arg(Arg::new("proxy").long("proxy").help("Proxy to use").hide_default_value(true).default_value("none"))
        .arg(Arg::new("offline").long("offline").action(ArgAction::SetTrue).help("Work without a network"))
        .next_help_heading(None)
        .arg(Arg::new("first").long("first").display_order(0).action(ArgAction::SetTrue).help("Listed first"))
        .subcommand(Command::new("build").about("Build the project").visible_alias("b"))
        .subcommand(Command::new("ship").about("Ship the build"))
        .subcommand(Command::new("internal").hide(true))
}

#[test]
fn short_help_snapshot() {
    assert_eq!(tool().render_help().to_string(), SHORT_HELP);
}

#[test]
fn long_help_snapshot() {
    assert_eq!(tool().render_long_help().to_string(), LONG_HELP);
}

#[test]
fn usage_lines() {
    let cases: Vec<(Command, &str)> = vec![
        (Command::new("a").version("1"), "Usage: a"),
        (Command::new("a").arg(Arg::new("x").short('x').action(ArgAction::SetTrue)), "Usage: a [OPTIONS]"),
        (Command::new("a").disable_help_flag(true), "Usage: a"),
        (
            Command::new("a").arg(Arg::new("name").long("name").required(true)).arg(Arg::new("file").required(true)),
            "Usage: a --name <name> <file>",
        ),
        (
            Command::new("a")
                .arg(Arg::new("x").long("x").action(ArgAction::SetTrue))
                .arg(Arg::new("y").short('y').action(ArgAction::SetTrue))
                .group(vexa::ArgGroup::new("xy").args(["x", "y"]).required(true)),
            "Usage: a [OPTIONS] <--x|-y>",
        ),
        (
            Command::new("a").arg(Arg::new("opt")).arg(Arg::new("rest").num_args(1..).last(true)),
            "Usage: a [opt] [-- <rest>...]",
        ),
        (Command::new("a").subcommand_required(true).subcommand(Command::new("s")), "Usage: a <COMMAND>"),
        (
            Command::new("a").subcommand_value_name("ACTION").subcommand(Command::new("s")),
            "Usage: a [ACTION]",
        ),
        (
            Command::new("a").subcommand_negates_reqs(true).arg(Arg::new("f").required(true)).subcommand(Command::new("s")),
            "Usage: a <f>\n       a <COMMAND>",
        ),
        // As written: the author indents the lines after the first.
        (Command::new("a").override_usage("a [flags] <x>\n       a --list"), "Usage: a [flags] <x>\n       a --list"),
        (Command::new("a").override_usage("a <x>\n  or: a --list"), "Usage: a <x>\n  or: a --list"),
        (
            Command::new("a").arg(Arg::new("eq").long("eq").require_equals(true).num_args(0..=1).required(true)),
            "Usage: a --eq[=<eq>]",
        ),
        (
            Command::new("a").arg(Arg::new("pair").long("pair").num_args(2).required(true)).arg(Arg::new("xy").num_args(2)),
            "Usage: a --pair <pair> <pair> [<xy> <xy>]",
        ),
        (Command::new("a").arg(Arg::new("all").long("all").num_args(usize::MAX).required(true)), "Usage: a --all <all>..."),
        (
            Command::new("a")
                .arg(Arg::new("filter").long("filter").num_args(2..).value_names(["FIELD", "VALUE"]).required(true))
                .arg(Arg::new("cmd").num_args(2..).value_names(["PROG", "ARG"]).required(true)),
            "Usage: a --filter <FIELD> <VALUE>... <PROG> <ARG>...",
        ),
        (
            Command::new("a").arg(Arg::new("span").long("span").num_args(2..=3).value_names(["FROM", "TO", "STEP"]).required(true)),
            "Usage: a --span <FROM> <TO> <STEP>",
        ),
    ];
    for (mut cmd, expected) in cases {
        assert_eq!(cmd.render_usage().to_string(), expected);
    }
}

#[test]
fn version_output() {
    let mut cmd = Command::new("app").version("1.0").long_version("1.0 (commit abc)");
    assert_eq!(cmd.render_version(), "app 1.0\n");
    assert_eq!(cmd.render_long_version(), "app 1.0 (commit abc)\n");
    let short = run(&cmd, &["-V"]).unwrap_err();
    let long = run(&cmd, &["--version"]).unwrap_err();
    assert_eq!((short.kind(), short.to_string()), (ErrorKind::DisplayVersion, "app 1.0\n".to_owned()));
    assert_eq!(long.to_string(), "app 1.0 (commit abc)\n");
    assert!(cmd.render_help().to_string().contains("-V, --version  Print version"));
    let none = Command::new("app").disable_version_flag(true).version("1");
    assert_eq!(run(&none, &["-V"]).unwrap_err().kind(), ErrorKind::UnknownArgument);
}

#[test]
fn hidden_items_stay_out_of_the_help_they_are_hidden_from() {
    let mut cmd = Command::new("a")
        .term_width(80)
        .arg(Arg::new("short-only").long("short-only").hide_long_help(true).action(ArgAction::SetTrue))
        .arg(Arg::new("long-only").long("long-only").hide_short_help(true).action(ArgAction::SetTrue))
        .arg(Arg::new("never").long("never").hide(true).action(ArgAction::SetTrue))
        .arg(Arg::new("env").long("env").env("VEXA_HIDDEN_ENV_VALUE").hide_env_values(true))
        .arg(Arg::new("quiet-env").long("quiet-env").env("VEXA_HIDDEN_ENV").hide_env(true))
        .subcommand(Command::new("secret").hide(true));
    std::env::set_var("VEXA_HIDDEN_ENV_VALUE", "hunter2");
    let short = cmd.render_help().to_string();
    let long = cmd.render_long_help().to_string();
    assert!(short.contains("--short-only") && !short.contains("--long-only"), "{short}");
    assert!(long.contains("--long-only") && !long.contains("--short-only"), "{long}");
    for text in [&short, &long] {
        assert!(!text.contains("never") && !text.contains("secret") && !text.contains("hunter2"), "{text}");
        assert!(text.contains("[env: VEXA_HIDDEN_ENV_VALUE]") && !text.contains("VEXA_HIDDEN_ENV]"), "{text}");
    }
}

/// The help flag's summary points at `--help` exactly when the long help
/// shows more: a long help text, an argument only it lists, or possible
/// values with help texts.
#[test]
fn help_flag_says_when_long_help_shows_more() {
    let flag = |arg: Arg| Command::new("a").arg(arg).render_help().to_string().contains("(see more with '--help')");
    let cases = [
        (Arg::new("x").long("x"), false),
        (Arg::new("x").long("x").long_help("More"), true),
        (Arg::new("x").long("x").hide_short_help(true), true),
        (Arg::new("x").long("x").value_parser(value_parser!(Mode)), true),
        (Arg::new("x").long("x").value_parser(value_parser!(Mode)).hide_possible_values(true), false),
        (Arg::new("x").long("x").value_parser(["a", "b"]), false),
        (Arg::new("x").long("x").long_help("More").hide(true), false),
    ];
    for (nth, (arg, expected)) in cases.into_iter().enumerate() {
        assert_eq!(flag(arg), expected, "case {nth}");
    }
}

#[test]
fn wrapping_follows_term_width_and_max_width() {
    let cmd = |width: Option<usize>| {
        let cmd = Command::new("a").about("one two three four five six seven eight nine ten eleven twelve");
        match width {
            Some(width) => cmd.term_width(width),
            None => cmd,
        }
    };
    let first_line = |mut cmd: Command| cmd.render_help().to_string().lines().next().unwrap().to_owned();
    assert_eq!(first_line(cmd(Some(20))), "one two three four");
    assert_eq!(first_line(cmd(Some(0))), "one two three four five six seven eight nine ten eleven twelve");
    assert_eq!(first_line(cmd(Some(100)).max_term_width(30)), "one two three four five six");
    // The default limit of 100 columns is the terminal's; a width of the command's own goes past it.
    let long = ["word"; 28].join(" ");
    let wide = |cmd: Command| first_line(cmd.about(long.clone())).len();
    assert_eq!(wide(Command::new("a").term_width(150)), long.len());
    assert_eq!(wide(Command::new("a").term_width(150).max_term_width(120)), 119);
}

/// Text without spaces (Chinese, Japanese) wraps between its wide
/// characters; a custom usage keeps its own indentation.
#[test]
fn help_in_wide_characters_and_a_custom_usage() {
    let mut cmd = Command::new("pkg")
        .term_width(40)
        .about("パッケージを管理するためのコマンドラインツールです。")
        .override_usage("pkg [OPTIONS] <NAME>\n       pkg --list")
        .arg(Arg::new("name").help("インストールするパッケージの名前を指定してください。"))
        .arg(Arg::new("list").long("list").action(ArgAction::SetTrue).help("列出所有已安装的软件包及其版本号"));
    assert_eq!(
        cmd.render_help().to_string(),
        "\
パッケージを管理するためのコマンドライン
ツールです。

Usage: pkg [OPTIONS] <NAME>
       pkg --list

Arguments:
  [name]  インストールするパッケージの名
          前を指定してください。

Options:
      --list  列出所有已安装的软件包及其
              版本号
  -h, --help  Print help
"
    );
}

#[test]
fn templates_layout_and_next_line_help() {
    let mut cmd = Command::new("app")
        .version("2.1")
        .author("Ann")
        .about("Does a thing")
        .before_help("BEFORE")
        .after_long_help("AFTER LONG")
        .help_template("{name} {version} by {author}\n{about-section}{usage-heading} {usage}\n\n{all-args}{after-help} {unknown}")
        .arg(Arg::new("x").long("x").help("the x").next_line_help(true));
    assert_eq!(
        cmd.render_help().to_string(),
        "app 2.1 by Ann\nDoes a thing\n\nUsage: app [OPTIONS]\n\nOptions:\n      --x <x>\n          the x\n  -h, --help     Print help (see more with '--help')\n  -V, --version  Print version {unknown}\n"
    );
    let long = cmd.render_long_help().to_string();
    assert!(long.ends_with("AFTER LONG {unknown}\n"), "{long}");

    let mut plain = Command::new("app").before_help("BEFORE").after_help("AFTER").disable_help_flag(true);
    assert_eq!(plain.render_help().to_string(), "BEFORE\n\nUsage: app\n\nAFTER\n");
}

/// A row whose name is too wide for the column puts its help on the next
/// line; the summary keeps the notes in the help's paragraph, the long help
/// gives them their own.
#[test]
fn a_row_too_wide_for_the_column_keeps_its_notes_with_its_help() {
    let mut cmd = Command::new("app")
        .term_width(80)
        .arg(Arg::new("a").long("allow-origin-of-requests").value_name("ALLOW_ORIGIN").env("VEXA_NO_SUCH_VAR").help("Origins allowed"))
        .arg(Arg::new("q").short('q').action(ArgAction::SetTrue).help("Quiet").long_help("Print nothing"));
    let short = cmd.render_help().to_string();
    assert!(
        short.contains("      --allow-origin-of-requests <ALLOW_ORIGIN>\n          Origins allowed [env: VEXA_NO_SUCH_VAR=]\n  -q   "),
        "{short}"
    );
    let long = cmd.render_long_help().to_string();
    assert!(long.contains("          Origins allowed\n\n          [env: VEXA_NO_SUCH_VAR=]\n"), "{long}");
}

/// Every option takes its place in the order as it is added, so a given
/// order moves only its own option; a given order comes first among equals.
#[test]
fn given_display_orders_move_only_their_own_options() {
    let names = |cmd: Command| -> Vec<String> {
        let help = cmd.disable_help_flag(true).render_help().to_string();
        help.lines().filter_map(|line| line.trim().strip_prefix("--")).map(str::to_owned).collect()
    };
    let flag = |name: &'static str| Arg::new(name).long(name).action(ArgAction::SetTrue);
    let spread = Command::new("a")
        .arg(Arg::new("input"))
        .arg(flag("write").display_order(1))
        .arg(flag("diff").display_order(2))
        .arg(flag("format"))
        .arg(flag("accept"));
    assert_eq!(names(spread), ["write", "diff", "format", "accept"]);
    let first = Command::new("a").arg(flag("verbose")).arg(flag("output")).arg(flag("first").display_order(0));
    assert_eq!(names(first), ["first", "verbose", "output"]);
    let last = Command::new("a").arg(flag("late").display_order(100)).arg(flag("b")).arg(flag("c"));
    assert_eq!(names(last), ["b", "c", "late"]);
    let by_name = Command::new("a")
        .arg(flag("zeta"))
        .arg(flag("yank"))
        .next_display_order(None)
        .arg(flag("write"))
        .arg(flag("diff").display_order(0))
        .arg(flag("format"))
        .arg(flag("accept"));
    assert_eq!(names(by_name), ["diff", "zeta", "yank", "accept", "format", "write"]);
    let mut subcommands = Command::new("a")
        .next_display_order(None)
        .subcommands(["pull", "add", "merge"].map(Command::new))
        .disable_help_subcommand(true);
    let help = subcommands.render_help().to_string();
    let listed: Vec<&str> = help.lines().skip_while(|line| *line != "Commands:").skip(1).take(3).map(str::trim).collect();
    assert_eq!(listed, ["add", "merge", "pull"], "{help}");
}

/// A required group holding a group is shown whole, in usage as in the error.
#[test]
fn usage_shows_a_group_within_a_required_group() {
    let flag = |name: &'static str| Arg::new(name).long(name).action(ArgAction::SetTrue);
    let cmd = Command::new("p")
        .args([flag("a"), flag("b"), flag("c"), flag("d").hide(true)])
        .group(vexa::ArgGroup::new("ab").args(["a", "b"]))
        .group(vexa::ArgGroup::new("hidden").arg("d"))
        .group(vexa::ArgGroup::new("one").args(["ab", "c", "hidden"]).required(true));
    let err = run(&cmd, &[]).unwrap_err().to_string();
    let expected = "error: the following required argument was not provided:\n  <<--a|--b>|--c|<--d>>\n\nUsage: p [OPTIONS] <<--a|--b>|--c>\n";
    assert!(err.starts_with(expected), "{err}");
    assert!(run(&cmd, &["--b"]).is_ok());
}

#[test]
fn possible_values_help_starts_in_one_column() {
    let values = [PossibleValue::new("brief").help("Paths only"), PossibleValue::new("long").help("A line each"), PossibleValue::new("raw")];
    let long = Command::new("a").arg(Arg::new("f").long("format").value_parser(values)).render_long_help().to_string();
    assert!(long.contains("Possible values:\n          - brief: Paths only\n          - long:  A line each\n          - raw\n"), "{long}");
}

#[test]
fn flattened_help_lists_subcommand_arguments() {
    let mut cmd = Command::new("app")
        .flatten_help(true)
        .disable_help_subcommand(true)
        .subcommand(Command::new("pull").about("Fetch").arg(Arg::new("remote").help("Where from")));
    assert_eq!(
        cmd.render_help().to_string(),
        "Usage: app [COMMAND]\n       app pull [remote]\n\nOptions:\n  -h, --help  Print help\n\napp pull - Fetch:\n  [remote]    Where from\n  -h, --help  Print help\n"
    );
}

#[test]
fn styles_color_the_text_only_when_asked() {
    let mut cmd = Command::new("a").arg(Arg::new("x").long("x"));
    let help = cmd.render_help();
    assert!(help.ansi().to_string().contains("\u{1b}[1;4mUsage:\u{1b}[0m"), "{:?}", help.ansi().to_string());
    assert!(!help.to_string().contains('\u{1b}'));
    let mut plain = Command::new("a").styles(vexa::builder::Styles::plain());
    assert!(!plain.render_help().ansi().to_string().contains('\u{1b}'));
    let err = run(&cmd, &["--y"]).unwrap_err();
    assert!(err.render().ansi().to_string().contains("\u{1b}[1;31merror:\u{1b}[0m"));
}

#[test]
fn help_flags_can_be_replaced_split_or_taken() {
    let custom = Command::new("a")
        .disable_help_flag(true)
        .arg(Arg::new("brief").short('?').action(ArgAction::HelpShort).help("Summary"))
        .arg(Arg::new("manual").long("manual").action(ArgAction::HelpLong).help("Everything"))
        .arg(Arg::new("x").long("x").help("x").long_help("the long story of x"));
    let brief = run(&custom, &["-?"]).unwrap_err().to_string();
    let manual = run(&custom, &["--manual"]).unwrap_err().to_string();
    assert!(brief.contains("      --x <x>   x\n"), "{brief}");
    assert!(manual.contains("the long story of x"), "{manual}");
    assert_eq!(run(&custom, &["-h"]).unwrap_err().kind(), ErrorKind::UnknownArgument);

    let host = Command::new("a").arg(Arg::new("host").short('h').long("host"));
    let matches = run(&host, &["-h", "example.org"]).unwrap();
    assert_eq!(matches.get_one::<String>("host").map(String::as_str), Some("example.org"));
    assert_eq!(run(&host, &["--help"]).unwrap_err().kind(), ErrorKind::DisplayHelp);
    assert!(host.clone().render_help().to_string().contains("\n      --help"));
}

#[test]
fn names_orders_and_headings() {
    let mut cmd = Command::new("tool")
        .bin_name("tool.exe")
        .display_name("Tool")
        .version("1")
        .next_display_order(10)
        .arg(Arg::new("b").long("b").help("second"))
        .arg(Arg::new("a").long("a").display_order(5).help("first").visible_short_alias('A'))
        .subcommand_help_heading("Actions")
        .subcommand(Command::new("z").about("last").display_order(2))
        .subcommand(Command::new("y").about("first").display_order(1))
        .mut_arg("b", |arg| arg.help("second, changed"))
        .term_width(80);
    let help = cmd.render_help().to_string();
    assert!(help.starts_with("Usage: tool.exe [OPTIONS] [COMMAND]\n\nActions:\n  y     first\n  z     last\n"), "{help}");
    let a = help.find("--a").unwrap();
    let b = help.find("--b").unwrap();
    assert!(a < b, "{help}");
    assert!(help.contains("second, changed") && help.contains("[aliases: -A]"), "{help}");
    assert_eq!(cmd.render_version(), "Tool 1\n");
    let err = cmd.error(ErrorKind::InvalidValue, "the input is empty");
    assert_eq!(
        err.to_string(),
        "error: the input is empty\n\nUsage: tool.exe [OPTIONS] [COMMAND]\n\nFor more information, try '--help'.\n"
    );
}

const SHORT_HELP: &str = r#"Builds and ships things

Usage: tool [OPTIONS] <INPUT> [EXTRA]... [COMMAND]

Commands:
  build  Build the project [aliases: b]
  ship   Ship the build
  help   Print this message or the help of the given subcommand(s)

Arguments:
  <INPUT>     File to read
  [EXTRA]...  More files

Options:
      --first                 Listed first
  -v, --verbose...            More output, repeat for even more
  -o, --output <FILE>         Where to write [default: -]
      --mode <mode>           Build mode [default: fast] [possible values: fast,
                              slow]
  -j, --jobs <jobs>           Parallel jobs [env: VEXA_SNAPSHOT_JOBS=]
      --color <color>         When to colour
  -D, --define <KEY> <VALUE>  Set a variable [aliases: --def]
  -h, --help                  Print help (see more with '--help')
  -V, --version               Print version

Network:
      --proxy <proxy>  Proxy to use
      --offline        Work without a network

See the manual for more.
"#;

const LONG_HELP: &str = r#"Builds and ships things.

A longer description that explains what the tool does in enough words to need
wrapping at eighty columns.

Usage: tool [OPTIONS] <INPUT> [EXTRA]... [COMMAND]

Commands:
  build  Build the project [aliases: b]
  ship   Ship the build
  help   Print this message or the help of the given subcommand(s)

Arguments:
  <INPUT>
          File to read

  [EXTRA]...
          More files

Options:
      --first
          Listed first

  -v, --verbose...
          More output, repeat for even more

  -o, --output <FILE>
          Where to write the result; a dash means standard output.

          [default: -]

      --mode <mode>
          Build mode

          [default: fast]

          Possible values:
          - fast: Optimise for speed
          - slow: Optimise for size

  -j, --jobs <jobs>
          Parallel jobs

          [env: VEXA_SNAPSHOT_JOBS=]

      --color <color>
          When to colour

  -D, --define <KEY> <VALUE>
          Set a variable

          [aliases: --def]

  -h, --help
          Print help (see a summary with '-h')

  -V, --version
          Print version

Network:
      --proxy <proxy>
          Proxy to use

      --offline
          Work without a network

See the manual for more.
"#;

#[test]
fn empty_and_blank_holding_values_are_quoted() {
    let mut cmd = Command::new("q")
        .arg(Arg::new("sep").long("sep").default_value(""))
        .arg(Arg::new("greeting").long("greeting").default_value("hello world"))
        .arg(Arg::new("mode").long("mode").value_parser(["a b", "c"]));
    let help = cmd.render_help().to_string();
    assert!(help.contains("[default: \"\"]"), "{help}");
    assert!(help.contains("[default: \"hello world\"]"), "{help}");
    assert!(help.contains("[possible values: \"a b\", c]"), "{help}");
}
