#!/usr/bin/env bash
# Peak memory of the program after start-up against that of an empty Qt Widgets window of the same
# size: each is started under the same display, left running for a few seconds and ended, and GNU
# time reports its maximum resident set. Usage: bench/measure_memory.sh [build directory] [seconds]
# Without a display it runs itself again under Xvfb.
set -euo pipefail

build=$(realpath "${1:-build}")
seconds=${2:-4}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$seconds"
fi

# The maximum resident set of a program in kilobytes. time waits for timeout, which waits for
# the program: the figure is the program's, as timeout itself is far smaller.
peak() {
    local report
    report=$(mktemp)
    /usr/bin/time -f %M -o "$report" timeout "$seconds" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$report"
    rm -f "$report"
}

program=$(peak "$build/bin/grafiki")
empty=$(peak "$build/bin/grafiki_empty_window")
difference=$((program - empty))
echo "grafiki:            $program KB"
echo "empty Qt window:    $empty KB"
echo "difference:         $difference KB (target: at most 10240 KB)"
[ "$difference" -le 10240 ]
