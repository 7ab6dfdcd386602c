#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Fails when any test fails.
# Usage: scripts/test.sh [--quick]
#   --quick  the normal build and its tests only: no sanitizer build, no fuzzing
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
"") ;;
--quick) quick=true ;;
*)
    echo "usage: $0 [--quick]" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
$quick && exit 0

# Every test again, built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer into
# build-sanitize/: the first finding (an error, undefined behaviour or a leak) fails its test.
# Leaks inside the system's libraries are left out (tests/lsan.supp says which and why).
suppressions=$PWD/tests/lsan.supp
scripts/build.sh build-sanitize -DGRAFIKI_SANITIZE=ON
(cd build-sanitize &&
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    LSAN_OPTIONS=suppressions="$suppressions":print_suppressions=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$(nproc)")

# A minute of fuzzing the formula engine (scripts/fuzz.sh; build-fuzz/findings keeps a finding).
scripts/fuzz.sh 60
