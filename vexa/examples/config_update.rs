//! Settings loaded from a configuration, then changed only where the command line says.
//!
//! cargo run --example config_update -- --port 9090

use vexa::{CommandFactory, FromArgMatches, Parser};

/// Serves a directory
#[derive(Parser, Debug)]
#[command(name = "serve")]
struct Settings {
    /// Address to listen on
    #[arg(long, default_value = "127.0.0.1")]
    host: String,
    /// Port to listen on
    #[arg(short, long, default_value_t = 8000)]
    port: u16,
    /// Directory to serve
    #[arg(long, default_value = ".")]
    root: String,
}

/// Stands for reading a configuration file: `key = value` lines.
fn load_configuration(text: &str) -> Settings {
    let mut settings = Settings { host: "127.0.0.1".into(), port: 8000, root: ".".into() };
    for line in text.lines() {
        match line.split_once('=').map(|(k, v)| (k.trim(), v.trim())) {
            Some(("host", v)) => settings.host = v.to_string(),
            Some(("port", v)) => settings.port = v.parse().unwrap_or(settings.port),
            Some(("root", v)) => settings.root = v.to_string(),
            _ => {}
        }
    }
    settings
}

fn main() {
    let mut settings = load_configuration("host = 0.0.0.0\nroot = /srv/www\n");
    let mut matches = Settings::command_for_update().get_matches();
    // Defaults are what the configuration already settled: keep its values.
    matches.drop_defaults();
    if let Err(err) = settings.update_from_arg_matches(&matches) {
        err.exit();
    }
    println!("serving {} on {}:{}", settings.root, settings.host, settings.port);
}
