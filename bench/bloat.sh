#!/usr/bin/env bash
# Where a binary's code goes: the symbols of BINARY that BASELINE lacks (by name), their
# sizes summed by kind and by vexa_core module, largest first; `--top N` lists the N
# largest symbols as well.
#
#   bench/bloat.sh BINARY BASELINE [--top N]
#
# Needs nm (binutils). Both binaries unstripped (a release build keeps its symbol table).
set -euo pipefail
bin="$1" base="$2" top="${4:-0}"
[ "${3:-}" = --top ] || top=0

symbols() { nm --size-sort --print-size -t d -C "$1" | awk '$3 ~ /^[tTwW]$/ { size = $2 + 0; $1 = $2 = $3 = ""; sub(/^ +/, ""); print size "\t" $0 }'; }

symbols "$base" | cut -f2 | sort -u >"${TMPDIR:-/tmp}/bloat.base.$$"
symbols "$bin" | awk -F'\t' -v basefile="${TMPDIR:-/tmp}/bloat.base.$$" '
    BEGIN { while ((getline line < basefile) > 0) seen[line] = 1 }
    !($2 in seen) { print }' >"${TMPDIR:-/tmp}/bloat.own.$$"
rm -f "${TMPDIR:-/tmp}/bloat.base.$$"

awk -F'\t' '
    function kind(name,   m) {
        if (name ~ /^core::ptr::drop_in_place/) return "drop glue"
        if (name ~ /as core::clone::Clone>::clone$/) return "clone"
        if (name ~ /^<?vexa_core::/ || name ~ /^<vexa_core::/) {
            m = name; sub(/^<+/, "", m); sub(/^vexa_core::/, "", m); sub(/::.*/, "", m); sub(/ .*/, "", m)
            return "vexa_core::" m
        }
        if (name ~ /vexa_core::/) return "generic code over vexa types"
        if (name ~ /^<?small_vexa::/ || name ~ /^<?small/) return "the program"
        return "other"
    }
    { total += $1; by[kind($2)] += $1 }
    END {
        for (k in by) printf "%8.1f KiB  %s\n", by[k] / 1024, k | "sort -rn"
        close("sort -rn")
        printf "%8.1f KiB  total (symbols not in the baseline)\n", total / 1024
    }' "${TMPDIR:-/tmp}/bloat.own.$$"

if [ "$top" -gt 0 ]; then
    echo
    sort -rn "${TMPDIR:-/tmp}/bloat.own.$$" | head -n "$top" | awk -F'\t' '{ printf "%7d  %s\n", $1, substr($2, 1, 160) }'
fi
rm -f "${TMPDIR:-/tmp}/bloat.own.$$"
