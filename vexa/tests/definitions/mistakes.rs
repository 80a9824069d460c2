// Definitions that no command line can use, each with the start of the message
// that reports it; shared by the checks of a debug build and of a release build.
// The includer brings `Arg`, `ArgAction`, `ArgGroup`, `BoolishValueParser`, `Command`,
// `FalseyValueParser` and `value_parser`.

fn definition_mistakes() -> Vec<(Command, &'static str)> {
    vec![
        (
            Command::new("p").arg(Arg::new("a").long("same")).arg(Arg::new("b").long("same")),
            "Command p: the long name '--same' of argument 'b' is already in use",
        ),
        (
            Command::new("p").arg(Arg::new("a").short('x')).arg(Arg::new("b").long("b").short_alias('x')),
            "Command p: the short name '-x' of argument 'b' is already in use",
        ),
        (
            Command::new("p").arg(Arg::new("a")).arg(Arg::new("a").long("a")),
            "Command p: argument and group ids must be unique, but 'a' is used more than once",
        ),
        (
            Command::new("p").arg(Arg::new("opt")).arg(Arg::new("req").required(true)),
            "Command p: required positional 'req' comes after the optional positional 'opt'",
        ),
        (
            Command::new("p").arg(Arg::new("rest").num_args(1..).last(true)).arg(Arg::new("after")),
            "Command p: positional 'rest' is last(true) but positional 'after' comes after it",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("a")).group(ArgGroup::new("g").args(["a", "ghost"])),
            "Command p: group 'g' names 'ghost', which is not an argument or group of this command",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("a").conflicts_with("ghost")),
            "Command p: argument 'a' refers to 'ghost', which is not an argument or group of this command",
        ),
        (
            Command::new("p").arg(Arg::new("f").long("f").action(ArgAction::SetTrue).num_args(1)),
            "Command p: argument 'f' takes values (num_args(1)) but its action SetTrue takes none",
        ),
        (
            Command::new("p").arg(Arg::new("rest").num_args(1..).trailing_var_arg(true)).arg(Arg::new("after")),
            "Command p: positional 'rest' has trailing_var_arg(true) but is not the last positional",
        ),
        (
            Command::new("p").arg(Arg::new("n").long("n").value_parser(value_parser!(u8)).default_value("many")),
            "Command p: argument 'n' has the default value \"many\", which its value parser rejects",
        ),
        (
            Command::new("p").subcommand(Command::new("a")).subcommand(Command::new("b").alias("a")),
            "Command p: the subcommand name or alias 'a' is used more than once",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("--a")),
            "Command p: argument 'a': give the long name '--a' without leading dashes",
        ),
        (
            Command::new("p").arg(Arg::new("v").short('v').action(ArgAction::Count).value_parser(value_parser!(bool))),
            "Command p: argument 'v' has the action ArgAction::Count, which stores \"1\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(Arg::new("n").long("n").action(ArgAction::SetTrue).value_parser(value_parser!(u8))),
            "Command p: argument 'n' has the action ArgAction::SetTrue, which stores \"true\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(Arg::new("n").long("n").action(ArgAction::SetFalse).value_parser(value_parser!(i64))),
            "Command p: argument 'n' has the action ArgAction::SetFalse, which stores \"false\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(
                Arg::new("n").long("n").action(ArgAction::SetTrue).value_parser(value_parser!(u8)).default_missing_value("1"),
            ),
            "Command p: argument 'n' has the action ArgAction::SetTrue, which stores \"false\", but its value parser cannot hold it",
        ),
        (
            Command::new("p").arg(Arg::new("a").long("a")).group(ArgGroup::new("g").required(true)),
            "Command p: group 'g' is required but has no arguments",
        ),
        (
            Command::new("p").arg(Arg::new("rest").num_args(1..)).arg(Arg::new("after")),
            "Command p: positional 'after' can never get a value, since 'rest' before it takes all the rest",
        ),
        (
            Command::new("p").arg(Arg::new("rest").required(true).num_args(1..)).arg(Arg::new("dest").required(true)).arg(Arg::new("extra")),
            "Command p: positional 'extra' can never get a value, since 'rest' before it takes all the rest",
        ),
        (
            Command::new("p").subcommand(Command::new("s").arg(Arg::new("a").long("same")).arg(Arg::new("b").long("same"))),
            "Command s: the long name '--same' of argument 'b' is already in use",
        ),
        (
            Command::new("p").subcommand(Command::new("s").defer(|s| s.visible_alias("t"))),
            "Command s: a deferred setting changes its name, an alias or a flag form",
        ),
    ]
}

/// Uses every form the checks must let through.
fn sound_definition() -> Command {
    Command::new("p")
        .arg(Arg::new("req").required(true))
        .arg(Arg::new("opt"))
        .arg(Arg::new("rest").num_args(1..).last(true))
        .arg(Arg::new("x").long("x").conflicts_with("g"))
        .arg(Arg::new("polling").long("use-polling").action(ArgAction::SetTrue).alias("-disable-inotify"))
        .arg(Arg::new("color").long("color").action(ArgAction::SetTrue).value_parser(BoolishValueParser::new()))
        .arg(Arg::new("v").short('v').action(ArgAction::Count).value_parser(value_parser!(u64)))
        .arg(Arg::new("q").short('q').action(ArgAction::SetTrue).value_parser(FalseyValueParser::new()))
        .arg(Arg::new("on").long("on").action(ArgAction::SetTrue).value_parser(value_parser!(u8)))
        .mut_arg("on", |on| on.default_missing_value("1").default_value("0"))
        .group(ArgGroup::new("g").arg("req"))
        .subcommand(
            Command::new("cp")
                .arg(Arg::new("sources").required(true).num_args(1..))
                .arg(Arg::new("dest").required(true)),
        )
        .subcommand(Command::new("later").defer(|later| later.hide(true).about("Deferred")))
        .subcommand(
            Command::new("exec")
                .arg(Arg::new("argv").num_args(1..).value_terminator(";"))
                .arg(Arg::new("more")),
        )
}
