#!/usr/bin/env bash
# zsh: an interactive zsh on a pseudo-terminal (zsh/zpty) with compinit
# and the script loaded; TAB after the line, and every match compadd got.
set -uo pipefail
scripts=$1
work=$2
# static: the generated scripts; run-time: the programs answering themselves.
mode=$3
shell_name=zsh
label="zsh ($mode)"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
cd "$work"

complete_line() {
    timeout 60 zsh -f "$here/zsh-capture.zsh" "$scripts/_$program" "$1"
}

# `expect_described LINE CANDIDATE HELP`: zsh lists CANDIDATE with HELP.
expect_described() {
    local listed
    listed=$(timeout 60 zsh -f "$here/zsh-capture.zsh" "$scripts/_$program" "$1" help | sed -n 's/^help: \(.*[^ ]\)  *-- /\1 -- /p')
    has_lines "$listed" "'$1' shows" "'$1' does not show" "$2 -- $3"
}

program=vexa-demo
expect_demo
expect 'vexa-demo pack --level=b' best
expect 'vexa-demo pack -o ' docs notes.txt src
expect 'vexa-demo unpack -C ' docs src
expect 'vexa-demo ls ' docs notes.txt src
expect_described 'vexa-demo pack --level ' fast 'Fastest, largest archives'

program=hostile
expect 'hostile ' "${hostile_subcommands[@]}"
expect 'hostile --mode ' "it\\'s" '\$\(touch\ PWNED\)' 'a\ b' 'back\\slash'
expect 'hostile run ' 'x\;y' '\{\{fn\}\}'
expect_among 'hostile --user ro' root
expect_among 'hostile --host local' localhost
expect_among 'hostile --cmd bas' bash
expect 'hostile --eq=' one two
expect_among 'hostile --eq -' --mode
if [[ $mode == run-time ]]; then
    program=vexa-demo
    expect 'vexa-demo pack -x ' '\*.txt'
    expect 'vexa-demo pack --exclude=' '\*.txt'
    expect_described 'vexa-demo pack -x ' '*.txt' '1 file'
    program=hostile
    expect 'hostile --dyn ' '\$\(touch\ PWNED\)' '\`touch\ PWNED\`' "it\\'s\\ \\\"q\\\"" 'a\ b' 'back\\slash' 'colon:x' "caf\$'\\351'"
    expect 'hostile --dyn a' 'a\ b'
    expect 'hostile --dyn x --dyn c' 'colon:x' "caf\$'\\351'"
    expect_among 'hostile --dyn x --d' --dyn
    expect 'hostile --boom '
    # Words with spaces reach the program and come back.
    expect "hostile --echo 'a b" 'a b'
    expect "hostile --dyn 'a b' --dyn c" 'colon:x' "caf\$'\\351'"
    # Inside an open quote zsh inserts the text as it is.
    expect "hostile --echo '\$(touch" '$(touch'
    expect 'hostile --echo \`x' '\`x'
fi
expect_nothing_ran

# shelf answers no TAB itself: its scripts are the generated ones only.
if [[ $mode == static ]]; then
    program=shelf
    expect_shelf
    # A value that may be left out, after a space: zsh offers it beside what may follow.
    expect 'shelf --maybe ' yes no "${shelf_subcommands[@]}"
    expect 'shelf --eq=' one two
fi
finish
