//! The bash completion script: a function that walks `COMP_WORDS` through
//! the command tree and fills `COMPREPLY`, with the tree as `case` tables.

use std::fmt::Write as _;

use super::model::{Kind, State, Tree};
use super::{comment_text, fill, identifier};
use crate::model::ValueHint;

const TEMPLATE: &str = r#"# bash completion of {{bin}}; load it with `source` (or put it where
# bash-completion looks, e.g. /usr/share/bash-completion/completions/).

{{fn}}() {
    local -a words=()
    local w glue=0 i k
    # bash splits `--name=value` at the `=`; join the pieces again.
    for (( i = 0; i <= COMP_CWORD; i++ )); do
        w=${COMP_WORDS[i]}
        k=$(( ${#words[@]} - 1 ))
        if (( glue )); then
            words[k]+=$w
            glue=0
        elif [[ $w == '=' && $k -gt 0 && ${words[k]} == --* && ${words[k]} != *=* ]]; then
            words[k]+='='
            glue=1
        else
            words+=("$w")
        fi
    done
    local cur=${words[${#words[@]}-1]} raw=${COMP_WORDS[COMP_CWORD]}
    local state=0 pos=0 dd=0 vid='' min=0 left=0 taken=0 REPLY
    COMPREPLY=()
    for (( i = 1; i < ${#words[@]} - 1; i++ )); do
        {{fn}}_dequote "${words[i]}"
        w=$REPLY
        if [[ -n $vid ]] && (( left != 0 )) && { (( taken < min )) || [[ $w != -* ]]; }; then
            taken=$(( taken + 1 )) left=$(( left - 1 ))
            continue
        fi
        vid=''
        if (( dd )); then
            pos=$(( pos + 1 ))
        elif [[ $w == -- ]]; then
            dd=1
        elif [[ $w == --*=* ]]; then
            :
        elif [[ $w == --* ]]; then
            if {{fn}}_option "$state" "$w"; then
                {{fn}}_take $REPLY
            elif {{fn}}_subcommand "$state" "$w"; then
                state=$REPLY pos=0
            fi
        elif [[ $w == -?* ]]; then
            # A cluster of short flags, the first of which may select a
            # subcommand whose flags the rest are; the first that takes a
            # value takes the rest of the word, or the next words.
            k=1
            if {{fn}}_subcommand "$state" "-${w:1:1}"; then
                state=$REPLY pos=0 k=2
            fi
            for (( ; k < ${#w}; k++ )); do
                if {{fn}}_option "$state" "-${w:k:1}"; then
                    (( k == ${#w} - 1 )) && {{fn}}_take $REPLY
                    break
                fi
            done
        elif (( pos == 0 )) && {{fn}}_subcommand "$state" "$w"; then
            state=$REPLY
        else
            pos=$(( pos + 1 ))
        fi
    done
    if [[ -n $vid ]] && (( left != 0 )) && { (( taken < min )) || [[ $cur != -* ]]; }; then
        {{fn}}_values "$vid" "$cur" ''
    elif (( ! dd )) && [[ $cur == --*=* ]]; then
        local pre=''
        [[ $raw == "$cur" ]] && pre="${cur%%=*}="
        {{fn}}_option "$state" "${cur%%=*}" && {{fn}}_values "${REPLY##* }" "${cur#*=}" "$pre"
    elif (( ! dd )) && [[ $cur == -* ]]; then
        {{fn}}_options "$state" "$cur"
    else
        if (( ! dd && pos == 0 )); then
            {{fn}}_subcommands "$state" "$cur"
        fi
        {{fn}}_positional "$state" "$pos" && {{fn}}_values "$REPLY" "$cur" ''
    fi
    return 0
}

# Sets REPLY to the word $1 as the shell reads it: its quotes and
# backslashes removed, nothing expanded.
{{fn}}_dequote() {
    local in=$1 c quote=''
    local -i i
    REPLY=''
    for (( i = 0; i < ${#in}; i++ )); do
        c=${in:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=''; else REPLY+=$c; fi
        elif [[ $quote == '"' ]]; then
            if [[ $c == '"' ]]; then
                quote=''
            elif [[ $c == '\' ]] && case ${in:i+1:1} in '$' | '`' | '"' | '\') true ;; *) false ;; esac; then
                i+=1
                REPLY+=${in:i:1}
            else
                REPLY+=$c
            fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        elif [[ $c == '\' ]]; then
            i+=1
            REPLY+=${in:i:1}
        else
            REPLY+=$c
        fi
    done
}

# An option that takes values: how many at least, at most (-1: any), and
# what they are.
{{fn}}_take() {
    min=$1 left=$2 vid=$3 taken=0
}

# Adds the words (after the first two arguments) that start with the word
# being completed ($1), each behind the prefix $2, quoted for the line.
{{fn}}_add() {
    local cur=$1 pre=$2 w q
    shift 2
    for w; do
        if [[ $w == "$cur"* ]]; then
            printf -v q '%q' "$w"
            COMPREPLY+=("$pre$q")
        fi
    done
}

# Adds what `compgen $1` finds for the word $2, behind the prefix $3.
{{fn}}_gen() {
    local w
    if [[ -z $3 && ( $1 == -f || $1 == -d ) ]]; then
        compopt -o filenames 2>/dev/null
    fi
    while IFS= read -r w; do
        COMPREPLY+=("$3$w")
    done < <(compgen $1 -- "$2")
}

# Sets REPLY to the state a subcommand ($2) of state $1 leads to.
{{fn}}_subcommand() {
    case "$1:$2" in
{{subcommand}}        *) return 1 ;;
    esac
}

# Sets REPLY to "MIN MAX VALUES" when the option $2 of state $1 takes values.
{{fn}}_option() {
    case "$1:$2" in
{{option}}        *) return 1 ;;
    esac
}

# Sets REPLY to the values of positional number $2 (from 0) of state $1.
{{fn}}_positional() {
    case $1 in
{{positional}}    esac
    return 1
}

{{fn}}_subcommands() {
    case $1 in
{{subcommands}}    esac
}

{{fn}}_options() {
    case $1 in
{{options}}    esac
}

# Adds the values of kind $1 that start with $2, behind the prefix $3.
{{fn}}_values() {
    case $1 in
{{values}}    esac
}

complete -F {{fn}} {{quoted_bin}}
"#;

/// The whole script.
pub(crate) fn script(tree: &Tree) -> String {
    let function = format!("_{}", identifier(&tree.bin));
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(&tree.bin)),
            ("fn", &function),
            ("quoted_bin", &quote(&tree.bin)),
            ("subcommand", &subcommand_table(tree)),
            ("option", &option_table(tree)),
            ("positional", &positional_table(tree)),
            ("subcommands", &word_lists(tree, &function, |state| state.subcommand_words().map(|(word, _)| word.clone()).collect())),
            ("options", &word_lists(tree, &function, |state| state.option_words().map(|(word, _)| word.clone()).collect())),
            ("values", &value_table(tree, &function)),
        ],
    )
}

/// `'STATE:NAME'|…) REPLY=…; return 0 ;;` for each subcommand.
fn subcommand_table(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate() {
        for sub in &state.subcommands {
            let _ = writeln!(out, "        {}) REPLY={}; return 0 ;;", patterns(at, &sub.accepted()), sub.state);
        }
    }
    out
}

fn option_table(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate() {
        for opt in &state.options {
            let Some(id) = opt.value else { continue };
            let (min, max) = tree.values[id].word_counts();
            let names: Vec<String> = opt.names.all().cloned().collect();
            let _ = writeln!(out, "        {}) REPLY='{min} {max} {id}'; return 0 ;;", patterns(at, &names));
        }
    }
    out
}

/// For each state, which positional a count of words reaches: each takes
/// its most values in turn, one taking any number takes all the rest.
fn positional_table(tree: &Tree) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate() {
        if state.positionals.is_empty() {
            continue;
        }
        let _ = writeln!(out, "        {at})");
        let mut reached = 0usize;
        for positional in &state.positionals {
            match tree.values[positional.value].max {
                Some(max) => {
                    reached = reached.saturating_add(max);
                    let _ = writeln!(out, "            (( $2 < {reached} )) && REPLY={} && return 0", positional.value);
                }
                None => {
                    let _ = writeln!(out, "            REPLY={} && return 0", positional.value);
                    break;
                }
            }
        }
        out.push_str("            ;;\n");
    }
    out
}

/// `STATE) FN_add "$2" '' WORDS… ;;` for each state with words.
fn word_lists(tree: &Tree, function: &str, words: impl Fn(&State) -> Vec<String>) -> String {
    let mut out = String::new();
    for (at, state) in tree.states.iter().enumerate() {
        let words = words(state);
        if !words.is_empty() {
            let _ = writeln!(out, "        {at}) {function}_add \"$2\" ''{} ;;", quoted_list(&words));
        }
    }
    out
}

fn value_table(tree: &Tree, function: &str) -> String {
    let mut out = String::new();
    for value in &tree.values {
        let body = match &value.kind {
            Kind::Choices(choices) => {
                let names: Vec<String> = choices.iter().map(|(name, _)| name.clone()).collect();
                format!("{function}_add \"$2\" \"$3\"{}", quoted_list(&names))
            }
            Kind::Hint(hint) => match compgen_action(*hint) {
                Some(action) => format!("{function}_gen '{action}' \"$2\" \"$3\""),
                None => continue,
            },
        };
        let _ = writeln!(out, "        {}) {body} ;;", value.id);
    }
    out
}

/// What `compgen` completes for a hint; the shell's file completion when
/// nothing is known.
fn compgen_action(hint: ValueHint) -> Option<&'static str> {
    Some(match hint {
        ValueHint::DirPath => "-d",
        ValueHint::CommandName | ValueHint::CommandString | ValueHint::CommandWithArguments => "-c",
        ValueHint::Username => "-u",
        ValueHint::Hostname => "-A hostname",
        ValueHint::Other | ValueHint::Url | ValueHint::EmailAddress => return None,
        _ => "-f",
    })
}

/// `'STATE:NAME'|'STATE:ALIAS'`: case patterns matching the words literally.
fn patterns(state: usize, names: &[String]) -> String {
    names.iter().map(|name| quote(&format!("{state}:{name}"))).collect::<Vec<_>>().join("|")
}

fn quoted_list(words: &[String]) -> String {
    words.iter().map(|word| format!(" {}", quote(word))).collect()
}

/// A single-quoted bash word: nothing inside is expanded.
pub(super) fn quote(text: &str) -> String {
    format!("'{}'", text.replace('\'', r"'\''"))
}

#[cfg(test)]
mod tests {
    use super::quote;

    #[test]
    fn quoting_keeps_every_character_literal() {
        assert_eq!(quote("it's $(rm -rf ~) `x` \\"), r"'it'\''s $(rm -rf ~) `x` \'");
        assert_eq!(quote(""), "''");
    }
}
