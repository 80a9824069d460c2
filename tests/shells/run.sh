#!/usr/bin/env bash
# Loads the completion scripts that vexa generates into the real bash, zsh,
# fish and elvish and checks what each completes; renders the man pages with
# man-db and groff and checks them with mandoc. Installs the shells, man-db
# and mandoc with apt-get when they are missing (as root); a tool that
# cannot be had skips its tests, saying so.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# command → Debian package
declare -A packages=([zsh]=zsh [fish]=fish [elvish]=elvish [script]=bsdutils [man]=man-db [groff]=groff-base [mandoc]=mandoc)
missing=()
for tool in zsh fish elvish script man groff mandoc; do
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

(cd "$root" && cargo build --offline --quiet -p vexa-demo -p vexa_tests --bin vexa-demo --bin hostile --bin shelf)
export PATH="$root/target/debug:$PATH"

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
    local tool=$1 script=$2
    if command -v "$tool" >/dev/null; then
        bash "$here/$script" "$scripts" "$work" || status=1
    else
        echo "SKIPPED $script: $tool is not installed and could not be installed"
    fi
}
run bash bash.sh
run zsh zsh.sh
run fish fish.sh
run elvish elvish.sh
if command -v groff >/dev/null; then run man man.sh; else echo "SKIPPED man.sh: groff is not installed"; fi
exit $status
