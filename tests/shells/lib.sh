# Shared by the shell tests: `expect LINE WORD...` checks that completing
# LINE offers exactly the WORDs (in any order), with `complete_line LINE`
# (defined by each test) printing one candidate a line.
shell_name=${shell_name:?}
failures=0

expect() {
    local line=$1
    shift
    local got want
    got=$(complete_line "$line" | sed '/^$/d' | sort -u | tr '\n' ' ')
    want=$(printf '%s\n' "$@" | sed '/^$/d' | sort -u | tr '\n' ' ')
    if [[ $got == "$want" ]]; then
        echo "ok   $shell_name: '$line'"
    else
        echo "FAIL $shell_name: '$line'"
        echo "     expected: $want"
        echo "     got:      $got"
        failures=$((failures + 1))
    fi
}

# `expect_among LINE WORD...`: completing LINE offers (at least) each WORD.
expect_among() {
    local line=$1 word candidates
    shift
    candidates=$(complete_line "$line")
    for word; do
        if grep -qxF -- "$word" <<<"$candidates"; then
            echo "ok   $shell_name: '$line' offers '$word'"
        else
            echo "FAIL $shell_name: '$line' does not offer '$word'"
            failures=$((failures + 1))
        fi
    done
}

# The demo's commands and option lists, as each shell offers them.
demo_subcommands=(pack list ls unpack completions man markdown help)
demo_topics=(pack list unpack completions man markdown)
demo_root_longs=(--verbose --color --quiet --help --version)
demo_pack_options=(-o --output -l --level -x --exclude -v --verbose -h --help)

# Nothing the hostile program defines may have run while its script was
# loaded and used.
expect_nothing_ran() {
    if [[ -e PWNED ]]; then
        echo "FAIL $shell_name: loading or using the hostile script ran its text as code"
        failures=$((failures + 1))
        rm -f PWNED
    else
        echo "ok   $shell_name: the hostile script ran nothing"
    fi
}

finish() {
    if ((failures)); then
        echo "$shell_name: $failures failure(s)"
        exit 1
    fi
}
