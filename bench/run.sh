#!/usr/bin/env bash
# The side-by-side benchmark of vexa and its two derive-based peers (argh, gumdrop):
# every row of the table in README.md, in one interleaved run on pinned cores,
# medians over the rounds, ratios printed at the end.
#
#   bench/run.sh [build] [size] [time] [scale] [check]   (no argument: all five parts)
#   bench/run.sh report                            (the table of the last run again)
#
#   build  cold `cargo build` of the small program, debug and release, from an empty
#          target directory at -j 2 on the two cores of BENCH_CORES (wall time)
#   size   stripped release size of the small program over one that prints its arguments
#          (vexa also with its default features off: small-vexa-min)
#   time   the timing binaries: bulk parse (per word), typical line, --help (one core),
#          and the allocations of the typical line and of --help (counted)
#   scale  parse time per word at 10,000, 100,000 and 1,000,000 positionals: flat when
#          parsing grows linearly (a call over BENCH_SCALE_LIMIT seconds, 60, is cut off)
#   check  warm `cargo check` of a 50 × 20 stress crate and of its pre-expanded twin
#          (wall time and peak memory of that one rustc)
#
# Environment: BENCH_ROUNDS (7), BENCH_CORES (two cores, "13,14"), BENCH_OUT (bench/target),
# BENCH_JOBS (the cold builds' -j, 2; give as many cores), BENCH_PROFILES ("debug release").
# Measures whatever is checked out; needs cargo, taskset, GNU time, strip, and the
# Debian packages librust-argh-dev and librust-gumdrop-dev (installed when missing).
set -euo pipefail

bench="$(cd "$(dirname "$0")" && pwd)"
repo="$(dirname "$bench")"
rounds="${BENCH_ROUNDS:-7}"
cores="${BENCH_CORES:-13,14}"
jobs="${BENCH_JOBS:-2}"
read -r -a profiles <<<"${BENCH_PROFILES:-debug release}"
one_core="${cores%%,*}"
out="${BENCH_OUT:-$bench/target}"
results="$out/results"
config="$bench/.cargo/config.toml"
libs=(vexa argh gumdrop)
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(build size time scale check)
scale_words=(10000 100000 1000000)
scale_limit="${BENCH_SCALE_LIMIT:-60}"

log() { printf '[%s] %s\n' "$(date -u +%H:%M:%S)" "$*" >&2; }
wants() { local p; for p in "${parts[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }
cargo_bench() { cargo --config "$config" "$@"; }

setup_peers() {
    local registry=/usr/share/cargo/registry
    if ! compgen -G "$registry/argh-0.1.*" >/dev/null || ! compgen -G "$registry/gumdrop-0.8.*" >/dev/null; then
        log "installing the peers from Debian"
        apt-get install -y librust-argh-dev librust-gumdrop-dev >&2
    fi
}

# The libraries in a different order each round, so that no library always runs
# first (or last) in the round.
round_order() {
    local r="$1" n=${#libs[@]} i
    for ((i = 0; i < n; i++)); do echo "${libs[$(((r + i) % n))]}"; done
}

record() { echo "$3" >>"$results/$1.$2"; }
median() {
    [ -s "$1" ] || { echo "nan"; return; }
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
now() { date +%s.%N; }

# --- cold builds -------------------------------------------------------------
# The peers come from a registry, which cargo builds without incremental compilation;
# vexa's crates are path dependencies here, which cargo would compile incrementally (its
# default for local packages in a debug build), 1.5 s more at -j 2. They are built as
# they are when a program takes them from a registry; the program itself, a local
# package in both cases, keeps cargo's default.
as_registry=()
for crate in vexa vexa_core vexa_derive; do
    as_registry+=(--config "profile.dev.package.$crate.incremental=false")
done

cold_build() {
    local lib="$1" profile="$2" target="$out/cold-target" flags=() start end
    [ "$profile" = release ] && flags=(--release)
    [ "$lib" = vexa ] && flags+=("${as_registry[@]}")
    rm -rf "$target"
    start=$(now)
    (cd "$bench" && taskset -c "$cores" cargo --config "$config" build -q -j "$jobs" "${flags[@]}" \
        -p "small-$lib" --bin "small-$lib" --target-dir "$target") >&2
    end=$(now)
    record "build_$profile" "$lib" "$(echo "$end - $start" | bc)"
}

run_builds() {
    local r lib profile
    # Fill the page cache with every source once, so that the first build is not a disk read.
    (cd "$bench" && cargo_bench fetch -q) >&2
    for ((r = 0; r < rounds; r++)); do
        for lib in $(round_order "$r"); do
            for profile in "${profiles[@]}"; do
                log "cold build round $((r + 1))/$rounds: $lib $profile"
                cold_build "$lib" "$profile"
            done
        done
    done
    rm -rf "$out/cold-target"
}

# --- sizes and timings -------------------------------------------------------
# small-vexa-min is built on its own: built with the others, cargo would give its
# vexa the features the others ask for.
build_release() {
    (cd "$bench" && cargo_bench build -q --release --workspace --exclude small-vexa-min --target-dir "$out/release-target" &&
        cargo_bench build -q --release -p small-vexa-min --target-dir "$out/release-target") >&2
}

run_sizes() {
    local bin="$out/release-target/release" base lib size
    strip -o "$out/hello.stripped" "$bin/small-hello"
    base=$(stat -c %s "$out/hello.stripped")
    for lib in "${libs[@]}"; do
        strip -o "$out/$lib.stripped" "$bin/small-$lib"
        size=$(stat -c %s "$out/$lib.stripped")
        record size_kib "$lib" "$(echo "scale=1; ($size - $base) / 1024" | bc)"
    done
    strip -o "$out/vexa-min.stripped" "$bin/small-vexa-min"
    size=$(stat -c %s "$out/vexa-min.stripped")
    record size_min_kib vexa "$(echo "scale=1; ($size - $base) / 1024" | bc)"
}

run_timings() {
    local bin="$out/release-target/release" r lib row counts
    # Allocations are counted, not timed: once is enough.
    for lib in "${libs[@]}"; do
        counts=$("$bin/timing-$lib" allocs)
        record allocs_typical "$lib" "${counts% *}"
        record allocs_help "$lib" "${counts#* }"
    done
    for ((r = 0; r < rounds; r++)); do
        for row in bulk typical help; do
            for lib in $(round_order "$r"); do
                log "timing round $((r + 1))/$rounds: $lib $row"
                record "time_$row" "$lib" "$(taskset -c "$one_core" "$bin/timing-$lib" "$row")"
            done
        done
    done
}

# Whether a call of $1 with at most $2 words was cut off by the limit before.
cut_before() {
    local k
    for k in "${scale_words[@]}"; do
        [ "$k" -le "$2" ] && grep -qs cut "$results/scale_$k.$1" && return 0
    done
    return 1
}

# A call cut off by the limit is recorded as "cut:<limit>" (shown as "> limit"); a library
# cut off at some count is not run again at that count or above.
run_scale() {
    local bin="$out/release-target/release" r lib n ns
    for ((r = 0; r < rounds; r++)); do
        for n in "${scale_words[@]}"; do
            for lib in $(round_order "$r"); do
                cut_before "$lib" "$n" && continue
                log "scale round $((r + 1))/$rounds: $lib $n words"
                ns=$(timeout "$scale_limit" taskset -c "$one_core" "$bin/timing-$lib" scale "$n") || ns="cut:$scale_limit"
                record "scale_$n" "$lib" "$ns"
            done
        done
    done
}

# --- warm check of the stress crates ----------------------------------------
# Every check runs with RUSTC_BOOTSTRAP=1: the expansion uses the standard library's
# internal macros' unstable items, and both crates of a pair are checked alike. The
# rows measure an incremental check, cargo's default, whatever a cargo configuration
# of the machine says.
export_bootstrap() { export RUSTC_BOOTSTRAP=1 CARGO_INCREMENTAL=1; }

# The expansion of stress-LIB as a crate: without the derives' helper attributes, with
# `alloc` declared (the expansion names it), and with the features its internal items
# need (named by the compiler's first refusal).
expand_twin() {
    local lib="$1" dir="$out/stress" twin="$out/stress/twin-$lib/src/lib.rs" features
    (cd "$dir" && cargo_bench rustc -q -p "stress-$lib" --lib --profile=check \
        --target-dir "$out/expand-target" -- -Zunpretty=expanded) >"$twin.expanded"
    sed -E '/^ *#\[(arg|command|group|value|argh|options)\(.*\)\]$/d;
            s/^extern crate std;$/extern crate std;\nextern crate alloc;/' "$twin.expanded" >"$twin"
    features=$( (cd "$dir" && cargo_bench check -q -p "twin-$lib" --target-dir "$out/check-target" 2>&1) |
        sed -n -E 's/.*unstable (library )?feature `([a-z_0-9]+)`.*/\2/p' | sort -u | paste -sd, - || true)
    {
        echo "#![allow(internal_features, unused)]"
        [ -z "$features" ] || echo "#![feature($features)]"
        cat "$twin"
    } >"$twin.tmp"
    mv "$twin.tmp" "$twin"
    rm "$twin.expanded"
}

# Checks crate $1 again after touching it; records its rustc's wall time and peak memory.
warm_check() {
    local crate="$1" lib="$2" kind="$3" stamp="$out/rustc.time"
    touch "$out/stress/$crate/src/lib.rs"
    rm -f "$stamp"
    (cd "$out/stress" && BENCH_CRATE="${crate//-/_}" BENCH_RECORD="$stamp" RUSTC_WRAPPER="$bench/rustc-timed.sh" \
        taskset -c "$one_core" cargo --config "$config" check -q -p "$crate" --target-dir "$out/check-target") >&2
    read -r wall kib <"$stamp"
    record "check_$kind" "$lib" "$wall"
    record "check_${kind}_mib" "$lib" "$(echo "scale=1; $kib / 1024" | bc)"
}

run_checks() {
    local r lib
    export_bootstrap
    rm -rf "$out/stress"
    "$bench/gen-stress.sh" "$out/stress" "$repo/vexa"
    for lib in "${libs[@]}"; do
        log "expanding stress-$lib"
        expand_twin "$lib"
    done
    # Dependencies once, so that every measured check is warm.
    (cd "$out/stress" && RUSTC_WRAPPER="$bench/rustc-timed.sh" cargo_bench check -q --workspace \
        --target-dir "$out/check-target") >&2
    for ((r = 0; r < rounds; r++)); do
        for lib in $(round_order "$r"); do
            log "warm check round $((r + 1))/$rounds: $lib"
            warm_check "stress-$lib" "$lib" stress
            warm_check "twin-$lib" "$lib" twin
        done
    done
}

# --- report ------------------------------------------------------------------
m() { median "$results/$1.$2"; }
ratio() { echo "scale=4; $1 / $2" | bc 2>/dev/null | awk '{ printf "%.2f", $1 }'; }
min2() { echo "$1 $2" | awk '{ print ($1 < $2) ? $1 : $2 }'; }

fmt() { awk -v v="$1" 'BEGIN { printf (v == int(v) || v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f"), v }'; }

row() {
    # what, prefix of the values, vexa, argh, gumdrop, goal, reference for vexa's ratio
    local what="$1" pre="$2" v="$3" a="$4" g="$5" goal="$6" ref="$7"
    printf '| %s | %s%s (%s ×) | %s%s | %s%s | %s |\n' "$what" "$pre" "$(fmt "$v")" "$(ratio "$v" "$ref")" \
        "$pre" "$(fmt "$a")" "$pre" "$(fmt "$g")" "$goal"
}

revision() {
    if git -C "$repo" rev-parse --short HEAD >/dev/null 2>&1; then
        echo "commit $(git -C "$repo" rev-parse --short HEAD)$(git -C "$repo" diff --quiet HEAD 2>/dev/null || echo ' with changes')"
    else
        echo "a copy of the sources"
    fi
}

report() {
    local f="$out/report.md" v a g
    {
        echo "Run $(cat "$results/meta"); medians."
        echo
        echo "| what | vexa (÷ reference) | argh | gumdrop | goal |"
        echo "|---|---|---|---|---|"
        for p in debug release; do
            if [ -s "$results/build_$p.vexa" ]; then
                v=$(m "build_$p" vexa) a=$(m "build_$p" argh) g=$(m "build_$p" gumdrop)
                j=$(cat "$results/jobs")
                row "cold \`cargo build\` ($p), -j $j, wall, s" "" "$v" "$a" "$g" "≤ $( [ "$j" -ge 15 ] && echo 1.3 || echo 1.5 ) × the better peer" "$(min2 "$a" "$g")"
            fi
        done
        if [ -s "$results/size_kib.vexa" ]; then
            v=$(m size_kib vexa) a=$(m size_kib argh) g=$(m size_kib gumdrop)
            row "stripped release size over a program printing its arguments, KiB" + "$v" "$a" "$g" "≤ 8.5 × argh's" "$a"
            row "the same, vexa without its default features, KiB" + "$(m size_min_kib vexa)" "$a" "$g" "≤ 4.5 × argh's" "$a"
        fi
        if [ -s "$results/time_bulk.vexa" ]; then
            v=$(m time_bulk vexa) a=$(m time_bulk argh) g=$(m time_bulk gumdrop)
            row "parse 1,000 options + 100,000 positionals, per word, ns" "" "$v" "$a" "$g" "≤ 1.0 × the faster peer" "$(min2 "$a" "$g")"
            v=$(m time_typical vexa) a=$(m time_typical argh) g=$(m time_typical gumdrop)
            row "15-word command line, build + parse + fill, ns" "" "$v" "$a" "$g" "≤ 8 × the faster peer" "$(min2 "$a" "$g")"
            v=$(m time_help vexa) a=$(m time_help argh) g=$(m time_help gumdrop)
            row "render \`--help\`, ns" "" "$v" "$a" "$g" "≤ 15 × the faster peer" "$(min2 "$a" "$g")"
            v=$(m allocs_typical vexa) a=$(m allocs_typical argh) g=$(m allocs_typical gumdrop)
            row "allocations of that 15-word line" "" "$v" "$a" "$g" "≤ 30" 30
            v=$(m allocs_help vexa) a=$(m allocs_help argh) g=$(m allocs_help gumdrop)
            row "allocations of that \`--help\`" "" "$v" "$a" "$g" "" "$(min2 "$a" "$g")"
        fi
        if [ -s "$results/scale_10000.vexa" ]; then
            local n cells l
            for n in "${scale_words[@]}"; do
                cells=""
                for l in "${libs[@]}"; do
                    if cut_before "$l" "$n"; then
                        cells="$cells | > $(cat "$results"/scale_*."$l" | sed -n 's/^cut://p' | head -n 1) s a call"
                    else
                        cells="$cells | $(fmt "$(m "scale_$n" "$l")")"
                    fi
                done
                printf '| parse %s positionals, per word, ns%s | flat as the count grows |\n' \
                    "$(echo "$n" | sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta')" "$cells"
            done
        fi
        if [ -s "$results/check_stress.vexa" ]; then
            local l s t
            for l in "${libs[@]}"; do
                s=$(m check_stress "$l") t=$(m check_twin "$l")
                eval "cs_$l=$s ct_$l=$t cr_$l=$(ratio "$s" "$t")"
            done
            printf '| warm check, 50 × 20 stress crate ÷ its expansion | %s (%s s ÷ %s s) | %s | %s | ≤ 1.12 |\n' \
                "$cr_vexa" "$cs_vexa" "$ct_vexa" "$cr_argh" "$cr_gumdrop"
            printf '| that warm check, absolute, ÷ argh | %s (%s s) | 1 (%s s) | %s (%s s) | ≤ 1.5 × |\n' \
                "$(ratio "$cs_vexa" "$cs_argh")" "$cs_vexa" "$cs_argh" "$(ratio "$cs_gumdrop" "$cs_argh")" "$cs_gumdrop"
            v=$(m check_stress_mib vexa) a=$(m check_stress_mib argh) g=$(m check_stress_mib gumdrop)
            row "rustc peak memory on that check, MiB" "" "$v" "$a" "$g" "≤ 1.5 × argh" "$a"
        fi
    } >"$f"
    cat "$f"
}

main() {
    mkdir -p "$out"
    if [ "${parts[*]}" = report ]; then
        report
        return
    fi
    rm -rf "$results"
    mkdir -p "$results"
    echo "$jobs" >"$results/jobs"
    echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(revision), parts: ${parts[*]}, $rounds rounds, cores $cores" >"$results/meta"
    setup_peers
    wants build && run_builds
    if wants size || wants time || wants scale; then
        log "release build of the small programs"
        build_release
    fi
    wants size && run_sizes
    wants time && run_timings
    wants scale && run_scale
    wants check && run_checks
    sed -i "s/\$/, load at the end $(cut -d' ' -f1-3 /proc/loadavg)/" "$results/meta"
    report
}

main
