#!/usr/bin/env bash
# Installs what building and running the program needs, builds the program alone and starts it.
# The tests and benchmarks are left out (scripts/test.sh builds them, into build/), so a first
# start on a fresh machine installs and compiles far less; ninja shows how far the build has got.
# Once built, the program starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-start
scripts/install-deps.sh --build
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DGRAFIKI_BUILD_TESTS=OFF -DGRAFIKI_BUILD_BENCH=OFF
fi
cmake --build "$build"
exec "$build/bin/grafiki" "$@"
