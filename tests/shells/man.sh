#!/usr/bin/env bash
# man: the demo's man page, its pages per subcommand, the hostile
# program's page and shelf's (written by `Man::new(..).render` and by
# `man::generate_to`) rendered by `man -l` (man-db and groff) with groff's
# warnings on, and checked by mandoc: each renders without a warning and
# shows its sections and facts.
set -uo pipefail
scripts=$1
work=$2
shell_name=man
source "$(dirname "$0")/lib.sh"
cd "$work"
export MANWIDTH=200 MANPAGER=cat LC_ALL=C.UTF-8

# `render PAGE`: the page as man shows it; a warning of groff or of
# mandoc (when it is installed) is a failure.
render() {
    local warnings
    warnings=$(man --warnings -l "$1" 2>&1 >/dev/null)
    if command -v mandoc >/dev/null; then
        warnings+=$(mandoc -T lint -W warning "$1" 2>&1)
    fi
    if [[ -n $warnings ]]; then
        echo "FAIL man: $1 renders with warnings:"
        echo "$warnings"
        failures=$((failures + 1))
    fi
    man -l "$1" 2>/dev/null
}

# `shows PAGE TEXT...`: each TEXT is a whole line (leading blanks aside) of
# the rendered PAGE.
shows() {
    local page=$1
    shift
    has_lines "$(render "$page" | sed 's/^ *//')" "$page shows" "$page does not show" "$@"
}

vexa-demo man >vexa-demo.1
shows vexa-demo.1 NAME SYNOPSIS DESCRIPTION OPTIONS SUBCOMMANDS VERSION \
    'vexa-demo - Packs and unpacks archives' \
    'vexa-demo [OPTIONS] <COMMAND>' \
    'A demonstration of the vexa derives: every option, subcommand and help text below comes from this program'"'"'s type definitions.' \
    '--color <COLOR>' '[default: auto]' '• never: Never colour' \
    '-q, --quiet' '[env: VEXA_DEMO_QUIET]' \
    'vexa-demo pack [OPTIONS] <INPUTS>...' '-l, --level <LEVEL>' '[default: archive.tar]' \
    'v0.1.0'

mkdir -p pages
vexa-demo man --out-dir pages >/dev/null
listed=$(cd pages && ls | tr '\n' ' ')
want='vexa-demo-completions.1 vexa-demo-list.1 vexa-demo-man.1 vexa-demo-markdown.1 vexa-demo-pack.1 vexa-demo-unpack.1 vexa-demo.1 '
if [[ $listed == "$want" ]]; then echo "ok   man: one page per command"; else echo "FAIL man: pages $listed"; failures=$((failures + 1)); fi
shows pages/vexa-demo.1 SUBCOMMANDS 'vexa-demo-pack(1)' 'Pack files into an archive'
shows pages/vexa-demo-unpack.1 NAME SYNOPSIS OPTIONS \
    'vexa-demo-unpack - Unpack an archive' 'vexa-demo unpack [OPTIONS] <ARCHIVE>' '-C, --directory <DIRECTORY>' '[default: .]'

hostile man >hostile.1
shows hostile.1 NAME DESCRIPTION AUTHORS \
    '.TH injected' "'br also a request" '\fBnot bold\fR and -- dashes' \
    '.starts with a dot' '• back\slash' 'A. Author <a@example.com>'

# Reproducible: the date is SOURCE_DATE_EPOCH's.
SOURCE_DATE_EPOCH=1798761600 shelf page >shelf.1
shows shelf.1 NAME SYNOPSIS DESCRIPTION OPTIONS SUBCOMMANDS EXTRA VERSION \
    'Shelves hold things.' 'See also: shelf-sync(1)' 'Report bugs to the keeper' \
    'sync, -S, --sync' '[aliases: sy]' '--with(paren)'
footer=$(render shelf.1 | tail -n 1)
if [[ $footer == *2027-01-01* ]]; then echo "ok   man: the page is dated by SOURCE_DATE_EPOCH"; else echo "FAIL man: footer $footer"; failures=$((failures + 1)); fi
if grep -q hush shelf.1; then echo "FAIL man: a hidden alias is shown"; failures=$((failures + 1)); fi
# The pages a build script writes.
shows "$scripts/shelf.1" SUBCOMMANDS 'shelf-sync(1), -S, --sync' '[aliases: sy]'
shows "$scripts/shelf-build-oak.1" NAME 'shelf-build-oak - Of oak'
finish
