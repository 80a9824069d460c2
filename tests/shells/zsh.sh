#!/usr/bin/env bash
# zsh: an interactive zsh on a pseudo-terminal (zsh/zpty) with compinit
# and the script loaded; TAB after the line, and every match compadd got.
set -uo pipefail
scripts=$1
work=$2
shell_name=zsh
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
cd "$work"

complete_line() {
    timeout 60 zsh -f "$here/zsh-capture.zsh" "$scripts/_$program" "$1"
}

program=vexa-demo
expect_demo
expect 'vexa-demo pack --level=b' best
expect 'vexa-demo pack -o ' docs notes.txt src
expect 'vexa-demo unpack -C ' docs src
expect 'vexa-demo ls ' docs notes.txt src

program=hostile
expect 'hostile ' "it\\'s" 'x\$\(touch\ PWNED\)' run help
expect 'hostile --mode ' "it\\'s" '\$\(touch\ PWNED\)' 'a\ b' 'back\\slash'
expect 'hostile run ' 'x\;y' '\{\{fn\}\}'
expect_among 'hostile --user ro' root
expect_among 'hostile --host local' localhost
expect_among 'hostile --cmd bas' bash
expect 'hostile --eq=' one two
expect_among 'hostile --eq -' --mode
expect_nothing_ran

program=shelf
expect_shelf
# A value that may be left out, after a space: zsh offers it beside what may follow.
expect 'shelf --maybe ' yes no "${shelf_subcommands[@]}"
expect 'shelf --eq=' one two
finish
