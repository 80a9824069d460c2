#!/usr/bin/env bash
# Loads the completion scripts that vexa generates into the real bash, zsh,
# fish and elvish and checks what each completes; renders the man pages with
# man-db and groff and checks them with mandoc. Installs the shells, man-db
# and mandoc with apt-get when they are missing; only a machine that cannot
# install skips them, saying so.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

source "$root/tests/packages.sh"

# The shells, man-db and mandoc, installed when missing (see packages.sh); each
# one this machine cannot have skips its checks, and run-tests names it on its
# last line. elvish completes only in an interactive shell: `script` gives it a
# terminal.
have_zsh=0 have_fish=0 have_elvish=0 have_man=0
provide "the zsh completion checks" 'command -v zsh' zsh && have_zsh=1
provide "the fish completion checks" 'command -v fish' fish && have_fish=1
provide "the elvish completion checks" 'command -v elvish && command -v script' elvish bsdutils && have_elvish=1
provide "the man page checks" 'command -v man && command -v groff && command -v mandoc' man-db groff-base mandoc && have_man=1

# The binaries, wherever cargo puts them (CARGO_TARGET_DIR, a configured target
# directory, or target/): cargo names each executable it builds.
binaries=$(cd "$root" && cargo build --offline --quiet --message-format=json \
    -p vexa-demo -p vexa_tests --bin vexa-demo --bin hostile --bin shelf |
    sed -n 's/.*"executable":"\([^"]*\)".*/\1/p')
for program in vexa-demo hostile shelf; do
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
# Each under the name its shell looks for: NAME.bash, _NAME, NAME.fish, NAME.elv.
for program in vexa-demo hostile; do
    "$program" completions bash >"$scripts/$program.bash"
    "$program" completions zsh >"$scripts/_$program"
    "$program" completions fish >"$scripts/$program.fish"
    "$program" completions elvish >"$scripts/$program.elv"
done
# shelf writes its scripts and man pages as a build script does.
shelf build "$scripts"

status=0
run() {
    bash "$here/$1" "$scripts" "$work" || status=1
}
run bash.sh
(( have_zsh )) && run zsh.sh
(( have_fish )) && run fish.sh
(( have_elvish )) && run elvish.sh
(( have_man )) && run man.sh
exit $status
