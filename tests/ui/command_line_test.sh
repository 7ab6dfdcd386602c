#!/usr/bin/env bash
# Runs the real program's command line in a clean environment without any display, and checks
# the pictures it writes, what it prints and its exit status.
# Usage: command_line_test.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=1
}

# No DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM: the command line needs none.
run() {
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
        ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
        ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$program" "$@" \
        >"$work/out" 2>"$work/err"
    status=$?
}

# expect STATUS STDERR_TEXT ARGUMENT...: the exit status, and standard error exactly (empty: none).
expect() {
    local want_status=$1 want_err=$2
    shift 2
    run "$@"
    [ "$status" -eq "$want_status" ] || fail "grafiki $*: status $status, expected $want_status"
    [ "$(cat "$work/err")" = "$want_err" ] ||
        fail "grafiki $*: standard error is '$(cat "$work/err")', expected '$want_err'"
}

# Success in each format; the size of the PNG, the text of the PDF.
expect 0 "" --export "$work/a.png"
file -b "$work/a.png" | grep -q "PNG image data, 702 x 621," || fail "a.png is $(file -b "$work/a.png")"
expect 0 "" --export "$work/b.png" --size 300x200 --no-scale "x^2" "sin(x)" --color orange
file -b "$work/b.png" | grep -q "PNG image data, 300 x 200," || fail "b.png is $(file -b "$work/b.png")"
expect 0 "" --export="$work/c.pdf" --pi 4 --set k=2 --set l=0.5 "k*sin(x)" "l*x" --color '#008080'
[ "$(pdfinfo "$work/c.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "c.pdf is not one page"
text=$(pdftotext "$work/c.pdf" -)
for label in "f(x)=2*sin(x)" "f(x)=0.5*x" "2n" "-n"; do
    grep -qF -- "$label" <<<"$text" || fail "c.pdf lacks '$label': $text"
done
expect 0 "" --export "$work/d.SVG" -- "-x^2+1"
grep -qF ">f(x)=-x^2+1</text>" "$work/d.SVG" || fail "d.SVG lacks the label"

# A formula that does not parse, a redraw that ends at an error: the window's messages, status 1,
# and the picture as far as it was drawn.
expect 1 "grafiki: Грешка във формулата на Графика 1" --export "$work/e.png" "2x"
[ -s "$work/e.png" ] || fail "e.png was not written"
expect 1 "grafiki: Invalid floating point operation." --export "$work/f.svg" "1" "sqrt(-x)"
grep -q "f(x)=1" "$work/f.svg" || fail "f.svg lacks the curve drawn before the error"

# Bad options: the reason and where to look, status 1, nothing written.
hint="Вижте „grafiki --help“."
expect 1 "grafiki: непозната опция „--frob“
$hint" --export "$work/g.png" --frob
expect 1 "grafiki: опцията „--size“ иска стойност
$hint" --export "$work/g.png" --size
expect 1 "grafiki: размерът „0x10“ трябва да е ШИРИНАxВИСОЧИНА, от 1 до 8192 точки
$hint" --export "$work/g.png" --size 0x10
expect 1 "grafiki: --pi иска цифра от 1 до 9, а не „0“
$hint" --export "$work/g.png" --pi 0
expect 1 "grafiki: --set иска БУКВА=СТОЙНОСТ с буква k, l, m или n, а не „x=1“
$hint" --export "$work/g.png" --set x=1
expect 1 "grafiki: 'a' is not a valid floating point value." --export "$work/g.png" --set k=a
expect 1 "grafiki: непознат цвят „мораво“ (име като red или orange, или #ррззсс)
$hint" --export "$work/g.png" x --color мораво
expect 1 "grafiki: --color трябва да следва формулата, която оцветява
$hint" --export "$work/g.png" --color red x
expect 1 "grafiki: формулите са най-много четири
$hint" --export "$work/g.png" 1 2 3 4 5
expect 1 "grafiki: опцията „--no-scale“ не приема стойност
$hint" --export "$work/g.png" --no-scale=1
expect 1 "grafiki: липсва --export ФАЙЛ
$hint" --size 10x10
[ ! -e "$work/g.png" ] || fail "a bad option still wrote g.png"

# Files that can't be written.
expect 1 "grafiki: Картината не е записана в „$work/missing/h.png“: папката „$work/missing“ не съществува." \
    --export "$work/missing/h.png"
expect 1 "grafiki: Картината не е записана в „$work/h.gif“: името трябва да завършва на .png, .svg или .pdf." \
    --export "$work/h.gif"

# A lesson file draws as the same work given by options; options beside it override its own.
cat >"$work/урок.grafiki" <<'EOF'
{"format": "grafiki-lesson", "version": 1,
 "graphs": [{"formula": "k*x^2", "color": "#000000", "visible": true},
            {"formula": "x", "color": "#ff0000", "visible": true}],
 "parameters": {"k": {"value": "2"}}, "xLabels": "pi", "piDenominator": "3"}
EOF
expect 0 "" --export "$work/l1.png" "$work/урок.grafiki"
expect 0 "" --export "$work/l2.png" --pi 3 --set k=2 "k*x^2" "x"
cmp -s "$work/l1.png" "$work/l2.png" || fail "the lesson draws otherwise than its formulas"
expect 0 "" --export "$work/l3.png" --size 300x200 --no-scale --set k=3 "$work/урок.grafiki"
expect 0 "" --export "$work/l4.png" --size 300x200 --no-scale --pi 3 --set k=3 "k*x^2" "x"
cmp -s "$work/l3.png" "$work/l4.png" || fail "options beside a lesson do not override it"
echo '{"format": "grafiki-lesson", "version": 1, "view": {"zoom": 0}}' >"$work/лош.grafiki"
expect 1 "grafiki: Урокът „лош.grafiki“ е повреден: мащабът трябва да е положително число." \
    --export "$work/l5.png" "$work/лош.grafiki"
[ ! -e "$work/l5.png" ] || fail "a bad lesson still wrote l5.png"

# GNU's --help and --version.
expect 0 "" --help
head -1 "$work/out" | grep -q "^Употреба: grafiki" || fail "--help: $(head -1 "$work/out")"
grep -q -- "--export ФАЙЛ" "$work/out" || fail "--help does not describe --export"
expect 0 "" --version
head -1 "$work/out" | grep -qE "^grafiki \(Графиките на Тилмо\) [0-9]+\.[0-9]+\.[0-9]+$" ||
    fail "--version: $(head -1 "$work/out")"

exit $failures
