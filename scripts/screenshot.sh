#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window, started under a private X server (Xvfb) in a
# Bulgarian locale, after the steps of the guide's first lesson: the parabola with its parameters
# on the slider, and the coordinate readout.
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

# A Bulgarian locale, as the guide's readers have it: the decimal comma in the readout and the
# boxes. Qt takes the locale's name from the environment, so no compiled locale is needed.
LC_ALL=bg_BG.UTF-8 LANG=bg_BG.UTF-8 QT_QPA_PLATFORM=xcb "$build_dir/bin/grafiki" &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -n 1) ||
    { echo "the window did not appear within 30 s" >&2; exit 1; }
sleep 1

# The guide's first lesson, typed as it says, at the controls' places within the window.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}
retype() {
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 50 -- "$3"
    sleep 0.2
}
retype 70 280 'k*x^2+l*x+m' # "Израз:", stored with Enter
xdotool key Return
retype 112 368 '-2' # "е минимум"
retype 112 392 '5'  # "със стъпка": 0,5 typed back to front
xdotool key Home
xdotool type --delay 50 '0,'
retype 112 416 '8' # "брой стъпки:"
click 84 448       # "Съхрани променливата"
# The slider to k = 1, position 6.
click 20 480
xdotool key Home Right Right Right Right Right Right
sleep 0.3
# m from -3 by 1 in 6 steps, chosen in the list and stored; the slider to m = -1.
click 120 344
xdotool key Down Down Return
retype 112 368 '-3'
retype 112 416 '6'
click 84 448
click 20 480
xdotool key Home Right Right
# The pointer on the curve near x = 1,5, so that the readout shows its coordinates; the origin lies
# at (235, 315) in the plot area, 1410/21 pixels per unit.
xdotool mousemove --window "$window" $((168 + 235 + 100)) $((315 - 84))
sleep 0.5

mkdir -p "$(dirname "$out")"
import -window "$window" -strip "$out"
echo "$out"
