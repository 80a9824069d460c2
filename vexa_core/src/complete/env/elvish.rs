//! elvish: the registration (an argument completer).
//!
//! elvish hands over every word up to the cursor, the last being the one
//! completed; the answer (`whole_words`) gives each candidate as the whole
//! word and its help, `value<TAB>help`, which the completer turns into
//! candidates (elvish quotes what it inserts).

use super::super::elvish::quote;
use super::super::{comment_text, fill};
use super::{Registration, INDEX_VAR};

const TEMPLATE: &str = r#"# Run-time completion of {{bin}}: at each TAB the program itself answers.
use str
set edit:completion:arg-completer[{{bin_word}}] = {|@words|
    var answer = [(
        tmp E:{{var}} = elvish
        tmp E:{{index}} = (to-string (- (count $words) 1))
        try { {{completer}} -- $@words } catch { }
    )]
    if (== (count $answer) 0) {
        return
    }
    var head = [(str:split "\t" $answer[0])]
    for line $answer[1..] {
        var fields = [(str:split &max=2 "\t" $line)]
        if (== (count $fields) 2) {
            edit:complex-candidate $fields[0] &display=$fields[0]' ('$fields[1]')'
        } else {
            edit:complex-candidate $fields[0]
        }
    }
    if (has-value [files dirs] $head[0]) {
        edit:complete-filename $head[1] | each {|found| edit:complex-candidate $head[2]$found[stem] }
    }
}
"#;

pub(super) fn register(names: &Registration<'_>) -> String {
    fill(
        TEMPLATE,
        &[
            ("bin", &comment_text(names.bin)),
            ("var", names.var),
            ("index", INDEX_VAR),
            ("completer", &format!("(external {})", quote(names.completer))),
            ("bin_word", &quote(names.bin)),
        ],
    )
}
