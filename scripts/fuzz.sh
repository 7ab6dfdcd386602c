#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs them for the given number of seconds in all (default 60): two thirds for the
# formula engine, starting from fuzz/corpus, the rest for the lesson file's reader, starting from
# fuzz/lesson_corpus. New inputs a run finds go to build-fuzz/corpus (build-fuzz/lesson_corpus), a
# finding to build-fuzz/findings; the script fails when there is one.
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
cmake --build "$dir" --target formula_fuzzer lesson_fuzzer
mkdir -p "$dir/corpus" "$dir/lesson_corpus" "$dir/findings"
formula_seconds=$((seconds * 2 / 3))
"$dir/bin/formula_fuzzer" "$dir/corpus" fuzz/corpus -max_total_time="$formula_seconds" \
    -max_len=256 -timeout=10 -dict=fuzz/formula.dict -artifact_prefix="$dir/findings/" \
    -print_final_stats=1 "$@"
"$dir/bin/lesson_fuzzer" "$dir/lesson_corpus" fuzz/lesson_corpus \
    -max_total_time="$((seconds - formula_seconds))" -max_len=4096 -timeout=10 \
    -artifact_prefix="$dir/findings/lesson-" -print_final_stats=1 "$@"
