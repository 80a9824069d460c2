//! zsh: the registration function, and the answer to it.
//!
//! zsh hands over the words without their quotes (`(Q)`), the one at the
//! cursor up to it; the answer gives
//! each candidate as a `_describe` entry (`value:help`), grouped by tag
//! under a line holding a tab and the tag, after the header line.

use super::super::bash::quote;
use super::super::engine::{CompletionCandidate, Offer};
use super::{end_line, header, lines, Registration};

const TEMPLATE: &str = r#"#compdef {{bin}}
# Run-time completion of {{bin}}: at each TAB the program itself answers
# (source this, or put it in a directory of $fpath as _{{bin}}).
{{fn}}() {
    local line action current prefix tag=values
    local -a answer group
    # The word at the cursor up to it, without the quote it may be open in.
    answer=("${(@f)$({{var}}=zsh {{index}}=$(( CURRENT - 1 )) {{completer}} -- "${(@Q)words[1,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null)}")
    line=${answer[1]}
    [[ -n $line ]] || return 1
    action=${line%%$'\t'*}
    line=${line#*$'\t'}
    current=${line%%$'\t'*}
    prefix=${line#*$'\t'}
    # The candidates follow the prefix: zsh matches them against the rest.
    (( ${#prefix} )) && compset -P "${(b)prefix}"
    for line in "${(@)answer[2,-1]}"; do
        if [[ $line == $'\t'* ]]; then
            (( ${#group} )) && _describe -t values "$tag" group
            group=()
            tag=${line#$'\t'}
        elif [[ -n $line ]]; then
            group+=("$line")
        fi
    done
    (( ${#group} )) && _describe -t values "$tag" group
    case $action in
        files) _files ;;
        dirs) _files -/ ;;
        commands) _command_names -e ;;
        users) _users ;;
        hosts) _hosts ;;
    esac
    return 0
}
if [[ $zsh_eval_context[-1] == loadautofunc ]]; then
    {{fn}} "$@"
else
    compdef {{fn}} {{bin_word}}
fi
"#;

pub(super) fn register(names: &Registration<'_>) -> String {
    names.fill(TEMPLATE, "_", quote)
}

pub(super) fn answer(offer: &Offer) -> Vec<u8> {
    let mut out = header(offer, &offer.prefix);
    let mut groups: Vec<(String, Vec<&CompletionCandidate>)> = Vec::new();
    for candidate in lines(&offer.candidates) {
        let tag = candidate.get_tag().map(|tag| tag.to_plain().replace(['\t', '\n'], " ")).unwrap_or_default();
        match groups.iter_mut().find(|(known, _)| *known == tag) {
            Some((_, group)) => group.push(candidate),
            None => groups.push((tag, vec![candidate])),
        }
    }
    for (tag, group) in groups {
        let tag = if tag.is_empty() { "values" } else { &tag };
        out.extend_from_slice(format!("\t{tag}\n").as_bytes());
        for candidate in group {
            out.extend_from_slice(&entry(candidate));
        }
    }
    out
}

/// `value:help` for `_describe`, the value's `\` and `:` escaped.
fn entry(candidate: &CompletionCandidate) -> Vec<u8> {
    let mut line = Vec::new();
    for &byte in candidate.get_value().as_encoded_bytes() {
        if byte == b'\\' || byte == b':' {
            line.push(b'\\');
        }
        line.push(byte);
    }
    end_line(&mut line, b':', candidate);
    line
}
