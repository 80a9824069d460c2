//! Man pages and the Markdown reference of a command tree: the sections and
//! facts of `--help`, every command once, and user text that cannot turn
//! into markup. tests/shells renders the pages with the real `man`.

use vexa::builder::PossibleValue;
use vexa::{Arg, ArgAction, Command};

fn tree() -> Command {
    Command::new("prog")
        .version("2.1")
        .author("Ann <ann@example.com>")
        .about("Does *things*")
        .long_about("Does *things*.\n\n.SH not a heading\n'also not a request\n- not a list\n<b>not html</b>")
        .before_help("Read this first")
        .after_help("Short after")
        .after_long_help("See also: prog-remote(1)\nReport bugs\u{8} to\u{1} Ann\u{7}")
        .arg(
            Arg::new("color")
                .long("color")
                .help("When to colour")
                .default_value("auto")
                .value_parser([PossibleValue::new("auto").help("If a terminal"), PossibleValue::new("never")]),
        )
        .arg(Arg::new("token").long("token").env("PROG_TOKEN").visible_alias("key").help("The token"))
        .arg(Arg::new("secret").long("secret").hide(true))
        .arg(Arg::new("jobs").short('j').help("Parallel jobs").help_heading("Tuning"))
        .arg(Arg::new("file").help("Input, or - for stdin").action(ArgAction::Append))
        .subcommand(
            Command::new("remote")
                .about("Manage remotes")
                .visible_alias("rem")
                .subcommand(Command::new("add").about("Add one").arg(Arg::new("url").required(true)))
                .subcommand(Command::new("prune").hide(true)),
        )
        .subcommand(Command::new("../escape").about("A name with a path in it"))
        .subcommand(
            Command::new("sync")
                .about("Synchronize")
                .short_flag('S')
                .long_flag("sync")
                .visible_alias("sy")
                .alias("hidden-sync")
                .visible_short_flag_alias('Y')
                .before_help("Before sync")
                .after_help("After sync"),
        )
}

mod markdown {
    use super::tree;

    fn reference() -> String {
        vexa::markdown::render(&mut tree())
    }

    #[test]
    fn every_visible_command_has_an_anchored_section() {
        let text = reference();
        for (path, anchor) in [
            ("prog", "prog"),
            ("prog remote", "prog-remote"),
            ("prog remote add", "prog-remote-add"),
            ("prog remote help", "prog-remote-help"),
            ("prog ../escape", "prog-escape"),
            ("prog sync", "prog-sync"),
        ] {
            assert!(text.contains(&format!("* [`{path}`](#{anchor})\n")), "{path} missing from the contents");
            assert!(text.contains(&format!("<a id=\"{anchor}\"></a>\n\n## `{path}`\n")), "{path} has no section");
        }
        assert!(!text.contains("prune"), "a hidden subcommand is listed");
        assert!(!text.contains("secret"), "a hidden option is listed");
        assert!(!text.contains("hidden-sync"), "a hidden alias is listed");
    }

    #[test]
    fn sections_say_what_help_says() {
        let text = reference();
        let expected = [
            "**Version:** 2.1\n",
            "**Usage:** `prog [OPTIONS] [file]... [COMMAND]`\n",
            "**Commands:**\n\n* [`remote`](#prog-remote) — Manage remotes (aliases: `rem`)\n",
            "**Arguments:**\n\n* `[file]...` — Input, or - for stdin\n",
            "* `--color <color>` — When to colour\n\n  Default: `auto`\n\n  Possible values:\n  - `auto`: If a terminal\n  - `never`\n",
            "* `--token <token>` — The token\n\n  Environment variable: `PROG_TOKEN`\n\n  Aliases: `--key`\n",
            "**Tuning:**\n\n* `-j <jobs>` — Parallel jobs\n",
            "**Usage:** `prog remote add <url>`\n",
            "* [`sync`](#prog-sync), `-S`, `--sync` — Synchronize (aliases: `sy`, `-Y`)\n",
            "## `prog`\n\nRead this first\n\nDoes \\*things\\*.\n",
            "\n\nSee also: prog-remote(1)\\\nReport bugs to Ann\n",
            "## `prog sync`\n\nBefore sync\n\nSynchronize\n",
            "\n\nAfter sync\n",
        ];
        for fragment in expected {
            assert!(text.contains(fragment), "missing {fragment:?} in:\n{text}");
        }
    }

    #[test]
    fn user_text_shows_as_written() {
        let text = reference();
        assert!(
            text.contains("Does \\*things\\*.\n\n.SH not a heading\\\n'also not a request\\\n\\- not a list\\\n\\<b\\>not html\\</b\\>"),
            "{text}"
        );
        assert!(!text.contains("Short after"), "the short text after the help is shown beside the long one");
    }
}

mod man {
    use super::tree;

    /// The macros a page uses; any other line starting with `.` or `'`
    /// would be user text read as a request.
    const MACROS: [&str; 11] = [".TH ", ".SH ", ".SS ", ".TP", ".PP", ".br", ".sp", ".RS", ".RE", ".IP ", ".PD"];

    fn requests(page: &str) -> Vec<&str> {
        page.lines().filter(|line| line.starts_with(['.', '\''])).collect()
    }

    #[test]
    fn one_page_has_every_section_in_order_and_no_stray_request() {
        let page = vexa::man::render(&mut tree());
        let headings: Vec<&str> = page.lines().filter(|line| line.starts_with(".SH ")).collect();
        assert_eq!(
            headings,
            [
                ".SH NAME",
                ".SH SYNOPSIS",
                ".SH DESCRIPTION",
                ".SH \"ARGUMENTS\"",
                ".SH \"OPTIONS\"",
                ".SH \"TUNING\"",
                ".SH SUBCOMMANDS",
                ".SH EXTRA",
                ".SH VERSION",
                ".SH AUTHORS"
            ]
        );
        for line in requests(&page) {
            assert!(MACROS.iter().any(|known| line.starts_with(known)), "stray request {line:?}");
        }
        let expected = [
            "prog \\- Does *things*\n",
            ".SH DESCRIPTION\nRead this first\n.PP\nDoes *things*.\n",
            "\\&.SH not a heading\n.br\n\\&'also not a request\n.br\n\\- not a list\n",
            ".SH EXTRA\nSee also: prog\\-remote(1)\n.br\nReport bugs to Ann\n.SH VERSION",
            ".SS \"prog sync\"\n\\fBsync\\fR, \\fB\\-S\\fR, \\fB\\-\\-sync\\fR\n.br\n[aliases: sy, \\-Y]\n.PP\nBefore sync\n.PP\nSynchronize\n",
            "\n.PP\nAfter sync\n",
            ".TP\n\\fB\\-\\-color\\fR \\fI<color>\\fR\nWhen to colour\n.br\n[default: auto]\n",
            ".IP \\(bu 2\n\\fBauto\\fR: If a terminal\n",
            ".br\n[env: PROG_TOKEN]\n.br\n[aliases: \\-\\-key]\n",
            ".SS \"prog remote add\"\nAdd one\n.PP\n\\fBprog remote add\\fR <url>\n",
            ".SH VERSION\nv2.1\n.SH AUTHORS\nAnn <ann@example.com>\n",
        ];
        for fragment in expected {
            assert!(page.contains(fragment), "missing {fragment:?} in:\n{page}");
        }
        assert!(!page.contains("prune") && !page.contains("secret") && !page.contains("hidden\\-sync"), "hidden items shown");
        assert!(!page.contains("Short after") && !page.contains('\u{8}') && !page.contains('\u{7}'), "{page}");
        let title = page.lines().next().unwrap();
        let date = title.strip_prefix(".TH \"PROG\" \"1\" \"").and_then(|rest| rest.strip_suffix("\" \"prog 2.1\""));
        let is_date = date.is_some_and(|date| date.len() == 10 && date.split('-').all(|part| part.parse::<u32>().is_ok()));
        assert!(is_date, "the title has no date: {title}");
    }

    #[test]
    fn pages_per_command_refer_to_each_other() {
        let pages = vexa::man::pages(&mut tree());
        let names: Vec<String> = pages.iter().map(|page| page.file_name()).collect();
        assert_eq!(names, ["prog.1", "prog-remote.1", "prog-remote-add.1", "prog-.._escape.1", "prog-sync.1"]);
        let root = pages[0].text();
        assert!(root.contains(".TP\n\\fBprog\\-remote\\fR(1)\nManage remotes\n"), "{root}");
        assert!(root.contains(".TP\n\\fBhelp\\fR\n"), "the help subcommand has no page to refer to: {root}");
        let sync = ".TP\n\\fBprog\\-sync\\fR(1), \\fB\\-S\\fR, \\fB\\-\\-sync\\fR\nSynchronize\n.br\n[aliases: sy, \\-Y]\n";
        assert!(root.contains(sync), "{root}");
        let add = pages[2].text();
        assert!(add.starts_with(".TH \"PROG\\-REMOTE\\-ADD\" \"1\" \""), "{add}");
        assert!(add.contains("\" \"prog 2.1\"\n.SH NAME\nprog\\-remote\\-add \\- Add one\n"), "{add}");
        assert!(add.contains(".SH VERSION\nv2.1\n"), "a subcommand's page has the program's version");
        for page in &pages {
            for line in requests(page.text()) {
                assert!(MACROS.iter().any(|known| line.starts_with(known)), "{}: stray request {line:?}", page.name());
            }
        }
    }
}
