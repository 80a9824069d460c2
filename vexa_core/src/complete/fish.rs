//! The fish completion script: `complete` entries whose conditions ask a
//! function that walks the command line through the command tree.

use std::fmt::Write as _;

use super::model::{longs, shorts, Kind, Tree, Value};
use super::{comment_text, fill, identifier};
use crate::model::ValueHint;

const TEMPLATE: &str = r#"# fish completion of {{bin}}: put this file in
# ~/.config/fish/completions/{{bin}}.fish, or source it.

# Prints the state, the count of positional words in it, whether `--` was
# seen, whether an option is waiting for a value and the kind of that
# value (or -), for the words before the cursor.
function {{fn}}_walk
    set -l state 0
    set -l pos 0
    set -l dd 0
    set -l vid ''
    set -l min 0
    set -l left 0
    set -l taken 0
    set -l next
    for w in (commandline -opc)[2..-1]
        if test -n "$vid"; and test $left -ne 0; and begin; test $taken -lt $min; or not string match -q -- '-*' $w; end
            set taken (math $taken + 1)
            set left (math $left - 1)
            continue
        end
        set vid ''
        if test $dd -eq 1
            set pos (math $pos + 1)
        else if test "$w" = --
            set dd 1
        else if string match -q -- '--*=*' $w
            continue
        else if string match -q -- '--*' $w
            set -l take ({{fn}}_option $state $w)
            and set min $take[1]; and set left $take[2]; and set vid $take[3]; and set taken 0
            or begin; set next ({{fn}}_subcommand $state $w); and set state $next; and set pos 0; end
        else if string match -qr -- '^-.' $w
            # A cluster of short flags, the first of which may select a
            # subcommand whose flags the rest are; the first that takes a
            # value takes the rest of the word, or the next words.
            set -l length (string length -- $w)
            set -l first 2
            if set next ({{fn}}_subcommand $state -(string sub -s 2 -l 1 -- $w))
                set state $next
                set pos 0
                set first 3
            end
            for k in (seq $first $length)
                set -l take ({{fn}}_option $state -(string sub -s $k -l 1 -- $w))
                if test -n "$take"
                    if test $k -eq $length
                        set min $take[1]; set left $take[2]; set vid $take[3]; set taken 0
                    end
                    break
                end
            end
        else if test $pos -eq 0; and set next ({{fn}}_subcommand $state $w)
            set state $next
        else
            set pos (math $pos + 1)
        end
    end
    set -l pending 0 -
    test -n "$vid"; and test $left -ne 0; and set pending 1 $vid
    echo $state $pos $dd $pending
end

# Whether the next word is a value of kind $argv[1] that an option is waiting for.
function {{fn}}_value_at
    set -l at ({{fn}}_walk | string split ' ')
    test "$at[5]" = "$argv[1]"
end

# Whether the options of state $argv[1] may come next.
function {{fn}}_options_at
    set -l at ({{fn}}_walk | string split ' ')
    test $at[1] -eq $argv[1]; and test $at[3] -eq 0
end

# Whether a subcommand of state $argv[1] may come next.
function {{fn}}_subcommands_at
    set -l at ({{fn}}_walk | string split ' ')
    test $at[1] -eq $argv[1]; and test $at[2] -eq 0; and test $at[3] -eq 0; and test $at[4] -eq 0
end

# Whether the next word is a positional of state $argv[1] taking values of
# kind $argv[2].
function {{fn}}_positional_at
    set -l at ({{fn}}_walk | string split ' ')
    test $at[1] -eq $argv[1]; and test $at[4] -eq 0; and test "$({{fn}}_positional $at[1] $at[2])" = "$argv[2]"
end

# Prints the state a subcommand ($argv[2]) of state $argv[1] leads to.
function {{fn}}_subcommand
    switch $argv[1]
{{subcommand}}    end
    return 1
end

# Prints "MIN MAX VALUES" lines when the option $argv[2] of state $argv[1]
# takes values (MAX -1: any number).
function {{fn}}_option
    switch $argv[1]
{{option}}    end
    return 1
end

# Prints the kind of values of positional number $argv[2] (from 0) of state $argv[1].
function {{fn}}_positional
    switch $argv[1]
{{positional}}    end
end

# Prints the subcommands of state $argv[1], each with its help.
function {{fn}}_subcommands
    switch $argv[1]
{{subcommands}}    end
end

# Prints the values of kind $argv[1], each with its help.
function {{fn}}_values
    switch $argv[1]
{{values}}    end
end

{{entries}}"#;

pub(crate) fn script(tree: &Tree) -> String {
    let function = format!("__{}", identifier(&tree.bin));
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(&tree.bin)),
            ("fn", &function),
            ("subcommand", &subcommand_table(tree)),
            ("option", &option_table(tree)),
            ("positional", &positional_table(tree)),
            ("subcommands", &subcommand_lists(tree)),
            ("values", &value_lists(tree)),
            ("entries", &entries(tree, &function)),
        ],
    )
}

fn subcommand_table(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate().filter(|(_, state)| !state.subcommands.is_empty()) {
        let _ = writeln!(out, "        case {at}");
        for sub in &state.subcommands {
            let _ = writeln!(out, "            contains -- $argv[2]{}; and echo {}; and return 0", quoted_list(&sub.accepted()), sub.state);
        }
    }
    out
}

fn option_table(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate() {
        let takes: Vec<_> = state.options.iter().filter_map(|opt| Some((opt, &tree.values[opt.value?]))).collect();
        if takes.is_empty() {
            continue;
        }
        let _ = writeln!(out, "        case {at}");
        for (opt, value) in takes {
            let (min, max) = value.word_counts();
            let names: Vec<String> = opt.names.all().cloned().collect();
            let _ = writeln!(
                out,
                "            contains -- $argv[2]{}; and printf '%s\\n' {min} {max} {}; and return 0",
                quoted_list(&names),
                value.id
            );
        }
    }
    out
}

/// Each positional takes its most values in turn; one taking any number
/// takes all the rest.
fn positional_table(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate().filter(|(_, state)| !state.positionals.is_empty()) {
        let _ = writeln!(out, "        case {at}");
        let mut reached = 0usize;
        for positional in &state.positionals {
            match tree.values[positional.value].max {
                Some(max) => {
                    reached = reached.saturating_add(max);
                    let _ = writeln!(out, "            test $argv[2] -lt {reached}; and echo {}; and return", positional.value);
                }
                None => {
                    let _ = writeln!(out, "            echo {}; and return", positional.value);
                    break;
                }
            }
        }
    }
    out
}

fn subcommand_lists(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate().filter(|(_, state)| !state.subcommands.is_empty()) {
        let _ = writeln!(out, "        case {at}");
        for (name, about) in state.subcommand_words() {
            let _ = writeln!(out, "            printf '%s\\t%s\\n' {} {}", quote(name), quote(about));
        }
    }
    out
}

fn value_lists(tree: &Tree) -> String {
    let mut out = String::new();
    for value in &tree.values {
        let body = match &value.kind {
            Kind::Choices(choices) => choices
                .iter()
                .map(|(name, help)| format!("            printf '%s\\t%s\\n' {} {}\n", quote(name), quote(help)))
                .collect(),
            Kind::Hint(hint) => match hint_lister(*hint) {
                Some(lister) => format!("            {lister}\n"),
                None => continue,
            },
        };
        let _ = write!(out, "        case {}\n{body}", value.id);
    }
    out
}

/// The fish function that lists the values of a hint; `None` for those
/// completed as files, or not at all.
fn hint_lister(hint: ValueHint) -> Option<&'static str> {
    Some(match hint {
        ValueHint::DirPath => "__fish_complete_directories (commandline -ct)",
        ValueHint::CommandName | ValueHint::CommandString | ValueHint::CommandWithArguments => "__fish_complete_command",
        ValueHint::Username => "__fish_complete_users",
        ValueHint::Hostname => "__fish_print_hostnames",
        _ => return None,
    })
}

/// How an entry completes a value: as files, or from `FN_values`, or not at all.
fn value_flags(function: &str, value: &Value) -> String {
    match &value.kind {
        Kind::Hint(hint) if hint_lister(*hint).is_some() => format!(" -f -a '({function}_values {})'", value.id),
        Kind::Hint(ValueHint::Other | ValueHint::Url | ValueHint::EmailAddress) => " -f".to_owned(),
        Kind::Hint(_) => " -F".to_owned(),
        Kind::Choices(_) => format!(" -f -a '({function}_values {})'", value.id),
    }
}

/// The `complete` entries: each state's options, the flags of its
/// subcommands, its subcommands and positionals, and the values options
/// wait for. An option's values are its own after `--name=`; after a space
/// they are offered where the walk finds an option waiting for them: fish's
/// own `-r`, given only to a value that is required, knows no hidden alias.
fn entries(tree: &Tree, function: &str) -> String {
    let bin = quote(&tree.bin);
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate() {
        let flags = state.subcommands.iter().map(|sub| (&sub.flags.offered, &sub.about, None));
        let options = state.options.iter().map(|opt| (&opt.names.offered, &opt.help, opt.value));
        for (names, help, value) in options.chain(flags).filter(|(names, ..)| !names.is_empty()) {
            let entry = option_entry(tree, function, names, help, value);
            let _ = writeln!(out, "complete -c {bin} -n '{function}_options_at {at}'{entry}");
        }
        if !state.subcommands.is_empty() {
            let _ = writeln!(out, "complete -c {bin} -n '{function}_subcommands_at {at}' -f -a '({function}_subcommands {at})'");
        }
        for positional in &state.positionals {
            let id = positional.value;
            let flags = value_flags(function, &tree.values[id]);
            let _ = writeln!(out, "complete -c {bin} -n '{function}_positional_at {at} {id}'{flags}");
        }
    }
    let option_values = tree.states.iter().flat_map(|state| state.options.iter().filter_map(|opt| opt.value));
    for value in option_values.map(|id| &tree.values[id]).filter(|value| !value.require_equals) {
        let _ = writeln!(out, "complete -c {bin} -n '{function}_value_at {}'{}", value.id, value_flags(function, value));
    }
    out
}

/// What an option's entry says: its names, its values after `=`, its help.
fn option_entry(tree: &Tree, function: &str, names: &[String], help: &str, value: Option<usize>) -> String {
    let mut entry = String::new();
    shorts(names).for_each(|short| {
        let _ = write!(entry, " -s {}", quote(short));
    });
    longs(names).for_each(|long| {
        let _ = write!(entry, " -l {}", quote(long));
    });
    if let Some(value) = value.map(|id| &tree.values[id]) {
        // `-r` keeps fish from listing `--name=` beside `--name`.
        let required = value.min > 0 && !value.require_equals;
        let _ = write!(entry, "{}{}", if required { " -r" } else { "" }, value_flags(function, value));
    }
    if !help.is_empty() {
        let _ = write!(entry, " -d {}", quote(help));
    }
    entry
}

fn quoted_list(words: &[String]) -> String {
    words.iter().map(|word| format!(" {}", quote(word))).collect()
}

/// A single-quoted fish string: only `\\` and `\'` are escapes inside.
fn quote(text: &str) -> String {
    format!("'{}'", text.replace('\\', r"\\").replace('\'', r"\'"))
}

#[cfg(test)]
mod tests {
    use super::quote;

    #[test]
    fn quoting_leaves_nothing_to_expand() {
        assert_eq!(quote(r"it's (rm) $HOME \n"), r"'it\'s (rm) $HOME \\n'");
    }
}
