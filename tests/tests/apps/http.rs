//! An HTTP client: the method as a case-insensitive value-enum positional,
//! headers as `KEY:VALUE` again and again through a custom parser, a body
//! kind chosen by `--json` or `--form` (not both), credentials that fall
//! back to the environment, and an option whose value may be left out.

use crate::support::{check_errors, check_parses, env_lock, parse};
use vexa::{Parser, ValueEnum};

/// Send HTTP requests
#[derive(Parser, Debug, PartialEq)]
#[command(name = "httpc", version = "3.2.2")]
pub struct Httpc {
    /// The request method
    #[arg(value_enum, ignore_case = true)]
    method: Method,
    /// The address to send it to
    url: String,
    /// Data fields of the body, as NAME=VALUE
    #[arg(value_name = "FIELD")]
    fields: Vec<String>,
    /// Add a header (repeatable)
    #[arg(short = 'H', long = "header", value_name = "KEY:VALUE", value_parser = header)]
    headers: Vec<(String, String)>,
    /// Send the fields as a JSON object (the default)
    #[arg(short, long, conflicts_with = "form")]
    json: bool,
    /// Send the fields as a form
    #[arg(short, long)]
    form: bool,
    /// Credentials, as USER[:PASSWORD]
    #[arg(short, long, env = "HTTPC_AUTH", hide_env_values = true)]
    auth: Option<String>,
    /// How to send the credentials
    #[arg(long, value_enum, default_value_t = AuthType::Basic, requires = "auth")]
    auth_type: AuthType,
    /// Go through a proxy: the system's, or the one given
    #[arg(long, value_name = "URL", require_equals = true)]
    proxy: Option<Option<String>>,
    /// Seconds to wait for a response
    #[arg(long, default_value_t = 30.0)]
    timeout: f64,
    /// What to print of the exchange
    #[arg(short, long, value_parser = ["headers", "body", "all"], default_value = "body")]
    print: String,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
#[value(rename_all = "UPPER")]
enum Method {
    Get,
    Post,
    Put,
    Patch,
    Delete,
    Head,
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum AuthType {
    Basic,
    Bearer,
    Digest,
}

fn header(text: &str) -> Result<(String, String), String> {
    let (key, value) = text.split_once(':').ok_or("a header is KEY:VALUE")?;
    if key.is_empty() || key.contains(char::is_whitespace) {
        return Err(format!("'{key}' is not a header name"));
    }
    Ok((key.to_owned(), value.trim_start().to_owned()))
}

fn get(url: &str) -> Httpc {
    Httpc {
        method: Method::Get,
        url: url.into(),
        fields: vec![],
        headers: vec![],
        json: false,
        form: false,
        auth: None,
        auth_type: AuthType::Basic,
        proxy: None,
        timeout: 30.0,
        print: "body".into(),
    }
}

#[test]
fn command_lines() {
    let _env = env_lock();
    std::env::remove_var("HTTPC_AUTH");
    check_parses(
        "httpc",
        vec![
            ("GET example.org", get("example.org")),
            ("get example.org", get("example.org")),
            (
                "POST api/items name=pen -j -H 'Accept: text/plain' -H X-Id:7",
                Httpc {
                    method: Method::Post,
                    fields: vec!["name=pen".into()],
                    json: true,
                    headers: vec![("Accept".into(), "text/plain".into()), ("X-Id".into(), "7".into())],
                    ..get("api/items")
                },
            ),
            ("put u --form a=1 b=2", Httpc { method: Method::Put, form: true, fields: vec!["a=1".into(), "b=2".into()], ..get("u") }),
            ("GET u -a ann:pw --auth-type bearer", Httpc { auth: Some("ann:pw".into()), auth_type: AuthType::Bearer, ..get("u") }),
            ("GET u --proxy", Httpc { proxy: Some(None), ..get("u") }),
            ("GET u --proxy p", Httpc { proxy: Some(None), fields: vec!["p".into()], ..get("u") }),
            ("GET u --proxy=http://p:3128", Httpc { proxy: Some(Some("http://p:3128".into())), ..get("u") }),
            ("HEAD u --timeout 2.5 -p headers", Httpc { method: Method::Head, timeout: 2.5, print: "headers".into(), ..get("u") }),
        ],
    );
}

#[test]
fn usage_errors() {
    let _env = env_lock();
    std::env::remove_var("HTTPC_AUTH");
    check_errors::<Httpc>(
        "httpc",
        &[
            ("FETCH u", "error: invalid value 'FETCH' for '<METHOD>'\n  [possible values: GET, POST, PUT, PATCH, DELETE, HEAD]"),
            ("GET", "error: the following required argument was not provided:\n  <URL>"),
            ("GET u -j -f", "error: the argument '--json' cannot be used with '--form'"),
            ("GET u -H Accept", "error: invalid value 'Accept' for '--header <KEY:VALUE>': a header is KEY:VALUE"),
            ("GET u -H 'Bad Key: x'", "error: invalid value 'Bad Key: x' for '--header <KEY:VALUE>': 'Bad Key' is not a header name"),
            ("GET u --auth-type digest", "error: the following required argument was not provided:\n  --auth <AUTH>"),
            ("GET u -p everything", "error: invalid value 'everything' for '--print <PRINT>'\n  [possible values: headers, body, all]"),
            ("GET u --timeout soon", "error: invalid value 'soon' for '--timeout <TIMEOUT>': invalid float literal"),
        ],
    );
}

/// Credentials from the environment satisfy `--auth-type`'s requirement,
/// and are never shown in help.
#[test]
fn credentials_from_the_environment() {
    let _env = env_lock();
    std::env::set_var("HTTPC_AUTH", "env-user:secret");
    let from_env = parse::<Httpc>("httpc", "GET u --auth-type digest");
    let help = <Httpc as vexa::CommandFactory>::command().render_help().to_string();
    std::env::remove_var("HTTPC_AUTH");
    let httpc = from_env.unwrap();
    assert_eq!((httpc.auth.as_deref(), httpc.auth_type), (Some("env-user:secret"), AuthType::Digest));
    assert!(help.contains("[env: HTTPC_AUTH]") && !help.contains("secret"), "{help}");
}
