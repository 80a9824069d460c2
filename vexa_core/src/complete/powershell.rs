//! The PowerShell completion script: a native argument completer holding
//! the command tree as hashtables, and the walk through it.

use std::fmt::Write as _;

use super::model::{Kind, State, Tree};
use super::{comment_text, fill};
use crate::model::ValueHint;

const TEMPLATE: &str = r#"# PowerShell completion of {{bin}}: dot-source this file, e.g. from $PROFILE.

Register-ArgumentCompleter -Native -CommandName {{quoted_bin}} -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    # By state: each subcommand's offered names, state, help, every word
    # that leads to it (hidden aliases and flags too) and its offered flags.
    $subcommands = @{
{{subcommands}}    }
    # By state: each option's offered names, help, values (@(min, max, kind),
    # max -1 for any number) or $null for a flag, and every name it answers to.
    $options = @{
{{options}}    }
    # By state: each positional's kind of values and most values (-1: any).
    $positionals = @{
{{positionals}}    }
    # By kind: the possible values, each with its help.
    $choices = @{
{{choices}}    }
    # By kind: how other values are completed.
    $hints = @{
{{hints}}    }

    $ordinal = [System.StringComparison]::Ordinal
    $words = [System.Collections.Generic.List[string]]::new()
    foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.StartOffset -ge $cursorPosition) { break }
        if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
            $words.Add($element.Value)
        } else {
            $words.Add($element.Extent.Text)
        }
    }
    # The word being completed is not walked through.
    if ($words.Count -gt 1 -and $wordToComplete -ne '') { $words.RemoveAt($words.Count - 1) }

    function Find-Option($state, $name) {
        foreach ($option in $options[$state]) {
            if ($option[3] -ccontains $name) { return , $option }
        }
        return $null
    }
    function Find-Subcommand($state, $word) {
        foreach ($sub in $subcommands[$state]) {
            if ($sub[3] -ccontains $word) { return $sub[1] }
        }
        return $null
    }

    $state = 0; $pos = 0; $dd = $false
    $value = $null; $taken = 0; $left = 0
    for ($i = 1; $i -lt $words.Count; $i++) {
        $w = $words[$i]
        if ($null -ne $value -and $left -ne 0 -and ($taken -lt $value[0] -or -not $w.StartsWith('-', $ordinal))) {
            $taken++; $left--
            continue
        }
        $value = $null
        if ($dd) {
            $pos++
        } elseif ($w -ceq '--') {
            $dd = $true
        } elseif ($w.StartsWith('--', $ordinal)) {
            if (-not $w.Contains('=')) {
                $option = Find-Option $state $w
                if ($null -ne $option -and $null -ne $option[2]) {
                    $value = $option[2]; $taken = 0; $left = $value[1]
                } elseif ($null -eq $option) {
                    $next = Find-Subcommand $state $w
                    if ($null -ne $next) { $state = $next; $pos = 0 }
                }
            }
        } elseif ($w.Length -gt 1 -and $w.StartsWith('-', $ordinal)) {
            # A cluster of short flags, the first of which may select a
            # subcommand whose flags the rest are; the first that takes a
            # value takes the rest of the word, or the next words.
            $k = 1
            $next = Find-Subcommand $state ('-' + $w[1])
            if ($null -ne $next) { $state = $next; $pos = 0; $k = 2 }
            for (; $k -lt $w.Length; $k++) {
                $option = Find-Option $state ('-' + $w[$k])
                if ($null -ne $option -and $null -ne $option[2]) {
                    if ($k -eq $w.Length - 1) { $value = $option[2]; $taken = 0; $left = $value[1] }
                    break
                }
            }
        } else {
            $next = $null
            if ($pos -eq 0) { $next = Find-Subcommand $state $w }
            if ($null -ne $next) { $state = $next } else { $pos++ }
        }
    }

    $results = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
    function Add-Result($text, $help, $type, $prefix) {
        if ($text.StartsWith($wordToComplete.Substring($prefix.Length), $ordinal)) {
            $tip = if ($help) { $help } else { $text }
            $results.Add([System.Management.Automation.CompletionResult]::new($prefix + $text, $text, $type, $tip))
        }
    }
    function Add-Values($kind, $prefix) {
        foreach ($choice in $choices[$kind]) { Add-Result $choice[0] $choice[1] 'ParameterValue' $prefix }
        if ($hints[$kind] -ceq 'command') {
            $typed = $wordToComplete.Substring($prefix.Length)
            foreach ($command in Get-Command -CommandType Application -Name ($typed + '*') -ErrorAction SilentlyContinue) {
                Add-Result $command.Name $command.Source 'Command' $prefix
            }
        }
    }

    if ($null -ne $value -and $left -ne 0 -and ($taken -lt $value[0] -or -not $wordToComplete.StartsWith('-', $ordinal))) {
        Add-Values $value[2] ''
    } elseif (-not $dd -and $wordToComplete.StartsWith('--', $ordinal) -and $wordToComplete.Contains('=')) {
        $name = $wordToComplete.Substring(0, $wordToComplete.IndexOf('='))
        $option = Find-Option $state $name
        if ($null -ne $option -and $null -ne $option[2]) { Add-Values $option[2][2] ($name + '=') }
    } elseif (-not $dd -and $wordToComplete.StartsWith('-', $ordinal)) {
        foreach ($option in $options[$state]) {
            foreach ($name in $option[0]) { Add-Result $name $option[1] 'ParameterName' '' }
        }
        foreach ($sub in $subcommands[$state]) {
            foreach ($name in $sub[4]) { Add-Result $name $sub[2] 'ParameterName' '' }
        }
    } else {
        if (-not $dd -and $pos -eq 0) {
            foreach ($sub in $subcommands[$state]) {
                foreach ($name in $sub[0]) { Add-Result $name $sub[2] 'ParameterValue' '' }
            }
        }
        $reached = 0
        foreach ($positional in $positionals[$state]) {
            if ($positional[1] -lt 0 -or $pos -lt $reached + $positional[1]) { Add-Values $positional[0] ''; break }
            $reached += $positional[1]
        }
    }
    # No result leaves the word to PowerShell's own completion of paths.
    $results
}
"#;

pub(crate) fn script(tree: &Tree) -> String {
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(&tree.bin)),
            ("quoted_bin", &quote(&tree.bin)),
            ("subcommands", &subcommand_table(tree)),
            ("options", &option_table(tree)),
            ("positionals", &positional_table(tree)),
            ("choices", &choice_table(tree)),
            ("hints", &hint_table(tree)),
        ],
    )
}

fn subcommand_table(tree: &Tree) -> String {
    state_table(tree, |state| &state.subcommands, |sub| {
        format!(
            "@({}, {}, {}, {}, {})",
            list(&sub.names.offered),
            sub.state,
            quote(&sub.about),
            list(&sub.accepted()),
            list(&sub.flags.offered)
        )
    })
}

fn option_table(tree: &Tree) -> String {
    state_table(tree, |state| &state.options, |opt| {
        let value = match opt.value.map(|id| &tree.values[id]) {
            Some(value) => {
                let (min, max) = value.word_counts();
                format!("@({min}, {max}, {})", value.id)
            }
            None => "$null".to_owned(),
        };
        let all: Vec<String> = opt.names.all().cloned().collect();
        format!("@({}, {}, {value}, {})", list(&opt.names.offered), quote(&opt.help), list(&all))
    })
}

fn positional_table(tree: &Tree) -> String {
    state_table(tree, |state| &state.positionals, |positional| {
        let (_, max) = tree.values[positional.value].word_counts();
        format!("@({}, {max})", positional.value)
    })
}

/// The entries of a hashtable from state to an array of rows, one per state that has any.
fn state_table<T>(tree: &Tree, items: impl Fn(&State) -> &[T], row: impl FnMut(&T) -> String) -> String {
    tree.rows_by_state(items, row).into_iter().map(|(at, rows)| format!("        {at} = {}\n", rows_of(&rows))).collect()
}

fn choice_table(tree: &Tree) -> String {
    let mut out = String::new();
    for value in &tree.values {
        if let Kind::Choices(choices) = &value.kind {
            let rows: Vec<String> = choices.iter().map(|(name, help)| format!("@({}, {})", quote(name), quote(help))).collect();
            let _ = writeln!(out, "        {} = {}", value.id, rows_of(&rows));
        }
    }
    out
}

/// Only command names are completed here; paths and the rest are left to
/// PowerShell.
fn hint_table(tree: &Tree) -> String {
    let mut out = String::new();
    for value in &tree.values {
        if let Kind::Hint(ValueHint::CommandName | ValueHint::CommandString | ValueHint::CommandWithArguments) = value.kind {
            let _ = writeln!(out, "        {} = 'command'", value.id);
        }
    }
    out
}

/// An array of rows; a single row needs the unary comma, or `@(…)` would
/// make its items the rows.
fn rows_of(rows: &[String]) -> String {
    match rows {
        [row] => format!("@(, {row})"),
        rows => format!("@({})", rows.join(", ")),
    }
}

fn list(words: &[String]) -> String {
    let quoted: Vec<String> = words.iter().map(|word| quote(word)).collect();
    format!("@({})", quoted.join(", "))
}

/// A single-quoted PowerShell string. PowerShell also reads the
/// typographic single quotes as quotes, so each of them is doubled too.
pub(super) fn quote(text: &str) -> String {
    let mut out = String::with_capacity(text.len() + 2);
    out.push('\'');
    for c in text.chars() {
        if matches!(c, '\'' | '\u{2018}' | '\u{2019}' | '\u{201A}' | '\u{201B}') {
            out.push(c);
        }
        out.push(c);
    }
    out.push('\'');
    out
}
