#!/bin/sh
# RUSTC_WRAPPER of run.sh's check rows: runs rustc, and for the crate named
# BENCH_CRATE writes "wall-seconds peak-KiB" of that rustc to BENCH_RECORD.
rustc="$1"
shift
case " $* " in
*" --crate-name $BENCH_CRATE "*) exec /usr/bin/time -f "%e %M" -o "$BENCH_RECORD" "$rustc" "$@" ;;
esac
exec "$rustc" "$@"
