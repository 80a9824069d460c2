//! A server whose settings come from a configuration file, then the
//! environment, then the command line: every option has an environment
//! variable, defaults fill in what neither gives, and a loaded configuration
//! is updated with only what the command line and environment say.

use crate::support::{check_errors, env_lock, error_head, parse, words};
use std::net::IpAddr;
use std::path::PathBuf;
use vexa::{value_parser, CommandFactory, Parser, ValueEnum};

/// Serve files over HTTP
#[derive(Parser, Debug, PartialEq, Clone)]
#[command(name = "vserve", version = "0.9.0", term_width = 80, rename_all_env = "SCREAMING_SNAKE_CASE")]
pub struct Server {
    /// Address to listen on
    #[arg(long, env = "VSERVE_HOST", default_value = "127.0.0.1")]
    host: IpAddr,
    /// Port to listen on
    #[arg(short, long, env = "VSERVE_PORT", default_value_t = 8080, value_parser = value_parser!(u16).range(1..))]
    port: u16,
    /// Worker threads (default: one per core)
    #[arg(long, env = "VSERVE_WORKERS")]
    workers: Option<usize>,
    /// How much to log
    #[arg(long, env = "VSERVE_LOG", value_enum, default_value_t = LogLevel::Info)]
    log: LogLevel,
    /// Origins allowed to make cross-origin requests
    #[arg(long, env = "VSERVE_ORIGINS", value_delimiter = ',')]
    allow_origin: Vec<String>,
    /// Certificate for TLS
    #[arg(long, value_name = "PEM", requires = "tls_key", help_heading = "TLS")]
    tls_cert: Option<PathBuf>,
    /// Private key for TLS
    #[arg(long, value_name = "PEM", requires = "tls_cert", help_heading = "TLS")]
    tls_key: Option<PathBuf>,
    /// Directory to serve
    #[arg(env = "VSERVE_ROOT", default_value = ".")]
    root: PathBuf,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum LogLevel {
    Error,
    Warn,
    Info,
    Debug,
}

const VARIABLES: [&str; 5] = ["VSERVE_HOST", "VSERVE_PORT", "VSERVE_WORKERS", "VSERVE_LOG", "VSERVE_ORIGINS"];

fn with_env<T>(vars: &[(&str, &str)], run: impl FnOnce() -> T) -> T {
    let _env = env_lock();
    VARIABLES.iter().chain(&["VSERVE_ROOT"]).for_each(|name| std::env::remove_var(name));
    vars.iter().for_each(|(name, value)| std::env::set_var(name, value));
    let out = run();
    vars.iter().for_each(|(name, _)| std::env::remove_var(name));
    out
}

fn defaults() -> Server {
    Server {
        host: [127, 0, 0, 1].into(),
        port: 8080,
        workers: None,
        log: LogLevel::Info,
        allow_origin: vec![],
        tls_cert: None,
        tls_key: None,
        root: ".".into(),
    }
}

#[test]
fn command_line_over_environment_over_defaults() {
    let cases: Vec<(&[(&str, &str)], &str, Server)> = vec![
        (&[], "", defaults()),
        (&[], "-p 9000 --host ::1 site", Server { port: 9000, host: "::1".parse().unwrap(), root: "site".into(), ..defaults() }),
        (&[("VSERVE_PORT", "3000"), ("VSERVE_LOG", "debug")], "", Server { port: 3000, log: LogLevel::Debug, ..defaults() }),
        (&[("VSERVE_PORT", "3000")], "--port=4000", Server { port: 4000, ..defaults() }),
        (&[("VSERVE_ORIGINS", "a.org,b.org")], "", Server { allow_origin: vec!["a.org".into(), "b.org".into()], ..defaults() }),
        (&[("VSERVE_WORKERS", "4")], "--allow-origin x,y", Server { workers: Some(4), allow_origin: vec!["x".into(), "y".into()], ..defaults() }),
        (&[], "--tls-cert c.pem --tls-key k.pem", Server { tls_cert: Some("c.pem".into()), tls_key: Some("k.pem".into()), ..defaults() }),
    ];
    for (vars, line, expected) in cases {
        let got = with_env(vars, || parse::<Server>("vserve", line));
        assert_eq!(got.unwrap(), expected, "{vars:?} `{line}`");
    }
}

#[test]
fn usage_errors() {
    with_env(&[], || {
        check_errors::<Server>(
            "vserve",
            &[
                ("-p 0", "error: invalid value '0' for '--port <PORT>': 0 is not in 1..=65535"),
                ("--tls-cert c.pem", "error: the following required argument was not provided:\n  --tls-key <PEM>"),
                ("--host localhost", "error: invalid value 'localhost' for '--host <HOST>': invalid IP address syntax"),
                ("--log loud", "error: invalid value 'loud' for '--log <LOG>'\n  [possible values: error, warn, info, debug]"),
            ],
        )
    });
    let err = with_env(&[("VSERVE_PORT", "abc")], || parse::<Server>("vserve", "").unwrap_err());
    assert_eq!(error_head(&err), "error: invalid value 'abc' for '--port <PORT>' (from VSERVE_PORT): invalid digit found in string");
}

/// A configuration loaded from a file is changed only by what is given.
#[test]
fn a_loaded_configuration_is_updated() {
    let loaded = Server { port: 7000, log: LogLevel::Warn, workers: Some(2), root: "/srv".into(), ..defaults() };
    let cases: Vec<(&[(&str, &str)], &str, Server)> = vec![
        (&[], "", loaded.clone()),
        (&[], "--port 7100", Server { port: 7100, ..loaded.clone() }),
        (&[("VSERVE_LOG", "error")], "/www", Server { log: LogLevel::Error, root: "/www".into(), ..loaded.clone() }),
        (&[("VSERVE_WORKERS", "8")], "--workers 16", Server { workers: Some(16), ..loaded.clone() }),
    ];
    for (vars, line, expected) in cases {
        let mut config = loaded.clone();
        let argv = std::iter::once("vserve".to_owned()).chain(words(line));
        with_env(vars, || config.try_update_from(argv)).unwrap();
        assert_eq!(config, expected, "{vars:?} `{line}`");
    }
}

#[test]
fn help() {
    let help = with_env(&[("VSERVE_LOG", "warn")], || Server::command().render_help().to_string());
    assert_eq!(
        help,
        "\
Serve files over HTTP

Usage: vserve [OPTIONS] [ROOT]

Arguments:
  [ROOT]  Directory to serve [env: VSERVE_ROOT=] [default: .]

Options:
      --host <HOST>        Address to listen on [env: VSERVE_HOST=] [default:
                           127.0.0.1]
  -p, --port <PORT>        Port to listen on [env: VSERVE_PORT=] [default: 8080]
      --workers <WORKERS>  Worker threads (default: one per core) [env:
                           VSERVE_WORKERS=]
      --log <LOG>          How much to log [env: VSERVE_LOG=warn] [default:
                           info] [possible values: error, warn, info, debug]
      --allow-origin <ALLOW_ORIGIN>
          Origins allowed to make cross-origin requests [env: VSERVE_ORIGINS=]
  -h, --help               Print help
  -V, --version            Print version

TLS:
      --tls-cert <PEM>  Certificate for TLS
      --tls-key <PEM>   Private key for TLS
"
    );
}
