//! fish: the registration function.
//!
//! It hands over the words before the cursor without their quotes, and the
//! word at the cursor unquoted too; the answer (`whole_words`) gives each
//! candidate as the whole word and its help, `value<TAB>help`, as
//! `complete -a` reads them.

use super::super::fish::quote;
use super::Registration;

const TEMPLATE: &str = r#"# Run-time completion of {{bin}}: at each TAB the program itself answers.
function {{fn}}
    set -l current (commandline -ct)
    set -l unquoted (string unescape --style=script -- $current 2>/dev/null)
    and set current $unquoted
    set -l words (commandline -opc) $current
    set -l answer ({{var}}=fish {{index}}=(math (count $words) - 1) {{completer}} -- $words 2>/dev/null)
    test (count $answer) -gt 0; or return
    set -l head (string split -- \t $answer[1])
    set -e answer[1]
    test (count $answer) -gt 0; and printf '%s\n' $answer
    set -l prefix $head[3]
    switch $head[1]
        case files
            for line in (__fish_complete_path $head[2])
                printf '%s%s\n' $prefix $line
            end
        case dirs
            for line in (__fish_complete_directories $head[2])
                printf '%s%s\n' $prefix $line
            end
        case commands
            __fish_complete_command
        case users
            __fish_complete_users
        case hosts
            __fish_print_hostnames
    end
end
complete -c {{bin_word}} -f -k -a '({{fn}})'
"#;

pub(super) fn register(names: &Registration<'_>) -> String {
    names.fill(TEMPLATE, "__", quote)
}
