//! Command lines that are not valid UTF-8.
#![cfg(unix)]

use std::ffi::{OsStr, OsString};
use std::os::unix::ffi::{OsStrExt, OsStringExt};
use std::path::PathBuf;

use vexa::error::ErrorKind;
use vexa::{value_parser, Arg, ArgAction, Command};

/// `text` with `\xFF` in place of every `~`: never valid UTF-8.
fn bad(text: &str) -> OsString {
    OsString::from_vec(text.bytes().map(|b| if b == b'~' { 0xff } else { b }).collect())
}

fn cmd() -> Command {
    Command::new("p")
        .arg(Arg::new("raw").short('r').long("raw").value_parser(value_parser!(OsString)).value_delimiter(','))
        .arg(Arg::new("text").short('t').long("text"))
        .arg(Arg::new("flag").short('f').action(ArgAction::SetTrue))
        .arg(Arg::new("path").value_parser(value_parser!(PathBuf)))
}

fn parse(args: &[OsString]) -> Result<vexa::ArgMatches, vexa::Error> {
    cmd().try_get_matches_from(std::iter::once(OsString::from("p")).chain(args.iter().cloned()))
}

#[test]
fn values_that_may_be_any_bytes_are_kept_exactly() {
    let cases: [(&[OsString], &[&[u8]]); 4] = [
        (&[OsString::from("--raw"), bad("a~b")], &[b"a\xffb"]),
        (&[bad("--raw=~x")], &[b"\xffx"]),
        (&[bad("-fr~")], &[b"\xff"]),
        (&[OsString::from("-r"), bad("~,b~")], &[b"\xff", b"b\xff"]),
    ];
    for (args, expected) in &cases {
        let matches = parse(args).unwrap_or_else(|err| panic!("{args:?}: {err}"));
        let got: Vec<&[u8]> = matches.get_many::<OsString>("raw").unwrap().map(|v| v.as_bytes()).collect();
        assert_eq!(got, *expected, "{args:?}");
    }
    let matches = parse(&[bad("dir/~")]).unwrap();
    assert_eq!(matches.get_one::<PathBuf>("path").unwrap().as_os_str().as_bytes(), b"dir/\xff");
    assert_eq!(matches.get_raw("path").unwrap().next().unwrap(), OsStr::from_bytes(b"dir/\xff"));
}

#[test]
fn text_values_and_names_that_are_not_utf8_are_usage_errors() {
    let cases: [(Vec<OsString>, ErrorKind, &str); 5] = [
        (vec!["--text".into(), bad("~")], ErrorKind::InvalidUtf8, "invalid UTF-8 was detected in one or more arguments"),
        (vec![bad("-t~")], ErrorKind::InvalidUtf8, "invalid UTF-8 was detected in one or more arguments"),
        (vec![bad("--te~t")], ErrorKind::UnknownArgument, "unexpected argument '--te\u{fffd}t' found"),
        (vec![bad("-f~")], ErrorKind::UnknownArgument, "unexpected argument '-\u{fffd}' found"),
        (vec!["a".into(), bad("~")], ErrorKind::UnknownArgument, "unexpected argument '\u{fffd}' found"),
    ];
    for (args, kind, message) in cases {
        let err = parse(&args).unwrap_err();
        assert_eq!(err.kind(), kind, "{args:?}");
        assert!(err.to_string().starts_with(&format!("error: {message}\n")), "{args:?}: {err}");
        assert_eq!(err.exit_code(), 2);
    }
}

#[test]
fn external_subcommands_take_any_bytes_when_asked_to() {
    let os = Command::new("p").allow_external_subcommands(true).external_subcommand_value_parser(value_parser!(OsString));
    let matches = os.clone().try_get_matches_from([OsString::from("p"), "ext".into(), bad("~")]).unwrap();
    let (_, sub) = matches.subcommand().unwrap();
    assert_eq!(sub.get_many::<OsString>("").unwrap().next().unwrap().as_bytes(), b"\xff");

    let text = Command::new("p").allow_external_subcommands(true);
    let err = text.try_get_matches_from([OsString::from("p"), "ext".into(), bad("~")]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::InvalidUtf8);
    let err = os.try_get_matches_from([OsString::from("p"), bad("e~t")]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::InvalidUtf8, "a subcommand name must be text");
}
