#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")

# Every test again, built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer into
# build-sanitize/: the first finding (an error, undefined behaviour or a leak) fails its test.
scripts/build.sh build-sanitize -DGRAFIKI_SANITIZE=ON
(cd build-sanitize &&
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$(nproc)")

# A minute of fuzzing the formula engine (scripts/fuzz.sh; build-fuzz/findings keeps a finding).
scripts/fuzz.sh 60
