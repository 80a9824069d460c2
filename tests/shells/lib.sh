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

# The demo's commands and option lists, as each shell offers them (`ls`,
# a hidden alias of `list`, is not offered).
demo_subcommands=(pack list unpack completions man markdown help)
demo_topics=(pack list unpack completions man markdown)
demo_root_longs=(--verbose --color --quiet --help --version)
demo_pack_options=(-o --output -l --level -x --exclude -v --verbose --color -h --help)

# What every shell completes for the demo.
expect_demo() {
    expect 'vexa-demo ' "${demo_subcommands[@]}"
    expect 'vexa-demo --' "${demo_root_longs[@]}"
    expect 'vexa-demo pack -' "${demo_pack_options[@]}"
    expect 'vexa-demo --color ' auto always never
    expect 'vexa-demo pack --level ' fast default best
    expect 'vexa-demo -v --color never pack -x skip --level f' fast
    expect 'vexa-demo pack -- -'
    expect 'vexa-demo completions ' bash zsh fish powershell elvish
    expect 'vexa-demo help ' "${demo_topics[@]}"
}

# A word as the shell offers it: quoted for the line by bash and zsh, as
# it is by fish and elvish.
quoted() {
    case $shell_name in
        fish | elvish) printf '%s' "$1" ;;
        *) printf '%q' "$1" ;;
    esac
}

# A word as typed on the line, quoted; elvish's test hands the completer
# the words as elvish reads them.
typed() {
    if [[ $shell_name == elvish ]]; then printf '%s' "$1"; else printf '%q' "$1"; fi
}

# shelf: what `--help` shows is offered, hidden aliases are recognised
# but not offered, flags select subcommands, `help` walks the tree.
shelf_subcommands=(sync sy build "$(quoted "it's")" stack pile help)
shelf_topics=(sync build "$(quoted "it's")" stack pile)
shelf_options=(-v --verbose --loud -p --place --eq --maybe "$(quoted '--with(paren)')" -h --help -V --version -S --sync)
# fish lists `--name=` beside an option whose value may be left out or must be attached.
[[ $shell_name == fish ]] && shelf_options+=(--eq= --maybe=)
shelf_sync_options=(-y --refresh -u --upgrade -h --help)

# What every shell completes for shelf.
expect_shelf() {
    expect 'shelf ' "${shelf_subcommands[@]}"
    expect 'shelf -' "${shelf_options[@]}"
    expect 'shelf --place ' top bottom
    expect 'shelf hush-sync -' "${shelf_sync_options[@]}"
    expect 'shelf -S -' "${shelf_sync_options[@]}"
    expect 'shelf --sync -' "${shelf_sync_options[@]}"
    expect 'shelf -Su --r' --refresh
    expect 'shelf help ' "${shelf_topics[@]}"
    expect 'shelf help build ' oak pine
    expect "shelf $(typed "it's") " mine yours
    expect 'shelf --eq ' "${shelf_subcommands[@]}"
    expect 'shelf stack ' build help box jar
    expect 'shelf stack bu' build
    expect 'shelf stack build --ta' --target
    expect 'shelf pile bu' build
    expect 'shelf pile build --ta' --target
    expect_shelf_hidden
}

# The values after a hidden alias of an option, and after a hidden alias
# of a subcommand's flag.
expect_shelf_hidden() {
    expect 'shelf --hush-place ' top bottom
    expect 'shelf -P ' top bottom
    expect 'shelf --hush-synchronize -' "${shelf_sync_options[@]}"
}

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
