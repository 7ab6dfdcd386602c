#!/usr/bin/env bash
# What scripts/start.sh chooses on a machine that lacks every package: it installs only the
# packages of "install-deps.sh --build" (none that only the tests need), every apt-get call waits
# for the package lock, it configures without tests and benchmarks, builds no test target, and
# starts the program it built with the arguments it was given.
# Runs start.sh in a copy of the source tree, with apt-get and dpkg-query replaced by stubs that
# log their calls, and cmake's build step by a dry run of ninja (the configure step is real).
# Usage: start_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=1
}

mkdir "$work/src" "$work/stubs"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -t "$work/src" 2>/dev/null) || true
[ -f "$work/src/scripts/start.sh" ] || { echo "FAIL: could not copy the source tree" >&2; exit 1; }

real_cmake=$(command -v cmake)
log=$work/calls.log
cat >"$work/stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/stubs/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >>"$log"
STUB
# The build step becomes a dry run whose edges are logged; the program it would have built is a
# script that logs its start.
cat >"$work/stubs/cmake" <<STUB
#!/bin/sh
if [ "\$1" = --build ]; then
    echo "cmake \$*" >>"$log"
    ninja -C "\$2" -n >"$work/edges.log" || exit 1
    mkdir -p "\$2/bin"
    printf '#!/bin/sh\necho "started \$0 \$*" >>"%s"\n' "$log" >"\$2/bin/grafiki"
    chmod +x "\$2/bin/grafiki"
    exit 0
fi
echo "cmake \$*" >>"$log"
exec "$real_cmake" "\$@"
STUB
chmod +x "$work/stubs/"*

# The packages install-deps.sh names for everything, to tell the test-only ones apart.
PATH="$work/stubs:$PATH" bash "$work/src/scripts/install-deps.sh" --all >/dev/null 2>&1
all=$(sed -n 's/^apt-get .* install .*--no-install-recommends //p' "$log" | tr ' ' '\n' | sort)
: >"$log"

if ! PATH="$work/stubs:$PATH" bash "$work/src/scripts/start.sh" --help-me >"$work/out" 2>&1; then
    cat "$work/out" >&2
    fail "start.sh failed"
fi
cat "$log"

# Packages: those for building and running, none that only the tests need.
installed=$(sed -n 's/^apt-get .* install .*--no-install-recommends //p' "$log" | tr ' ' '\n' | sort)
[ -n "$installed" ] || fail "start.sh installed nothing on a machine that lacks every package"
test_only=$(comm -23 <(echo "$all") <(echo "$installed"))
for package in libgtest-dev libbenchmark-dev clang xvfb lintian; do
    grep -Fxq "$package" <<<"$test_only" || fail "start.sh installs $package, which only the tests need"
done
for package in cmake ninja-build g++ qt6-base-dev; do
    grep -Fxq "$package" <<<"$installed" || fail "start.sh does not install $package"
done
if grep '^apt-get ' "$log" | grep -qv -- '-o DPkg::Lock::Timeout=[0-9]'; then
    fail "an apt-get call does not wait for the package lock"
fi

# Configured without tests and benchmarks, in a folder of its own.
grep -Eq '^cmake .*-DGRAFIKI_BUILD_TESTS=OFF' "$log" || fail "start.sh configures with the tests"
grep -Eq '^cmake .*-DGRAFIKI_BUILD_BENCH=OFF' "$log" || fail "start.sh configures with the benchmarks"
build=$(sed -n 's/^cmake --build \([^ ]*\).*/\1/p' "$log" | head -n 1)
[ -n "$build" ] || fail "start.sh builds nothing"

# Nothing of the tests or benchmarks among the build's edges; the program among them.
grep -q 'bin/grafiki$' "$work/edges.log" || fail "the build does not link the program"
if grep -Eq 'tests/|bench/|gtest|benchmark' "$work/edges.log"; then
    grep -E 'tests/|bench/|gtest|benchmark' "$work/edges.log" | head >&2 || true
    fail "the build of start.sh builds tests or benchmarks"
fi

# The program it built starts, with the arguments start.sh was given.
grep -Eq "^started (.*/)?$build/bin/grafiki --help-me\$" "$log" || fail "start.sh does not start $build/bin/grafiki"

# A second run configures nothing again and starts at once.
: >"$log"
PATH="$work/stubs:$PATH" bash "$work/src/scripts/start.sh" >/dev/null 2>&1 || fail "the second run failed"
! grep -q '^cmake -S' "$log" || fail "the second run configures again"
exit $failures
