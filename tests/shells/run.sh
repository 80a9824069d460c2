#!/usr/bin/env bash
# Loads the completion scripts that vexa generates into the real bash, zsh
# and fish and checks what each completes; renders the man pages with
# man-db and groff. Installs the shells and man-db with apt-get when they
# are missing; only a machine that cannot install skips them, saying so.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

source "$root/tests/packages.sh"

# The shells and man-db, installed when missing (see packages.sh); each one this
# machine cannot have skips its checks, and run-tests names it on its last line.
have_zsh=0 have_fish=0 have_man=0
provide "the zsh completion checks" 'command -v zsh' zsh && have_zsh=1
provide "the fish completion checks" 'command -v fish' fish && have_fish=1
provide "the man page checks" 'command -v man && command -v groff' man-db groff-base && have_man=1

# The binaries, wherever cargo puts them (CARGO_TARGET_DIR, a configured target
# directory, or target/): cargo names each executable it builds.
binaries=$(cd "$root" && cargo build --offline --quiet --message-format=json \
    -p vexa-demo -p vexa_tests --bin vexa-demo --bin hostile |
    sed -n 's/.*"executable":"\([^"]*\)".*/\1/p')
for program in vexa-demo hostile; do
    path=$(grep "/$program\$" <<<"$binaries" || true)
    if [[ -z $path ]]; then
        echo "error: cargo built no $program" >&2
        exit 1
    fi
    PATH="$(dirname "$path"):$PATH"
done
export PATH

# The scripts, and a directory to complete paths in.
scripts="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$scripts" "$work"' EXIT
mkdir -p "$work/docs" "$work/src"
touch "$work/notes.txt"
cd "$work"
for program in vexa-demo hostile; do
    for shell in bash zsh fish; do
        "$program" completions "$shell" >"$scripts/$program.$shell"
    done
done

status=0
run() {
    bash "$here/$1" "$scripts" "$work" || status=1
}
run bash.sh
(( have_zsh )) && run zsh.sh
(( have_fish )) && run fish.sh
(( have_man )) && run man.sh
exit $status
