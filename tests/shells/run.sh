#!/usr/bin/env bash
# Loads the completion scripts that vexa generates into the real bash, zsh
# and fish and checks what each completes, then the same with the scripts
# that register run-time completion (the program answering each TAB
# itself, `COMPLETE=SHELL program`); renders the man pages with
# man-db and groff. bash is also driven on a terminal (tmux): a line typed
# and TAB. Installs the shells, tmux and man-db with apt-get when they
# are missing (as root); a tool that cannot be had skips its tests, saying so.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# command → Debian package
declare -A packages=([zsh]=zsh [fish]=fish [man]=man-db [groff]=groff-base [tmux]=tmux)
missing=()
for tool in zsh fish man groff tmux; do
    command -v "$tool" >/dev/null || missing+=("${packages[$tool]}")
done
if (( ${#missing[@]} )); then
    if [[ $(id -u) == 0 ]] && command -v apt-get >/dev/null; then
        echo "installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
            echo "warning: could not install ${missing[*]}"
    else
        echo "warning: ${missing[*]} missing and apt-get cannot install them here (needs root)"
    fi
fi

(cd "$root" && cargo build --offline --quiet -p vexa-demo -p vexa_tests --bin vexa-demo --bin hostile)
export PATH="$root/target/debug:$PATH"

# The scripts, and a directory to complete paths in.
scripts="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$scripts" "$work"' EXIT
mkdir -p "$work/docs" "$work/src"
touch "$work/notes.txt"
cd "$work"
mkdir -p "$scripts/run-time"
for program in vexa-demo hostile; do
    for shell in bash zsh fish; do
        "$program" completions "$shell" >"$scripts/$program.$shell"
        COMPLETE=$shell "$program" >"$scripts/run-time/$program.$shell"
    done
done

status=0
run() {
    local tool=$1 script=$2
    if command -v "$tool" >/dev/null; then
        bash "$here/$script" "$scripts" "$work" static || status=1
        bash "$here/$script" "$scripts/run-time" "$work" run-time || status=1
    else
        echo "SKIPPED $script: $tool is not installed and could not be installed"
    fi
}
run bash bash.sh
run zsh zsh.sh
run fish fish.sh
if command -v groff >/dev/null; then run man man.sh; else echo "SKIPPED man.sh: groff is not installed"; fi
exit $status
