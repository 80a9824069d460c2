#!/usr/bin/env bash
# bash: the completion function, called as bash calls it, with COMP_WORDS
# split as readline splits them (`=` is a word of its own) and COMPREPLY read back.
set -uo pipefail
scripts=$1
work=$2
shell_name=bash
source "$(dirname "$0")/lib.sh"
cd "$work"

complete_line() {
    bash --norc --noprofile -c '
        source "$1"
        function=$(complete -p "$2" | sed "s/.*-F \([^ ]*\) .*/\1/")
        COMP_WORDS=()
        for word in $3; do
            while [[ $word == *=* ]]; do
                [[ -n ${word%%=*} ]] && COMP_WORDS+=("${word%%=*}")
                COMP_WORDS+=("=")
                word=${word#*=}
            done
            [[ -n $word ]] && COMP_WORDS+=("$word")
        done
        [[ $3 == *" " || $3 == *"=" ]] && COMP_WORDS+=("")
        COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
        COMPREPLY=()
        "$function"
        printf "%s\n" "${COMPREPLY[@]}"
    ' _ "$scripts/$program.bash" "$program" "$1"
}

program=vexa-demo
expect_demo
expect 'vexa-demo p' pack
expect 'vexa-demo pack -l b' best
expect 'vexa-demo pack --level=' fast default best
expect 'vexa-demo pack -o ' docs notes.txt src
expect 'vexa-demo unpack -C ' docs src
expect 'vexa-demo unpack --directory=d' docs
expect 'vexa-demo ls ' docs notes.txt src
expect 'vexa-demo list --limit 3 n' notes.txt
expect 'vexa-demo pack -- ' docs notes.txt src
expect 'vexa-demo man --out-dir ' docs src

program=hostile
expect 'hostile ' "it\\'s" 'x\$\(touch\ PWNED\)' run help
expect 'hostile --mode ' "it\\'s" '\$\(touch\ PWNED\)' 'a\ b' 'back\\slash'
expect 'hostile run ' 'x\;y' '\{\{fn\}\}'
expect 'hostile --f' "--fl\\'ag"
expect_among 'hostile --user ro' root
expect_among 'hostile --host local' localhost
expect_among 'hostile --cmd bas' bash
expect 'hostile --eq=' one two
expect_among 'hostile --eq -' --mode
expect_nothing_ran

program=shelf
expect_shelf
# A value that may be left out, after a space: offered alone.
expect 'shelf --maybe ' yes no
expect 'shelf "it'"'"'s" ' mine yours
finish
