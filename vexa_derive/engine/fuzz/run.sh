#!/usr/bin/env bash
# Builds the engine's libFuzzer target and runs it for DURATION seconds (default 60)
# from the tests' definitions, both as source text and as token buffers.
#   vexa_derive/engine/fuzz/run.sh [DURATION] [extra libFuzzer flags…]
# Needs clang with its fuzzer runtime, CMake, GoogleTest and python3; installs them
# with apt-get when missing. Findings (crash-*, timeout-*, leak-*) are written to
# build/fuzz/findings; the corpus grows in build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/../../.."

duration="${1:-60}"
shift || true

have_fuzzer() {
    command -v clang++ >/dev/null && command -v cmake >/dev/null && command -v python3 >/dev/null &&
        echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null
}
if ! have_fuzzer; then
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get update
    $sudo apt-get install -y clang libclang-rt-dev cmake python3 libgtest-dev ||
        $sudo apt-get install -y clang libclang-rt-14-dev cmake python3 libgtest-dev
fi

build=build/fuzz
cmake -S vexa_derive/engine -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_FUZZ=ON
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target engine_fuzz

seeds="$build/seeds"
corpus="$build/corpus"
findings="$build/findings"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
python3 vexa_derive/engine/fuzz/extract_seeds.py . "$seeds"
# Each source seed once, writing its token-buffer form beside it.
VEXA_FUZZ_EMIT_BUFFERS="$seeds" "$build/engine_fuzz" -runs=0 "$seeds" >/dev/null 2>&1 || true

"$build/engine_fuzz" "$corpus" "$seeds" \
    -max_total_time="$duration" -timeout=1 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@"
