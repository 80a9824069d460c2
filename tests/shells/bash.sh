#!/usr/bin/env bash
# bash: the completion function, called as bash calls it, with COMP_WORDS
# split as readline splits them (`=` is a word of its own) and COMPREPLY read back.
set -uo pipefail
scripts=$1
work=$2
# static: the generated scripts; run-time: the programs answering themselves.
mode=$3
shell_name=bash
label="bash ($mode)"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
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
expect 'hostile ' "${hostile_subcommands[@]}"
expect 'hostile --mode ' "it\\'s" '\$\(touch\ PWNED\)' 'a\ b' 'back\\slash'
expect 'hostile run ' 'x\;y' '\{\{fn\}\}'
expect 'hostile --f' "--fl\\'ag"
expect_among 'hostile --user ro' root
expect_among 'hostile --host local' localhost
expect_among 'hostile --cmd bas' bash
expect 'hostile --eq=' one two
expect_among 'hostile --eq -' --mode
if [[ $mode == run-time ]]; then
    program=vexa-demo
    expect 'vexa-demo pack -x ' '\*.txt'
    expect 'vexa-demo pack --exclude=' '\*.txt'
    program=hostile
    expect 'hostile --dyn ' '\$\(touch\ PWNED\)' '\`touch\ PWNED\`' "it\\'s\\ \\\"q\\\"" 'a\ b' 'back\\slash' 'colon:x' "\$'caf\\351'"
    expect 'hostile --dyn a' 'a\ b'
    expect 'hostile --dyn x --dyn c' 'colon:x' "\$'caf\\351'"
    expect_among 'hostile --dyn x --d' --dyn
    expect 'hostile --boom '
    # Inside an open quote, the text as that quote needs it.
    expect "hostile --echo '\$(touch" '$(touch'
    expect 'hostile --echo \`x' '\`x'
fi

if command -v tmux >/dev/null; then
    source "$here/readline.sh"
    program=vexa-demo
    expect_typed 'vexa-demo pack --level=b' 'vexa-demo pack --level=best '
    expect_listed 'vexa-demo pack --level=' best default fast
    expect_typed 'vexa-demo unpack -C d' 'vexa-demo unpack -C docs/'
    if [[ $mode == run-time ]]; then
        expect_typed 'vexa-demo pack -x ' 'vexa-demo pack -x \*.txt '
        program=hostile
        expect_typed "hostile --dyn '\$(to" "hostile --dyn '\$(touch PWNED)' "
        expect_typed 'hostile --dyn a' 'hostile --dyn a\ b '
        expect_typed 'hostile --dyn ca' "hostile --dyn \$'caf\\351' "
        expect_typed 'hostile --dyn \`' 'hostile --dyn \`touch\ PWNED\` '
    fi
else
    echo "SKIPPED $label, typed: tmux is not installed"
fi
expect_nothing_ran

# shelf answers no TAB itself: its scripts are the generated ones only.
if [[ $mode == static ]]; then
    program=shelf
    expect_shelf
    # A value that may be left out, after a space: offered alone.
    expect 'shelf --maybe ' yes no
    expect 'shelf "it'"'"'s" ' mine yours
fi
finish
