//! The elvish completion script: an argument completer holding the command
//! tree as maps, and the walk through it.

use std::fmt::Write as _;

use super::model::{Kind, State, Tree};
use super::{comment_text, fill};
use crate::model::ValueHint;

const TEMPLATE: &str = r#"# elvish completion of {{bin}}: put this file in ~/.config/elvish/lib/ and
# `use` it from rc.elv, or `eval (slurp < this-file)`.

use str

set edit:completion:arg-completer[{{quoted_bin}}] = {|@words|
    # By state: each subcommand's offered names, every word that leads to
    # it (hidden aliases and flags too), its offered flags, state and help.
    var subcommands = {{subcommands}}
    # By state: each option's offered names, every name it answers to, help,
    # and values (min, max (-1: any number) and kind) or nothing for a flag.
    var options = {{options}}
    # By state: each positional's kind of values and most values (-1: any).
    var positionals = {{positionals}}
    # By kind: the possible values, each with its help.
    var choices = {{choices}}
    # By kind: how other values are completed.
    var hints = {{hints}}

    fn find-option {|state name|
        if (has-key $options $state) {
            for option $options[$state] {
                if (has-value $option[accepts] $name) {
                    put $option
                    return
                }
            }
        }
        put $nil
    }

    fn find-subcommand {|state word|
        if (has-key $subcommands $state) {
            for sub $subcommands[$state] {
                if (has-value $sub[accepts] $word) {
                    put $sub[state]
                    return
                }
            }
        }
        put $nil
    }

    var state = '0'
    var pos = (num 0)
    var dd = $false
    var value = $nil
    var taken = (num 0)
    var left = (num 0)
    for w $words[1..-1] {
        if (and (not-eq $value $nil) (!= $left 0) (or (< $taken $value[min]) (not (str:has-prefix $w '-')))) {
            set taken = (+ $taken 1)
            set left = (- $left 1)
            continue
        }
        set value = $nil
        if $dd {
            set pos = (+ $pos 1)
        } elif (==s $w '--') {
            set dd = $true
        } elif (str:has-prefix $w '--') {
            if (not (str:contains $w '=')) {
                var option = (find-option $state $w)
                if (and (not-eq $option $nil) (has-key $option value)) {
                    set value = $option[value]
                    set taken = (num 0)
                    set left = $value[max]
                } elif (eq $option $nil) {
                    var next = (find-subcommand $state $w)
                    if (not-eq $next $nil) {
                        set state = $next
                        set pos = (num 0)
                    }
                }
            }
        } elif (and (str:has-prefix $w '-') (> (count $w) 1)) {
            # A cluster of short flags, the first of which may select a
            # subcommand whose flags the rest are; the first that takes a
            # value takes the rest of the word, or the next words.
            var letters = [(str:split '' $w)]
            var k = (num 1)
            var next = (find-subcommand $state '-'$letters[1])
            if (not-eq $next $nil) {
                set state = $next
                set pos = (num 0)
                set k = (num 2)
            }
            while (< $k (count $letters)) {
                var option = (find-option $state '-'$letters[$k])
                if (and (not-eq $option $nil) (has-key $option value)) {
                    if (== $k (- (count $letters) 1)) {
                        set value = $option[value]
                        set taken = (num 0)
                        set left = $value[max]
                    }
                    break
                }
                set k = (+ $k 1)
            }
        } else {
            var next = $nil
            if (== $pos 0) {
                set next = (find-subcommand $state $w)
            }
            if (not-eq $next $nil) {
                set state = $next
            } else {
                set pos = (+ $pos 1)
            }
        }
    }

    var cur = $words[-1]
    fn add-candidate {|text help|
        if (==s $help '') {
            edit:complex-candidate $text
        } else {
            edit:complex-candidate $text &display=$text' ('$help')'
        }
    }
    fn add-values {|kind prefix|
        if (has-key $choices $kind) {
            for choice $choices[$kind] {
                add-candidate $prefix$choice[name] $choice[help]
            }
        } elif (and (has-key $hints $kind) (==s $hints[$kind] 'file')) {
            edit:complete-filename $cur[(count $prefix)..]
        }
    }

    if (and (not-eq $value $nil) (!= $left 0) (or (< $taken $value[min]) (not (str:has-prefix $cur '-')))) {
        add-values $value[kind] ''
    } elif (and (not $dd) (str:has-prefix $cur '--') (str:contains $cur '=')) {
        var name = (str:split &max=2 '=' $cur | take 1)
        var option = (find-option $state $name)
        if (and (not-eq $option $nil) (has-key $option value)) {
            add-values $option[value][kind] $name'='
        }
    } elif (and (not $dd) (str:has-prefix $cur '-')) {
        if (has-key $options $state) {
            for option $options[$state] {
                for name $option[names] {
                    add-candidate $name $option[help]
                }
            }
        }
        if (has-key $subcommands $state) {
            for sub $subcommands[$state] {
                for name $sub[flags] {
                    add-candidate $name $sub[help]
                }
            }
        }
    } else {
        if (and (not $dd) (== $pos 0) (has-key $subcommands $state)) {
            for sub $subcommands[$state] {
                for name $sub[names] {
                    add-candidate $name $sub[help]
                }
            }
        }
        if (has-key $positionals $state) {
            var reached = (num 0)
            for positional $positionals[$state] {
                if (or (< $positional[max] 0) (< $pos (+ $reached $positional[max]))) {
                    add-values $positional[kind] ''
                    break
                }
                set reached = (+ $reached $positional[max])
            }
        }
    }
}
"#;

pub(crate) fn script(tree: &Tree) -> String {
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(&tree.bin)),
            ("quoted_bin", &quote(&tree.bin)),
            ("subcommands", &map(subcommand_table(tree))),
            ("options", &map(option_table(tree))),
            ("positionals", &map(positional_table(tree))),
            ("choices", &map(choice_table(tree))),
            ("hints", &map(hint_table(tree))),
        ],
    )
}

fn subcommand_table(tree: &Tree) -> String {
    state_map(tree, |state| &state.subcommands, |sub| {
        let (names, accepts, flags) = (list(&sub.names.offered), list(&sub.accepted()), list(&sub.flags.offered));
        format!("[&names={names} &accepts={accepts} &flags={flags} &state='{}' &help={}]", sub.state, quote(&sub.about))
    })
}

fn option_table(tree: &Tree) -> String {
    state_map(tree, |state| &state.options, |opt| {
        let value = match opt.value.map(|id| &tree.values[id]) {
            Some(value) => {
                let (min, max) = value.word_counts();
                format!(" &value=[&min=(num {min}) &max=(num {max}) &kind='{}']", value.id)
            }
            None => String::new(),
        };
        let all: Vec<String> = opt.names.all().cloned().collect();
        format!("[&names={} &accepts={} &help={}{value}]", list(&opt.names.offered), list(&all), quote(&opt.help))
    })
}

fn positional_table(tree: &Tree) -> String {
    state_map(tree, |state| &state.positionals, |positional| {
        let (_, max) = tree.values[positional.value].word_counts();
        format!("[&kind='{}' &max=(num {max})]", positional.value)
    })
}

/// The entries of a map from state to a list of rows, one per state that has any.
fn state_map<T>(tree: &Tree, items: impl Fn(&State) -> &[T], row: impl FnMut(&T) -> String) -> String {
    tree.rows_by_state(items, row).into_iter().map(|(at, rows)| format!("        &'{at}'=[{}]\n", rows.join(" "))).collect()
}

fn choice_table(tree: &Tree) -> String {
    let mut out = String::new();
    for value in &tree.values {
        if let Kind::Choices(choices) = &value.kind {
            let rows: Vec<String> =
                choices.iter().map(|(name, help)| format!("[&name={} &help={}]", quote(name), quote(help))).collect();
            let _ = writeln!(out, "        &'{}'=[{}]", value.id, rows.join(" "));
        }
    }
    out
}

/// Paths are completed as file names; the other hints have no completer.
fn hint_table(tree: &Tree) -> String {
    let mut out = String::new();
    for value in &tree.values {
        let is_path = matches!(
            value.kind,
            Kind::Hint(ValueHint::Unknown | ValueHint::AnyPath | ValueHint::FilePath | ValueHint::DirPath | ValueHint::ExecutablePath)
        );
        if is_path {
            let _ = writeln!(out, "        &'{}'='file'", value.id);
        }
    }
    out
}

/// A map literal of `&key=value` lines; `[&]` when there are none (`[]`
/// would be a list).
fn map(entries: String) -> String {
    if entries.is_empty() {
        "[&]".to_owned()
    } else {
        format!("[\n{entries}    ]")
    }
}

fn list(words: &[String]) -> String {
    let quoted: Vec<String> = words.iter().map(|word| quote(word)).collect();
    format!("[{}]", quoted.join(" "))
}

/// A single-quoted elvish string: a quote inside is doubled, nothing else
/// is special.
pub(super) fn quote(text: &str) -> String {
    format!("'{}'", text.replace('\'', "''"))
}
