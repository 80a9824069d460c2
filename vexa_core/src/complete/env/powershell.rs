//! PowerShell: the registration (a native argument completer), and the
//! answer to it.
//!
//! The answer gives each candidate as three fields: the text inserted (in
//! single quotes when PowerShell would read anything in it as code), the
//! text listed and the tooltip. When nothing is offered PowerShell completes
//! paths itself, which is what a path hint asks for.

use super::super::engine::Offer;
use super::super::powershell::quote;
use super::super::{comment_text, fill};
use super::{header, help_text, lines, Registration, INDEX_VAR};

const TEMPLATE: &str = r#"# Run-time completion of {{bin}}: at each TAB the program itself answers.
Register-ArgumentCompleter -Native -CommandName {{bin_word}} -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)
    $words = [System.Collections.Generic.List[string]]::new()
    foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.StartOffset -ge $cursorPosition) { break }
        if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
            $words.Add($element.Value)
        } else {
            $words.Add($element.Extent.Text)
        }
    }
    # At a new word, its index is one past the last (an empty word would not reach the program).
    $index = if ($wordToComplete -eq '') { $words.Count } else { $words.Count - 1 }
    $previous = [Environment]::GetEnvironmentVariable({{var}})
    [Environment]::SetEnvironmentVariable({{var}}, 'powershell')
    [Environment]::SetEnvironmentVariable({{index}}, [string]$index)
    try {
        # The program reads the words after `--`, or all of them where PowerShell drops it.
        $answer = @(& {{completer}} -- @($words) 2>$null)
    } finally {
        [Environment]::SetEnvironmentVariable({{var}}, $previous)
        [Environment]::SetEnvironmentVariable({{index}}, $null)
    }
    foreach ($line in ($answer | Select-Object -Skip 1)) {
        $fields = $line -split "`t", 3
        if ($fields.Count -eq 3) {
            [System.Management.Automation.CompletionResult]::new($fields[0], $fields[1], 'ParameterValue', $fields[2])
        }
    }
}
"#;

pub(super) fn register(names: &Registration<'_>) -> String {
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(names.bin)),
            ("var", &quote(names.var)),
            ("index", &quote(INDEX_VAR)),
            ("completer", &quote(names.completer)),
            ("bin_word", &quote(names.bin)),
        ],
    )
}

pub(super) fn answer(offer: &Offer) -> Vec<u8> {
    let mut out = header(offer, &offer.prefix);
    for candidate in lines(&offer.candidates) {
        let mut word = offer.prefix.clone();
        word.push(candidate.get_value());
        let word = word.to_string_lossy();
        let help = help_text(candidate);
        let tip = if help.is_empty() { word.to_string() } else { help };
        out.extend_from_slice(format!("{}\t{word}\t{tip}\n", inserted(&word)).as_bytes());
    }
    out
}

/// The word as PowerShell reads it back: as it is when it holds nothing
/// but letters, digits and `-_./:=,+`, else single-quoted.
fn inserted(word: &str) -> String {
    let plain = !word.is_empty() && word.chars().all(|c| c.is_alphanumeric() || "-_./:=,+".contains(c));
    if plain {
        word.to_owned()
    } else {
        quote(word)
    }
}
