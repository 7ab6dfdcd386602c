#!/usr/bin/env bash
# The real program as a screen reader meets it: under a private X server (Xvfb) with a window
# manager (openbox), in a private D-Bus session with its own accessibility bus (at-spi2-core),
# read through AT-SPI by accessible_tree.py. The Bulgarian settings give the decimal comma.
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# Everything below runs in a D-Bus session of its own, which ends with the test.
if [ -z "${GRAFIKI_PRIVATE_SESSION:-}" ]; then
    exec env GRAFIKI_PRIVATE_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi
work=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
mkdir -m 700 "$work/runtime"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export HOME=$work XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The accessibility bus, and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done

# Qt turns its AT-SPI bridge on when a screen reader asks for it; here the test is the reader.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=bg_BG.UTF-8 LANG=bg_BG.UTF-8
timeout 240 /usr/bin/python3 "$here/accessible_tree.py" "$program"
