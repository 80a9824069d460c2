//! A network probe: a host, ports as single numbers or ranges (a custom
//! parser on a comma-separated list), a count and a TTL bounded by
//! value-parser ranges, IPv4 and IPv6 excluding each other, and durations
//! written with their unit.

use crate::support::{check_errors, check_parses};
use std::ops::RangeInclusive;
use std::time::Duration;
use vexa::{value_parser, Parser};

/// Probe hosts and ports
#[derive(Parser, Debug, PartialEq)]
#[command(name = "probe", version = "0.7.1")]
pub struct Probe {
    /// Host name or address to probe
    host: String,
    /// Ports to probe: 22, 80-90, or a list of them
    #[arg(short, long, value_name = "PORTS", value_delimiter = ',', value_parser = port_range)]
    ports: Vec<RangeInclusive<u16>>,
    /// Stop after COUNT probes
    #[arg(short, long, value_parser = value_parser!(u32).range(1..=10_000))]
    count: Option<u32>,
    /// Time to live of the packets
    #[arg(short, long, default_value_t = 64, value_parser = value_parser!(u8).range(1..))]
    ttl: u8,
    /// Wait this long between probes (500ms, 2s, 1m)
    #[arg(short, long, value_parser = duration, default_value = "1s")]
    interval: Duration,
    /// Give up on a probe after this long
    #[arg(short = 'W', long, value_parser = duration)]
    timeout: Option<Duration>,
    /// Use IPv4 only
    #[arg(short = '4', conflicts_with = "ipv6")]
    ipv4: bool,
    /// Use IPv6 only
    #[arg(short = '6')]
    ipv6: bool,
    /// Bytes of payload
    #[arg(short, long, default_value_t = 56, value_parser = value_parser!(u16).range(..=65_507))]
    size: u16,
}

fn port_range(text: &str) -> Result<RangeInclusive<u16>, String> {
    let port = |p: &str| p.parse::<u16>().ok().filter(|&p| p > 0).ok_or_else(|| format!("'{p}' is not a port"));
    let range = match text.split_once('-') {
        Some((from, to)) => port(from)?..=port(to)?,
        None => port(text)?..=port(text)?,
    };
    if range.is_empty() {
        return Err(format!("{text} is an empty range"));
    }
    Ok(range)
}

fn duration(text: &str) -> Result<Duration, String> {
    let digits = text.trim_end_matches(|c: char| c.is_ascii_alphabetic());
    let count: u64 = digits.parse().map_err(|_| format!("'{text}' is not a duration"))?;
    match &text[digits.len()..] {
        "ms" => Ok(Duration::from_millis(count)),
        "s" => Ok(Duration::from_secs(count)),
        "m" => Ok(Duration::from_secs(count * 60)),
        "" => Err("a duration needs a unit (ms, s or m)".into()),
        unit => Err(format!("unknown unit '{unit}'")),
    }
}

fn probe(host: &str) -> Probe {
    Probe {
        host: host.into(),
        ports: vec![],
        count: None,
        ttl: 64,
        interval: Duration::from_secs(1),
        timeout: None,
        ipv4: false,
        ipv6: false,
        size: 56,
    }
}

#[test]
fn command_lines() {
    check_parses(
        "probe",
        vec![
            ("example.org", probe("example.org")),
            ("-p 22,80-90 -p 443 h", Probe { ports: vec![22..=22, 80..=90, 443..=443], ..probe("h") }),
            ("h -c 5 -t 1 -4", Probe { count: Some(5), ttl: 1, ipv4: true, ..probe("h") }),
            ("-c10000 -i 250ms -W 2s h", Probe { count: Some(10_000), interval: Duration::from_millis(250), timeout: Some(Duration::from_secs(2)), ..probe("h") }),
            ("-6 --size=0 ::1", Probe { ipv6: true, size: 0, ..probe("::1") }),
            ("--interval 1m h", Probe { interval: Duration::from_secs(60), ..probe("h") }),
        ],
    );
}

#[test]
fn usage_errors() {
    check_errors::<Probe>(
        "probe",
        &[
            ("-c 0 h", "error: invalid value '0' for '--count <COUNT>': 0 is not in 1..=10000"),
            ("-c 10001 h", "error: invalid value '10001' for '--count <COUNT>': 10001 is not in 1..=10000"),
            ("-t 0 h", "error: invalid value '0' for '--ttl <TTL>': 0 is not in 1..=255"),
            ("-t 300 h", "error: invalid value '300' for '--ttl <TTL>': 300 is not in 1..=255"),
            ("-s 70000 h", "error: invalid value '70000' for '--size <SIZE>': 70000 is not in 0..=65507"),
            ("-p 90-80 h", "error: invalid value '90-80' for '--ports <PORTS>': 90-80 is an empty range"),
            ("-p 22,x h", "error: invalid value 'x' for '--ports <PORTS>': 'x' is not a port"),
            ("-i 5 h", "error: invalid value '5' for '--interval <INTERVAL>': a duration needs a unit (ms, s or m)"),
            ("-4 -6 h", "error: the argument '-4' cannot be used with '-6'"),
            ("-c 3", "error: the following required argument was not provided:\n  <HOST>"),
        ],
    );
}
