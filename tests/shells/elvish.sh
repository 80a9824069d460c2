#!/usr/bin/env bash
# elvish: an interactive elvish on a pseudo-terminal (`script`), its rc file
# loading the script and calling the completer with the words of the line,
# then printing each candidate that starts with the last word, as elvish's
# own prefix matching keeps them.
set -uo pipefail
scripts=$1
work=$2
shell_name=elvish
source "$(dirname "$0")/lib.sh"
cd "$work"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat >"$home/rc.elv" <<'ELV'
use str
eval (slurp < $E:VEXA_SCRIPT)
var words = [(str:split ' ' $E:VEXA_LINE)]
for c [($edit:completion:arg-completer[$words[0]] $@words)] {
    if (str:has-prefix $c[stem] $words[-1]) { echo '<C>'$c[stem] }
}
exit
ELV

complete_line() {
    VEXA_SCRIPT="$scripts/$program.elv" VEXA_LINE=$1 HOME=$home \
        timeout 60 script -qec "elvish -rc $home/rc.elv" /dev/null 2>&1 | tr -d '\r' | sed -n 's/^<C>//p'
}

program=vexa-demo
expect_demo
expect 'vexa-demo pack --level=b' --level=best
expect 'vexa-demo ls ' docs/ notes.txt src/

program=hostile
expect 'hostile ' "it's" 'x$(touch PWNED)' run help
expect 'hostile --mode ' "it's" '$(touch PWNED)' 'a b' 'back\slash'
expect 'hostile run ' 'x;y' '{{fn}}'
expect 'hostile --eq=' --eq=one --eq=two
expect_nothing_ran

program=shelf
expect_shelf
expect 'shelf --maybe ' yes no
finish
