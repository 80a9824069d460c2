//! Terminal styles as an application declares them: a `const` `Styles`
//! value, its escape sequences, and the help and errors it colours.

use vexa::builder::styling::{Ansi256Color, AnsiColor, Color, Effects, RgbColor, Style, Styles};
use vexa::{Arg, Command};

const STYLES: Styles = Styles::styled()
    .header(AnsiColor::Green.on_default().bold())
    .usage(AnsiColor::Green.on_default().bold())
    .literal(AnsiColor::Cyan.on_default().bold())
    .placeholder(AnsiColor::Cyan.on_default())
    .error(AnsiColor::Red.on_default().bold())
    .valid(AnsiColor::Cyan.on_default().bold())
    .invalid(AnsiColor::Yellow.on_default().bold());

#[test]
fn styles_write_their_escape_sequences() {
    let cases: [(Style, &str); 10] = [
        (Style::new(), ""),
        (AnsiColor::Red.on_default(), "\x1b[31m"),
        (AnsiColor::BrightBlue.on_default().bold(), "\x1b[1;94m"),
        (AnsiColor::Black.bright().on_default(), "\x1b[90m"),
        (Ansi256Color(208).on_default(), "\x1b[38;5;208m"),
        (RgbColor(1, 2, 3).on(Color::Ansi(AnsiColor::White)), "\x1b[38;2;1;2;3;47m"),
        (Style::new().underline().italic().dimmed().bold(), "\x1b[1;2;3;4m"),
        (Style::new().effects(Effects::BOLD | Effects::STRIKETHROUGH), "\x1b[1;9m"),
        (Style::new() | Effects::INVERT, "\x1b[7m"),
        (
            Style::new().fg_color(Some(AnsiColor::Green.into())).bg_color(Some(Ansi256Color(0).into())),
            "\x1b[32;48;5;0m",
        ),
    ];
    for (style, on) in cases {
        let off = if on.is_empty() { "" } else { "\x1b[0m" };
        assert_eq!(style.render().to_string(), on, "{style:?}");
        assert_eq!(format!("{style}"), on, "{style:?}");
        assert_eq!(style.render_reset().to_string(), off, "{style:?}");
        assert_eq!(format!("{style:#}"), off, "{style:?}");
        assert_eq!(style.is_plain(), on.is_empty(), "{style:?}");
    }
}

#[test]
fn effects_combine_and_read_back() {
    let mut effects = Effects::BOLD | Effects::UNDERLINE;
    effects |= Effects::ITALIC;
    assert!(effects.contains(Effects::BOLD | Effects::ITALIC));
    assert!(!effects.contains(Effects::DIMMED));
    assert_eq!(
        effects.remove(Effects::BOLD).set(Effects::BLINK, true),
        Effects::UNDERLINE | Effects::ITALIC | Effects::BLINK
    );
    assert_eq!(format!("{effects:?}"), "Effects(BOLD | ITALIC | UNDERLINE)");
    assert_eq!(format!("{:?}", Effects::new()), "Effects(NONE)");

    let style = AnsiColor::Magenta.on(Color::Rgb(RgbColor(9, 8, 7))).effects(effects);
    assert_eq!(style.get_fg_color(), Some(Color::Ansi(AnsiColor::Magenta)));
    assert_eq!(style.get_bg_color(), Some(Color::Rgb(RgbColor(9, 8, 7))));
    assert_eq!(style.get_effects(), effects);
    assert_eq!(Style::from(Effects::BOLD), Style::new().bold());
    assert_eq!(Style::from(AnsiColor::Red), AnsiColor::Red.on_default());
    assert_eq!(*STYLES.get_valid(), AnsiColor::Cyan.on_default() | Effects::BOLD);
}

fn app() -> Command {
    Command::new("app")
        .arg(Arg::new("name").long("name").help("Who to greet"))
        .subcommand(Command::new("run").arg(Arg::new("fast").long("fast").value_parser(["yes", "no"])))
}

#[test]
fn a_const_styles_value_colours_help_and_errors_of_the_command_and_its_subcommands() {
    let mut cmd = app().styles(STYLES);
    let help = cmd.render_help().ansi().to_string();
    for piece in [
        "\x1b[1;32mUsage:\x1b[0m \x1b[1;36mapp\x1b[0m",
        "\x1b[1;32mOptions:\x1b[0m",
        "\x1b[1;32mCommands:\x1b[0m",
        "\x1b[1;36m--name\x1b[0m \x1b[36m<name>\x1b[0m",
        "\x1b[1;36mrun\x1b[0m",
    ] {
        assert!(help.contains(piece), "{piece:?} in {help:?}");
    }

    let err = app().styles(STYLES).try_get_matches_from(["app", "--nmae", "x"]).unwrap_err();
    let text = err.render().ansi().to_string();
    for piece in [
        "\x1b[1;31merror:\x1b[0m unexpected argument '\x1b[1;33m--nmae\x1b[0m' found",
        "\x1b[1;36mtip:\x1b[0m a similar argument exists: '\x1b[1;36m--name\x1b[0m'",
        "\x1b[1;32mUsage:\x1b[0m",
        "try '\x1b[1;36m--help\x1b[0m'",
    ] {
        assert!(text.contains(piece), "{piece:?} in {text:?}");
    }

    // The subcommand takes its parent's styles.
    let err = app().styles(STYLES).try_get_matches_from(["app", "run", "--fast", "maybe"]).unwrap_err();
    let text = err.render().ansi().to_string();
    assert!(text.contains("invalid value '\x1b[1;33mmaybe\x1b[0m' for '\x1b[1;36m--fast <fast>\x1b[0m'"), "{text:?}");
    assert!(text.contains("[possible values: \x1b[1;36myes\x1b[0m, \x1b[1;36mno\x1b[0m]"), "{text:?}");
}

/// Usage writes names as literals and what stands for values as placeholders.
#[test]
fn usage_styles_names_and_placeholders() {
    let mut cmd = Command::new("app")
        .styles(STYLES)
        .arg(Arg::new("name").long("name").required(true))
        .arg(Arg::new("verbose").short('v').action(vexa::ArgAction::SetTrue))
        .arg(Arg::new("file").required(true))
        .arg(Arg::new("rest").num_args(1..).last(true))
        .subcommand(Command::new("run"));
    assert_eq!(
        cmd.render_usage().ansi().to_string(),
        "\x1b[1;32mUsage:\x1b[0m \x1b[1;36mapp\x1b[0m \x1b[36m[OPTIONS]\x1b[0m \x1b[1;36m--name\x1b[0m \x1b[36m<name>\x1b[0m \
         \x1b[36m<file>\x1b[0m [\x1b[1;36m--\x1b[0m \x1b[36m<rest>...\x1b[0m] \x1b[36m[COMMAND]\x1b[0m"
    );
    assert_eq!(cmd.render_usage().to_string(), "Usage: app [OPTIONS] --name <name> <file> [-- <rest>...] [COMMAND]");
}

#[test]
fn plain_styles_write_no_escapes_and_the_default_styles_do() {
    let plain = app().styles(Styles::plain()).render_help();
    assert_eq!(plain.ansi().to_string(), plain.to_plain());
    let default = app().render_help().ansi().to_string();
    assert!(default.contains("\x1b[1;4mUsage:\x1b[0m"), "{default:?}");
    assert_eq!(Styles::default(), Styles::styled());
    assert_eq!(*app().get_styles(), Styles::styled());
}

fn level_app() -> Command {
    Command::new("app").arg(
        Arg::new("level").long("level").default_value("8").value_parser(["1", "8"]).visible_alias("lvl").help("How much"),
    )
}

#[test]
fn notes_after_help_texts_take_the_context_styles() {
    let styles =
        Styles::plain().context(AnsiColor::Blue.on_default()).context_value(Style::new().bold()).literal(Style::new());
    let help = level_app().styles(styles).render_help().ansi().to_string();
    let blue = |text: &str| format!("\x1b[34m{text}\x1b[0m");
    let bold = |text: &str| format!("\x1b[1m{text}\x1b[0m");
    for note in [
        format!("{}{}{}", blue("[default: "), bold("8"), blue("]")),
        format!("{}{}{}{}{}", blue("[possible values: "), bold("1"), blue(", "), bold("8"), blue("]")),
        format!("{}{}{}", blue("[aliases: "), bold("--lvl"), blue("]")),
    ] {
        assert!(help.contains(&note), "{note:?} in {help:?}");
    }
    // Styles change no column of the layout.
    assert_eq!(level_app().styles(styles).render_help().to_plain(), level_app().render_help().to_plain());
}
