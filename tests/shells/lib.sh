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

# `has_lines TEXT DOES DOES_NOT LINE...`: each LINE is a whole line of
# TEXT; reported as "DOES 'LINE'", or as a failure "DOES_NOT 'LINE'".
has_lines() {
    local text=$1 does=$2 does_not=$3 line
    shift 3
    for line; do
        if grep -qxF -- "$line" <<<"$text"; then
            echo "ok   $shell_name: $does '$line'"
        else
            echo "FAIL $shell_name: $does_not '$line'"
            failures=$((failures + 1))
        fi
    done
}

# `expect_among LINE WORD...`: completing LINE offers (at least) each WORD.
expect_among() {
    local line=$1
    shift
    has_lines "$(complete_line "$line")" "'$line' offers" "'$line' does not offer" "$@"
}

# The demo's commands and option lists, as each shell offers them.
demo_subcommands=(pack list ls unpack completions man markdown help)
demo_topics=(pack list unpack completions man markdown)
demo_root_longs=(--verbose --color --quiet --help --version)
demo_pack_options=(-o --output -l --level -x --exclude -v --verbose --color -h --help)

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
