#!/usr/bin/env bash
# The real program on a small screen, under a private X server (Xvfb) with a window manager
# (openbox): where the laid-out window does not fit, its title bar still lies on the screen, and
# "Начертай" and "Помощ" can be reached, by scrolling the column of controls, clicked, and act.
# Usage: small_screen_test.sh PROGRAM SCREEN SCALE [SHOTS_DIR]
#   SCREEN is WIDTHxHEIGHT in device pixels, SCALE the QT_SCALE_FACTOR; SHOTS_DIR, when given,
#   keeps screenshots of the window as it opened and with the column scrolled to its end.
set -euo pipefail
program=$1 screen=$2 scale=$3 shots=${4:-}
title="Графиките на Тилмо"
work=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=1
}
mkdir -m 700 "$work/runtime"

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

run() {
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
        DISPLAY="$DISPLAY" "$@"
}
run openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    { cat "$work/openbox.log" >&2; echo "FAIL: openbox did not start" >&2; exit 1; }

# The sanitizers' settings pass through.
run QT_SCALE_FACTOR="$scale" ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    "$program" >"$work/out" 2>"$work/err" </dev/null &
pids+=($!)
window=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || true
[ -n "$window" ] || { cat "$work/err" >&2; echo "FAIL: the window did not appear" >&2; exit 1; }
# Device pixels of the client area, and the frame around it.
read_geometry() {
    xwininfo -id "$window" >"$work/geometry"
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' "$work/geometry")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' "$work/geometry")
    WIDTH=$(sed -n 's/^ *Width: *//p' "$work/geometry")
    HEIGHT=$(sed -n 's/^ *Height: *//p' "$work/geometry")
    frame_top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
}
screen_width=${screen%x*} screen_height=${screen#*x}
# The window manager frames the window as it maps it, and the window fits itself to the screen
# once more when it learns of the frame: wait for that (a loaded machine, or the sanitized build,
# is slow), then for the place to stay the same for a second.
for _ in $(seq 60); do
    read_geometry
    [ -n "$frame_top" ] && [ $((Y - frame_top)) -ge 0 ] && [ $((Y + HEIGHT)) -le "$screen_height" ] && break
    sleep 0.5
done
sleep 1
read_geometry
echo "client $WIDTH x $HEIGHT at $X, $Y; title bar $frame_top px; screen $screen at scale $scale"
[ $((Y - frame_top)) -ge 0 ] || fail "the title bar's top lies above the screen, at $((Y - frame_top))"
[ $((Y + HEIGHT)) -le "$screen_height" ] || fail "the window's bottom lies below the screen"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] || fail "the window reaches past the screen's side"

# A point of the client area in logical pixels, as device pixels on the screen.
at() { awk -v x="$1" -v y="$2" -v s="$scale" -v X="$X" -v Y="$Y" \
    'BEGIN { printf "%d %d", X + x * s, Y + y * s }'; }
click() {
    # shellcheck disable=SC2046 # two coordinates
    xdotool mousemove --sync $(at "$1" "$2") click 1
    sleep 0.5
}
plot_area() { # the plot area's right part, where the picture changes and no control is
    import -window root -crop "$((WIDTH / 2))x$HEIGHT+$((X + WIDTH / 2 - 20))+$Y" "$1"
}
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
visible_windows() { xdotool search --onlyvisible --name "^$title\$" | wc -l; }
shot opened

# "Стойности на пи по х" takes effect at the next redraw: "Начертай" then labels the x axis in π.
click 28 160
height=$(awk -v h="$HEIGHT" -v s="$scale" 'BEGIN { printf "%d", h / s }')
# The column is 600 logical pixels tall; clicks on its scroll bar's trough near the bottom (the
# bar stands right of the column, from 168) page it to its end.
if [ "$height" -lt 600 ]; then
    for _ in 1 2 3; do click 171 $((height - 30)); done
    offset=$((600 - height))
else
    offset=0
fi
shot scrolled
plot_area "$work/before.png"
click 77 $((536 + 12 - offset)) # Начертай
changed=0
for _ in $(seq 40); do # a loaded machine may take a while to show the new picture
    plot_area "$work/after.png"
    compare -metric AE "$work/before.png" "$work/after.png" /dev/null 2>"$work/changed" || true
    changed=$(cat "$work/changed")
    [ "$changed" = 0 ] || break
    sleep 0.25
done
[ "$changed" != 0 ] || fail "\"Начертай\" did not redraw the plot in π (nothing changed)"

[ "$(visible_windows)" -eq 1 ] || fail "another window is open before \"Помощ\""
click 77 $((568 + 12 - offset)) # Помощ
for _ in $(seq 200); do [ "$(visible_windows)" -ge 2 ] && break; sleep 0.1; done
[ "$(visible_windows)" -ge 2 ] || fail "\"Помощ\" showed no message"
shot help
xdotool key Return
exit $failures
