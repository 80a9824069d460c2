#!/bin/sh
# RUSTC_WRAPPER of floor.sh: runs the rustc of the crate named BENCH_CRATE under
# callgrind, its profile written to BENCH_CALLGRIND.
rustc="$1"
shift
case " $* " in
*" --crate-name $BENCH_CRATE "*) exec valgrind -q --tool=callgrind --callgrind-out-file="$BENCH_CALLGRIND" "$rustc" "$@" ;;
esac
exec "$rustc" "$@"
