#!/usr/bin/env bash
# Starts the real program as a child process, in a clean environment with only the variables that
# choose the display, and checks how it starts and ends.
# Usage: start_test.sh unusable-display PROGRAM
#            every display that is missing or can't be used: one line on standard error, status 1
#        start_test.sh under-x PROGRAM CLOSE_WINDOW [WAYLAND_DISPLAY]
#            under a private X server (Xvfb) the window opens, and closing it ends the program
#            with status 0; with a WAYLAND_DISPLAY that does not answer, the program falls back
#            to X11
#        start_test.sh lesson PROGRAM CLOSE_WINDOW
#            `grafiki LESSON` under Xvfb: the window opens titled with the lesson's name, its plot
#            area shows the lesson's picture pixel for pixel, and closing it ends the program
#        start_test.sh refused PROGRAM
#            under Xvfb, arguments the window can't take (an unknown option, a formula) end the
#            program with status 2 and the reason before any window opens; a lesson file that is
#            missing is said so in a box over the start-up window
set -euo pipefail
mode=$1 program=$2
title="Графиките на Тилмо"
work=$(mktemp -d)
xvfb_pid= app_pid=
stop() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
mkdir -m 700 "$work/runtime"

# The program's environment: the given variables and nothing else of ours (the tests' own
# QT_QPA_PLATFORM=offscreen least of all); the sanitizers' settings pass through.
run() {
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
        ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
        ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=1
}

case $mode in
unusable-display)
    # A display number that no server listens on.
    free=189
    while [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
    cases=(
        ""
        "DISPLAY=:$free"
        "DISPLAY=garbage"
        "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=grafiki-no-such-compositor"
        "QT_QPA_PLATFORM=wayland"
        "QT_QPA_PLATFORM=no-such-platform"
        "WAYLAND_DISPLAY=grafiki-no-such-compositor DISPLAY=garbage"
    )
    for settings in "${cases[@]}"; do
        status=0
        # shellcheck disable=SC2086 # each word of the case is one variable
        run $settings timeout 60 "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
        what="with '${settings:-nothing set}'"
        [ "$status" -eq 1 ] || fail "$what the exit status is $status, not 1: $(cat "$work/err")"
        [ "$(wc -l <"$work/err")" -eq 1 ] ||
            fail "$what standard error holds $(wc -l <"$work/err") lines, not one:"$'\n'"$(cat "$work/err")"
        grep -Eq "^grafiki: .*xvfb-run -a $program\$" "$work/err" ||
            fail "$what the message is: $(cat "$work/err")"
        [ ! -s "$work/out" ] || fail "$what standard output holds: $(cat "$work/out")"
        echo "$what: $(cat "$work/err")"
    done
    ;;
under-x | lesson)
    close_window=$3 wayland=${4:-}
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; exit 1; }
    display=:$(cat "$work/display")
    settings=(DISPLAY="$display")
    [ -z "$wayland" ] || settings+=(WAYLAND_DISPLAY="$wayland")
    lesson=() name="^$title\$"
    if [ "$mode" = lesson ]; then
        # A lesson away from the start-up work, its numbers written with the point.
        cat >"$work/урок.grafiki" <<'EOF'
{"format": "grafiki-lesson", "version": 1, "numberSeparator": ".",
 "graphs": [{"formula": "k*x^2+0.5", "color": "#ff0000", "visible": true},
            {"formula": "sin(x)", "color": "#0000ff", "visible": true}],
 "parameters": {"k": {"value": "2", "min": "1.5", "step": "0.5", "count": 8,
                      "boxes": {"min": "1.50", "step": "0.5", "count": "08"}}},
 "view": {"originX": 300, "originY": 250, "zoom": "40"}}
EOF
        lesson=("$work/урок.grafiki") name="^урок\.grafiki"
    fi
    run "${settings[@]}" "$program" "${lesson[@]}" >"$work/out" 2>"$work/err" </dev/null &
    app_pid=$!
    # The sanitizer build starts slowly.
    window=$(DISPLAY=$display timeout 120 xdotool search --sync --onlyvisible --name "$name" |
        head -n 1) || true
    if [ -z "$window" ]; then
        fail "the window did not appear: $(cat "$work/err")"
        exit 1
    fi
    if [ "$mode" = lesson ]; then
        shown=$(DISPLAY=$display xdotool getwindowname "$window")
        [ "$shown" = "урок.grafiki — $title" ] || fail "the window's title is '$shown'"
        # The plot area (at 168, 0, as laid out) against the same lesson drawn by the command
        # line at the plot area's start-up size; the first paint may still be on its way.
        run "$program" --export "$work/lesson.png" "$work/урок.grafiki" ||
            fail "--export of the lesson failed"
        same=no
        for _ in $(seq 50); do
            DISPLAY=$display import -window "$window" "$work/window.png"
            convert "$work/window.png" -crop 702x621+168+0 +repage "$work/plot.png"
            if [ "$(compare -metric AE "$work/plot.png" "$work/lesson.png" null: 2>&1)" = 0 ]; then
                same=yes
                break
            fi
            sleep 0.2
        done
        [ "$same" = yes ] || fail "the window does not show the lesson's picture"
    fi
    DISPLAY=$display "$close_window" "$window"
    for _ in $(seq 600); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "closed, the program still runs after 60 s"
        exit 1
    fi
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    cat "$work/err" >&2
    [ "$status" -eq 0 ] || fail "closed, the program ended with status $status"
    ;;
refused)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; exit 1; }
    display=:$(cat "$work/display")
    hint="Вижте „grafiki --help“."
    while IFS='|' read -r message arguments; do
        status=0
        # shellcheck disable=SC2086 # the arguments are words without spaces
        run DISPLAY="$display" timeout 60 "$program" $arguments >"$work/out" 2>"$work/err" \
            </dev/null || status=$?
        [ "$status" -eq 2 ] || fail "grafiki $arguments: status $status, not 2"
        [ "$(cat "$work/err")" = "grafiki: $message"$'\n'"$hint" ] ||
            fail "grafiki $arguments: standard error is '$(cat "$work/err")'"
    done <<'EOF'
непозната опция „--bogus“|--bogus
непозната опция „--pionts“|--pionts x
непозната опция „--exprot=a.png“|--grid --exprot=a.png x^2
формулата „x^2“ се чертае само с --export, --table, --points или --sound; урокът е файл .grafiki|x^2
урокът е само един|a.grafiki b.grafiki
EOF
    run DISPLAY="$display" "$program" "$work/няма.grafiki" >"$work/out" 2>"$work/err" </dev/null &
    app_pid=$!
    # The start-up window, then the box over it: two windows of the program's title.
    shown=0
    for _ in $(seq 300); do
        shown=$(DISPLAY=$display xdotool search --onlyvisible --name "^$title\$" 2>/dev/null |
            wc -l) || true
        [ "$shown" -ge 2 ] && break
        sleep 0.2
    done
    [ "$shown" -ge 2 ] || fail "a missing lesson shows $shown windows, not the window and a box"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
exit $failures
