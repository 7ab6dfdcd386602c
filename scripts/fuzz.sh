#!/usr/bin/env bash
# Builds the formula engine's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs it for the given number of seconds
# (default 60), starting from the seed corpus in fuzz/corpus. New inputs the run finds go to
# build-fuzz/corpus, a finding to build-fuzz/findings; the script fails when there is one.
# Usage: scripts/fuzz.sh [SECONDS] [further libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DGRAFIKI_BUILD_FUZZ=ON \
        -DGRAFIKI_BUILD_TESTS=OFF -DGRAFIKI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --target formula_fuzzer
mkdir -p "$dir/corpus" "$dir/findings"
"$dir/bin/formula_fuzzer" "$dir/corpus" fuzz/corpus -max_total_time="$seconds" -max_len=256 \
    -timeout=10 -dict=fuzz/formula.dict -artifact_prefix="$dir/findings/" -print_final_stats=1 "$@"
