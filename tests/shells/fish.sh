#!/usr/bin/env bash
# fish: `complete -C LINE` with the script sourced; the candidates without
# their descriptions, and some lines with them.
set -uo pipefail
scripts=$1
work=$2
shell_name=fish
source "$(dirname "$0")/lib.sh"
cd "$work"

# fish takes host names from ssh's configuration (not loopback ones from /etc/hosts).
mkdir -p "$scripts/home/.ssh"
printf 'Host buildbox\n    HostName 192.0.2.1\n' >"$scripts/home/.ssh/config"

complete_raw() {
    HOME="$scripts/home" fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$scripts/$program.fish" "$1"
}

complete_line() {
    complete_raw "$1" | cut -f1
}

# `expect_described LINE CANDIDATE DESCRIPTION`: fish shows the help too.
expect_described() {
    has_lines "$(complete_raw "$1")" "'$1' shows" "'$1' does not show" "$2"$'\t'"$3"
}

program=vexa-demo
expect_demo
expect 'vexa-demo pack --level=b' --level=best
expect 'vexa-demo pack -o ' docs/ notes.txt src/
expect 'vexa-demo unpack -C ' docs/ src/
expect 'vexa-demo ls ' docs/ notes.txt src/
expect_described 'vexa-demo ' pack 'Pack files into an archive'
expect_described 'vexa-demo pack --level ' fast 'Fastest, largest archives'

program=hostile
expect 'hostile ' "it's" 'x$(touch PWNED)' run help
expect 'hostile --mode ' "it's" '$(touch PWNED)' 'a b' 'back\slash'
expect 'hostile run ' 'x;y' '{{fn}}'
expect_described 'hostile ' run "'quoted' start"
expect_among 'hostile --user ro' root
expect_among 'hostile --host b' buildbox
expect_among 'hostile --cmd bas' bash
expect 'hostile --eq=' --eq=one --eq=two
expect_among 'hostile --eq -' --mode
expect_nothing_ran

program=shelf
expect_shelf
# A value that may be left out, after a space: offered alone, as bash does.
expect 'shelf --maybe ' yes no
expect 'shelf --eq=' --eq=one --eq=two
expect 'shelf --maybe=y' --maybe=yes
finish
