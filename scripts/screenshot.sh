#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window, started under a private X server (Xvfb), after a few
# clicks that show what the program does: the π scale on the x axis and the coordinate readout.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default build/; the program is built there first)
# Needs: xvfb, xdotool, imagemagick (scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
out=docs/screenshot.png
title="Графиките на Тилмо"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -f "$build_dir/build.ninja" ] || cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target grafiki >/dev/null

display=
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
export DISPLAY=$display

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=
stop() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The C locale's point as decimal separator, whatever this machine is set to, so that the picture
# only changes when the program does.
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$build_dir/bin/grafiki" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
    { echo "the window did not appear within 10 s" >&2; exit 1; }
sleep 1

# Positions within the window, as the controls are laid out.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}
click 20 160  # "Стойности на пи по х"
click 77 548  # "Начертай"
# The pointer over the crest of the sine (x = π/2, y = 1), so that the readout shows its
# coordinates; the origin lies at (235, 315) in the plot area, 1410/21 pixels per unit.
xdotool mousemove --window "$window" $((168 + 235 + 105)) $((315 - 67))
sleep 0.5

mkdir -p "$(dirname "$out")"
import -window "$window" -strip "$out"
echo "$out"
