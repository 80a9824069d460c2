//! A multi-call binary: installed under the name of each tool it holds
//! (`echo`, `head`), called by that name or with the tool as its first
//! argument, each tool with its own short options; and a container tool
//! whose `run` hands everything after the image to the program it starts.

use crate::support::{check_errors, check_parses, error_head, words};
use std::path::PathBuf;
use vexa::{ArgAction, Parser, Subcommand};

/// Tools in one binary
#[derive(Parser, Debug, PartialEq)]
#[command(name = "boxutils", multicall = true)]
pub struct Boxutils {
    #[command(subcommand)]
    applet: Applet,
}

#[derive(Subcommand, Debug, PartialEq)]
enum Applet {
    /// The tools themselves, called by their own name
    #[command(name = "boxutils")]
    Main {
        #[command(subcommand)]
        tool: Tool,
    },
    #[command(flatten)]
    Tool(Tool),
}

#[derive(Subcommand, Debug, PartialEq)]
enum Tool {
    /// Print the arguments
    Echo {
        /// Do not print the trailing newline
        #[arg(short = 'n')]
        no_newline: bool,
        /// Interpret backslash escapes
        #[arg(short = 'e', overrides_with = "no_escapes")]
        escapes: bool,
        /// Do not interpret backslash escapes
        #[arg(short = 'E')]
        no_escapes: bool,
        #[arg(allow_hyphen_values = true, trailing_var_arg = true)]
        words: Vec<String>,
    },
    /// Print the first lines of files
    Head {
        /// Print the first NUM lines
        #[arg(short = 'n', long, default_value_t = 10, allow_negative_numbers = true)]
        lines: i64,
        #[arg(short, long, conflicts_with = "verbose")]
        quiet: bool,
        #[arg(short, long)]
        verbose: bool,
        files: Vec<PathBuf>,
    },
}

fn by_own_name(line: &str) -> Result<Boxutils, vexa::Error> {
    Boxutils::try_parse_from(words(line))
}

#[test]
fn called_by_the_tools_name_or_through_the_binary() {
    let echo = |n, words: &[&str]| Tool::Echo { no_newline: n, escapes: false, no_escapes: false, words: words.iter().map(|w| w.to_string()).collect() };
    let head = |lines, files: &[&str]| Tool::Head { lines, quiet: false, verbose: false, files: files.iter().map(PathBuf::from).collect() };
    let cases = [
        ("echo hello world", Applet::Tool(echo(false, &["hello", "world"]))),
        ("echo -n -x y", Applet::Tool(echo(true, &["-x", "y"]))),
        ("/usr/bin/echo hi", Applet::Tool(echo(false, &["hi"]))),
        ("head -n 3 a b", Applet::Tool(head(3, &["a", "b"]))),
        ("head -n -2", Applet::Tool(head(-2, &[]))),
        ("boxutils echo -n x", Applet::Main { tool: echo(true, &["x"]) }),
        ("boxutils head f", Applet::Main { tool: head(10, &["f"]) }),
    ];
    for (line, applet) in cases {
        assert_eq!(by_own_name(line).map_err(|e| e.to_string()), Ok(Boxutils { applet }), "`{line}`");
    }
    let Boxutils { applet: Applet::Tool(Tool::Echo { escapes, no_escapes, .. }) } = by_own_name("echo -E -e x").unwrap() else { panic!() };
    assert!(escapes && !no_escapes);
    let err = by_own_name("cat f").unwrap_err();
    assert_eq!(error_head(&err), "error: unrecognized subcommand 'cat'");
    let err = by_own_name("head -q -v").unwrap_err();
    assert_eq!(error_head(&err), "error: the argument '--quiet' cannot be used with '--verbose'");
}

/// Run containers
#[derive(Parser, Debug, PartialEq)]
#[command(name = "pod", version = "25.0")]
pub struct Pod {
    /// Daemon to connect to
    #[arg(short = 'H', long, env = "POD_HOST", global = true, default_value = "unix:///run/pod.sock")]
    host: String,
    #[command(subcommand)]
    command: PodCmd,
}

#[derive(Subcommand, Debug, PartialEq)]
enum PodCmd {
    /// Run a command in a new container
    Run {
        /// Remove the container when it exits
        #[arg(long)]
        rm: bool,
        /// Keep standard input open
        #[arg(short, long)]
        interactive: bool,
        /// Allocate a terminal
        #[arg(short, long)]
        tty: bool,
        /// Set an environment variable
        #[arg(short, long = "env", value_name = "KEY=VALUE")]
        env: Vec<String>,
        /// Publish a port, as HOST:CONTAINER
        #[arg(short, long = "publish", value_name = "PORTS")]
        publish: Vec<String>,
        /// Pass signals on to the process
        #[arg(long, action = ArgAction::Set, default_value_t = true)]
        sig_proxy: bool,
        image: String,
        /// The command and its arguments
        #[arg(trailing_var_arg = true, allow_hyphen_values = true)]
        command: Vec<String>,
    },
    /// Manage containers
    Container {
        #[command(subcommand)]
        command: ContainerCmd,
    },
}

#[derive(Subcommand, Debug, PartialEq)]
enum ContainerCmd {
    /// List containers
    #[command(visible_alias = "ps", alias = "list")]
    Ls {
        #[arg(short, long)]
        all: bool,
    },
}

fn run(image: &str, command: &[&str]) -> PodCmd {
    PodCmd::Run {
        rm: false,
        interactive: false,
        tty: false,
        env: vec![],
        publish: vec![],
        sig_proxy: true,
        image: image.into(),
        command: command.iter().map(|c| c.to_string()).collect(),
    }
}

fn without_sig_proxy(mut command: PodCmd) -> PodCmd {
    if let PodCmd::Run { sig_proxy, .. } = &mut command {
        *sig_proxy = false;
    }
    command
}

fn pod(command: PodCmd) -> Pod {
    Pod { host: "unix:///run/pod.sock".into(), command }
}

#[test]
fn the_command_after_the_image_is_passed_on() {
    let _env = crate::support::env_lock();
    std::env::remove_var("POD_HOST");
    let strings = |items: &[&str]| items.iter().map(|s| s.to_string()).collect::<Vec<_>>();
    check_parses(
        "pod",
        vec![
            ("run alpine", pod(run("alpine", &[]))),
            ("run alpine ls -la /", pod(run("alpine", &["ls", "-la", "/"]))),
            (
                "run --rm -it -e A=1 -e B=2 -p 8080:80 nginx nginx -g 'daemon off;'",
                pod(PodCmd::Run {
                    rm: true,
                    interactive: true,
                    tty: true,
                    env: strings(&["A=1", "B=2"]),
                    publish: strings(&["8080:80"]),
                    sig_proxy: true,
                    image: "nginx".into(),
                    command: strings(&["nginx", "-g", "daemon off;"]),
                }),
            ),
            ("run alpine sh -- -x", pod(run("alpine", &["sh", "--", "-x"]))),
            ("run --sig-proxy=false alpine", pod(without_sig_proxy(run("alpine", &[])))),
            ("-H tcp://h:2375 container ps -a", Pod { host: "tcp://h:2375".into(), command: PodCmd::Container { command: ContainerCmd::Ls { all: true } } }),
            ("container list -H tcp://h", Pod { host: "tcp://h".into(), command: PodCmd::Container { command: ContainerCmd::Ls { all: false } } }),
        ],
    );
    check_errors::<Pod>(
        "pod",
        &[
            ("run", "error: the following required argument was not provided:\n  <IMAGE>"),
            ("run --sig-proxy=maybe a", "error: invalid value 'maybe' for '--sig-proxy <SIG_PROXY>'\n  [possible values: true, false]"),
            ("container rm x", "error: unrecognized subcommand 'rm'"),
        ],
    );
}
