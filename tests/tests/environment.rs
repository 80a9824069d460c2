//! Values from the environment: an empty variable gives no value, and a
//! value from the environment is as given as one on the command line. One
//! test in its own program, because it sets the process's environment.

use vexa::{Parser, ValueEnum};

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq)]
enum Level {
    Low,
    High,
}

#[derive(Parser, Debug, PartialEq)]
#[command(name = "envy", arg_required_else_help = true)]
struct Envy {
    #[arg(long, env = "ENVY_N", default_value_t = 3)]
    n: u8,
    #[arg(long, env = "ENVY_QUIET")]
    quiet: bool,
    #[arg(long, env = "ENVY_TAGS", value_delimiter = ',', default_value = "x")]
    tags: Vec<String>,
    #[arg(long, value_enum, env = "ENVY_LEVEL", default_value_t = Level::Low)]
    level: Level,
    #[arg(long, env = "ENVY_TOKEN")]
    token: Option<String>,
}

#[test]
fn empty_variables_are_unset_and_set_ones_count_as_given() {
    let names = ["ENVY_N", "ENVY_QUIET", "ENVY_TAGS", "ENVY_LEVEL", "ENVY_TOKEN"];
    let envy = |n: u8, quiet: bool, tags: &[&str], level: Level, token: Option<&str>| {
        let tags = tags.iter().map(|tag| (*tag).to_owned()).collect();
        format!("{:?}", Envy { n, quiet, tags, level, token: token.map(Into::into) })
    };
    let help = "DisplayHelpOnMissingArgumentOrSubcommand".to_owned();
    // (variables set, arguments, outcome)
    let cases: [(&[(&str, &str)], &[&str], String); 8] = [
        (&[], &[], help.clone()),
        (&[("ENVY_N", ""), ("ENVY_QUIET", ""), ("ENVY_TAGS", ""), ("ENVY_LEVEL", "")], &[], help.clone()),
        (
            &[("ENVY_N", ""), ("ENVY_QUIET", ""), ("ENVY_TAGS", ""), ("ENVY_LEVEL", "")],
            &["--token", "t"],
            envy(3, false, &["x"], Level::Low, Some("t")),
        ),
        (&[("ENVY_TOKEN", "abc")], &[], envy(3, false, &["x"], Level::Low, Some("abc"))),
        (&[("ENVY_N", "5")], &[], envy(5, false, &["x"], Level::Low, None)),
        (&[("ENVY_QUIET", "1")], &[], envy(3, true, &["x"], Level::Low, None)),
        (&[("ENVY_QUIET", "0")], &[], help.clone()),
        (&[("ENVY_TAGS", "a,b"), ("ENVY_LEVEL", "high")], &[], envy(3, false, &["a", "b"], Level::High, None)),
    ];
    for (vars, args, expected) in cases {
        names.iter().for_each(|name| std::env::remove_var(name));
        vars.iter().for_each(|(name, value)| std::env::set_var(name, value));
        let got = match Envy::try_parse_from(std::iter::once("envy").chain(args.iter().copied())) {
            Ok(envy) => format!("{envy:?}"),
            Err(err) => format!("{:?}", err.kind()),
        };
        assert_eq!(got, expected, "{vars:?} {args:?}");
    }
    names.iter().for_each(|name| std::env::remove_var(name));
}
