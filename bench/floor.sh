#!/usr/bin/env bash
# The warm check's floor: the 50 × 20 stress crate checked with vexa's derive, with
# the floor derive (bench/floor: the same tokens and spans, read from a recording of
# the engine's answers, no engine), and its pre-expanded twin; whole-rustc
# instructions (callgrind) and wall times (BENCH_ROUNDS rounds, interleaved, on the
# first core of BENCH_CORES). The floor is measured as the user's debug build
# compiles a proc macro (opt-level 0) and optimised (opt-level 3).
#   bench/floor.sh            (reuses BENCH_OUT/stress from `bench/run.sh check`, or makes it)
set -euo pipefail
bench="$(cd "$(dirname "$0")" && pwd)"
out="${BENCH_OUT:-$bench/target}"
rounds="${BENCH_ROUNDS:-3}"
cores="${BENCH_CORES:-13,14}"
one_core="${cores%%,*}"
config="$bench/.cargo/config.toml"
stress="$out/stress"
export RUSTC_BOOTSTRAP=1 CARGO_INCREMENTAL=1 VEXA_FLOOR_RECORDS="$out/floor-records"

log() { printf '[%s] %s\n' "$(date -u +%H:%M:%S)" "$*" >&2; }
[ -s "$stress/twin-vexa/src/lib.rs" ] || BENCH_OUT="$out" BENCH_ROUNDS=1 "$bench/run.sh" check

mkdir -p "$stress/stress-floor/src" "$VEXA_FLOOR_RECORDS"
printf '[package]\nname = "stress-floor"\nversion = "0.0.0"\nedition = "2021"\npublish = false\n\n[features]\nrecord = ["vexa_floor/record"]\n\n[dependencies]\nvexa = { path = "%s", features = ["derive"] }\nvexa_floor = { path = "%s" }\n' \
    "$(dirname "$bench")/vexa" "$bench/floor" >"$stress/stress-floor/Cargo.toml"
sed 's/derive(vexa::Parser)/derive(vexa_floor::Parser)/' "$stress/stress-vexa/src/lib.rs" >"$stress/stress-floor/src/lib.rs"
grep -q '"stress-floor"' "$stress/Cargo.toml" || sed -i 's/members = \[/members = ["stress-floor", /' "$stress/Cargo.toml"
sed -i '/^\[profile/,$d' "$stress/Cargo.toml"

check() { # crate [extra cargo arguments]
    local crate="$1"
    shift
    touch "$stress/$crate/src/lib.rs"
    (cd "$stress" && BENCH_CRATE="${crate//-/_}" ${PIN:-} cargo --config "$config" check -q -p "$crate" \
        --target-dir "$out/check-target" "$@") >&2
}
timed() { # crate: wall seconds of its rustc
    rm -f "$out/rustc.time"
    BENCH_RECORD="$out/rustc.time" RUSTC_WRAPPER="$bench/rustc-timed.sh" PIN="taskset -c $one_core" check "$1"
    cut -d' ' -f1 "$out/rustc.time"
}
instructions() { # crate: whole-rustc instructions, after a first warm check
    check "$1"
    rm -f "$out/floor.cg"
    BENCH_CALLGRIND="$out/floor.cg" RUSTC_WRAPPER="$bench/rustc-callgrind.sh" check "$1"
    callgrind_annotate "$out/floor.cg" 2>/dev/null | sed -n -E 's/^ *([0-9,]+) .*PROGRAM TOTALS.*/\1/p' | tr -d ,
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

log "recording the engine's answers"
check stress-floor --features record
check stress-vexa

measure() { # label of the floor's build
    local r c
    for c in twin-vexa stress-vexa stress-floor; do
        log "$1: instructions of $c"
        echo "$1 instr $c $(instructions "$c")" >>"$out/floor.results"
    done
    for ((r = 0; r < rounds; r++)); do
        for c in twin-vexa stress-vexa stress-floor; do
            log "$1: wall of $c, round $((r + 1))/$rounds"
            echo "$1 wall $c $(timed "$c")" >>"$out/floor.results"
        done
    done
}
: >"$out/floor.results"
measure opt0
printf '\n[profile.dev.package.vexa_floor]\nopt-level = 3\n' >>"$stress/Cargo.toml"
check stress-floor
measure opt3
sed -i '/^\[profile/,$d' "$stress/Cargo.toml"

for label in opt0 opt3; do
    twin_i=$(awk -v l=$label '$1 == l && $2 == "instr" && $3 == "twin-vexa" { print $4 }' "$out/floor.results")
    for c in twin-vexa stress-vexa stress-floor; do
        i=$(awk -v l=$label -v c=$c '$1 == l && $2 == "instr" && $3 == c { print $4 }' "$out/floor.results")
        w=$(awk -v l=$label -v c=$c '$1 == l && $2 == "wall" && $3 == c { print $4 }' "$out/floor.results" | median)
        tw=$(awk -v l=$label '$1 == l && $2 == "wall" && $3 == "twin-vexa" { print $4 }' "$out/floor.results" | median)
        printf '%s %-13s %6d M instr (%.2f x twin)  wall %s s (%.2f x twin)\n' "$label" "$c" $((i / 1000000)) \
            "$(echo "$i / $twin_i" | bc -l)" "$w" "$(echo "$w / $tw" | bc -l)"
    done
done
