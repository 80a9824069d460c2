# Sourced by bash.sh: completion as a user meets it, in an interactive bash
# on a terminal (tmux): the line typed, TAB pressed, the screen read back.
# bash then replaces only what readline takes for the word (after an `=`,
# inside an open quote), which calling the function by hand does not show.

# `on_terminal SCRIPT LINE`: the screen after typing LINE and TAB with SCRIPT
# loaded, the line ending in a mark; without its empty lines.
on_terminal() {
    # A server of its own per call: one told to stop may still be going away
    # when the next call starts, and would take a new session on its socket with it.
    terminals=$((${terminals:-0} + 1))
    local socket="$scripts/tmux-$$-$terminals" screen i
    local -a tmux=(tmux -S "$socket" -f /dev/null)
    "${tmux[@]}" new-session -d -x 160 -y 40 "bash --norc --noprofile"
    "${tmux[@]}" send-keys -t 0 "PS1='$ '; source '$1'; bind 'set show-all-if-ambiguous on'; clear; echo READY" Enter
    for (( i = 0; i < 400; i++ )); do
        [[ $("${tmux[@]}" capture-pane -p -t 0) == *READY*'$ '* ]] && break
        sleep 0.05
    done
    "${tmux[@]}" send-keys -t 0 C-l
    "${tmux[@]}" send-keys -t 0 -l "$2"
    "${tmux[@]}" send-keys -t 0 Tab
    "${tmux[@]}" send-keys -t 0 -l "<END>"
    for (( i = 0; i < 400; i++ )); do
        screen=$("${tmux[@]}" capture-pane -p -t 0)
        [[ $screen == *'<END>'* ]] && break
        sleep 0.05
    done
    "${tmux[@]}" kill-server
    sed '/^$/d' <<<"$screen"
}

# `expect_typed LINE COMPLETED`: TAB turns LINE into COMPLETED.
expect_typed() {
    local got
    got=$(on_terminal "$scripts/$program.bash" "$1" | tail -n 1)
    if [[ $got == "\$ $2<END>" ]]; then
        echo "ok   $label, typed: '$1' becomes '$2'"
    else
        echo "FAIL $label, typed: '$1' should become '$2'"
        echo "     screen: $got"
        failures=$((failures + 1))
    fi
}

# `expect_listed LINE WORD...`: TAB after LINE lists exactly the WORDs.
expect_listed() {
    local line=$1 got want
    shift
    got=$(on_terminal "$scripts/$program.bash" "$line" | sed '1d;$d' | tr -s ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')
    want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    if [[ $got == "$want" ]]; then
        echo "ok   $label, typed: '$line' lists $want"
    else
        echo "FAIL $label, typed: '$line'"
        echo "     expected: $want"
        echo "     got:      $got"
        failures=$((failures + 1))
    fi
}
