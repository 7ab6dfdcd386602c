#!/usr/bin/env bash
# Runs the real program's command line in a clean environment without any display, and checks
# the pictures it writes, what it prints and its exit status.
# Usage: command_line_test.sh PROGRAM PAUSE_LIBRARY (see pause_in_write.cpp)
set -uo pipefail
program=$1
pause_library=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=1
}

# No DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM: the command line needs none. Variables in the
# array extra are added to the clean environment, and the command in the array as runs it.
extra=()
as=()
sanitized=false
case "$(ldd "$program")" in *libasan*) sanitized=true ;; esac
clean_env() {
    "${as[@]}" env -i --default-signal PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
        LC_ALL=C.UTF-8 ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} \
        ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        "${extra[@]}" "$program" "$@"
}
run() {
    clean_env "$@" >"$work/out" 2>"$work/err"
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
expect 2 "grafiki: непозната опция „--frob“
$hint" --export "$work/g.png" --frob
expect 2 "grafiki: опцията „--size“ иска стойност
$hint" --export "$work/g.png" --size
expect 2 "grafiki: размерът „0x10“ трябва да е ШИРИНАxВИСОЧИНА, от 1 до 8192 точки
$hint" --export "$work/g.png" --size 0x10
expect 2 "grafiki: --pi иска цифра от 1 до 9, а не „0“
$hint" --export "$work/g.png" --pi 0
expect 2 "grafiki: --set иска БУКВА=СТОЙНОСТ с буква k, l, m или n, а не „x=1“
$hint" --export "$work/g.png" --set x=1
expect 1 "grafiki: 'a' is not a valid floating point value." --export "$work/g.png" --set k=a
expect 2 "grafiki: непознат цвят „мораво“ (име като red или orange, или #ррззсс)
$hint" --export "$work/g.png" x --color мораво
expect 2 "grafiki: --color трябва да следва формулата, която оцветява
$hint" --export "$work/g.png" --color red x
expect 2 "grafiki: формулите са най-много четири
$hint" --export "$work/g.png" 1 2 3 4 5
expect 2 "grafiki: опцията „--no-scale“ не приема стойност
$hint" --export "$work/g.png" --no-scale=1
expect 2 "grafiki: липсва --export ФАЙЛ
$hint" --size 10x10
[ ! -e "$work/g.png" ] || fail "a bad option still wrote g.png"

# Files that can't be written.
expect 1 "grafiki: Картината не е записана в „$work/missing/h.png“: папката „$work/missing“ не съществува." \
    --export "$work/missing/h.png"
expect 1 "grafiki: Картината не е записана в „$work/h.gif“: името трябва да завършва на .png, .svg или .pdf." \
    --export "$work/h.gif"

# The picture has the pixels asked for, whatever scale factor the environment sets for screens.
for factor in 2 1.5; do
    extra=(QT_SCALE_FACTOR=$factor QT_SCREEN_SCALE_FACTORS=$factor)
    expect 0 "" --export "$work/scaled.png" --size 100x100
    file -b "$work/scaled.png" | grep -q "PNG image data, 100 x 100," ||
        fail "at scale factor $factor scaled.png is $(file -b "$work/scaled.png")"
    expect 2 "grafiki: размерът „8193x1“ трябва да е ШИРИНАxВИСОЧИНА, от 1 до 8192 точки
$hint" --export "$work/scaled.png" --size 8193x1
done
extra=()

# No memory for the picture's pixels: the message, status 1 and no file. SVG and PDF need no raster
# of the picture's size and are written all the same. The limit refuses any block of 160 MB; an
# 8192 x 8192 PNG needs one of 256 MB. Under AddressSanitizer the sanitizer's allocator sets it
# (a limit of address space would leave it none); otherwise the limit of address space is what
# the program needs for a 1 x 1 picture and 160 MB more.
limited() {
    if $sanitized; then
        extra=(ASAN_OPTIONS="${ASAN_OPTIONS:-}:allocator_may_return_null=1:max_allocation_size_mb=160")
        run "$@"
        extra=()
    else
        (ulimit -v "$limit" && run "$@"; exit $status)
        status=$?
    fi
}
if ! $sanitized; then
    low=65536 high=8388608 # KB
    while [ $((high - low)) -gt 16384 ]; do
        limit=$(((low + high) / 2))
        if (ulimit -v "$limit" && clean_env --export "$work/tiny.png" --size 1x1 >/dev/null 2>&1); then
            high=$limit
        else
            low=$limit
        fi
    done
    limit=$((high + 160 * 1024))
fi
limited --export "$work/huge.png" --size 8192x8192
[ "$status" -eq 1 ] || fail "huge.png without memory: status $status"
# (AddressSanitizer notes the allocation it refused.)
[ "$(grep -v "AddressSanitizer failed to allocate" "$work/err")" = "grafiki: Картината не е записана в „$work/huge.png“: няма памет за картина от 8192×8192 точки." ] ||
    fail "huge.png without memory: '$(cat "$work/err")'"
[ ! -e "$work/huge.png" ] || fail "huge.png was left behind"
for name in huge.svg huge.pdf; do
    limited --export "$work/$name" --size 8192x8192 "sin(x)"
    [ "$status" -eq 0 ] || fail "$name within the limit: status $status, $(cat "$work/err")"
done
grep -q 'viewBox="0 0 8192 8192"' "$work/huge.svg" || fail "huge.svg has not the picture's size"
[ "$(pdfinfo "$work/huge.pdf" | sed -n 's/^Page size: *//p')" = "6144 x 6144 pts" ] ||
    fail "huge.pdf: $(pdfinfo "$work/huge.pdf" | grep 'Page size')"

# A file that may not be written is not replaced, though its folder may be written. Its owner's
# permission is what counts for an ordinary user; root, who may write any file, runs as nobody.
shared="$work/shared"
mkdir -m 777 "$shared"
chmod o+x "$work"
printf old >"$shared/ro.png"
chmod 444 "$shared/ro.png"
if [ "$(id -u)" -ne 0 ]; then
    as=()
elif setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as=(skip)
    echo "SKIP: a read-only file: running as root, and setpriv can't run as nobody here" >&2
fi
if [ "${as[0]:-}" != skip ]; then
    expect 1 "grafiki: Картината не е записана в „$shared/ro.png“: няма право за писане в този файл." \
        --export "$shared/ro.png"
    [ "$(cat "$shared/ro.png")" = old ] || fail "ro.png was replaced"
fi
as=()

# Through a symbolic link to a file that does not exist yet the file is made where it leads, and
# the link stays; a link into a missing folder is refused with that folder's name.
ln -s new.png "$work/link.png"
expect 0 "" --export "$work/link.png" --size 10x10
[ -L "$work/link.png" ] || fail "link.png is no longer a link"
file -b "$work/new.png" | grep -q "PNG image data, 10 x 10," || fail "new.png: $(file -b "$work/new.png" 2>&1)"
ln -s "$work/nowhere/x.pdf" "$work/lost.pdf"
expect 1 "grafiki: Картината не е записана в „$work/lost.pdf“: папката „$work/nowhere“ не съществува." \
    --export "$work/lost.pdf"
[ -L "$work/lost.pdf" ] || fail "lost.pdf is no longer a link"

# A signal that ends the program while the picture is being written leaves no file behind: not
# while the bytes go to the disk, nor as the old file is about to be replaced. The old file stays.
signals=$work/signals
mkdir "$signals"
for run_case in "fsync TERM new" "fsync HUP old" "rename INT old" "rename TERM old" "rename HUP old"; do
    read -r step signal file <<<"$run_case"
    rm -rf "${signals:?}"/* "$signals"/.grafiki-* "$work/paused"
    [ "$file" = old ] && printf old >"$signals/a.png"
    extra=(LD_PRELOAD="$pause_library" GRAFIKI_TEST_FOLDER="$signals" GRAFIKI_TEST_PAUSE="$step"
        GRAFIKI_TEST_PAUSED="$work/paused" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0")
    # exec: the background job is the program itself, which the signal is sent to.
    as=(exec)
    (clean_env --export "$signals/a.png" >/dev/null 2>&1) &
    pid=$!
    extra=() as=()
    for _ in $(seq 300); do
        [ -e "$work/paused" ] && break
        sleep 0.1
    done
    [ -e "$work/paused" ] || fail "$run_case: the writing never reached $step"
    kill -s "$signal" "$pid"
    { wait "$pid"; } 2>/dev/null
    left=$(cd "$signals" && ls -A | tr '\n' ' ')
    if [ "$file" = old ]; then
        [ "$left" = "a.png " ] || fail "$run_case: the folder holds '$left'"
        [ "$(cat "$signals/a.png")" = old ] || fail "$run_case: a.png was changed"
    else
        [ -z "$left" ] || fail "$run_case: the folder holds '$left'"
    fi
done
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

# The display options: each reaches the picture, a lesson keeps them, and a bad one is refused with
# its reason, also where it would start the window (before any display is looked for).
expect 1 "grafiki: Invalid floating point operation." --export "$work/d1.png" "sqrt(x)" "x"
expect 0 "" --export "$work/d2.png" --where-defined "sqrt(x)" "x"
expect 0 "" --export "$work/d3.png" --grid --where-defined "sqrt(x)" "x"
cmp -s "$work/d2.png" "$work/d3.png" && fail "--grid changes nothing"
expect 0 "" --export "$work/d4.png" --line-width medium --dashes --grid --where-defined "sqrt(x)" "x"
expect 0 "" --export "$work/d5.png" --line-width=2 --dashes --grid --where-defined "sqrt(x)" "x"
cmp -s "$work/d4.png" "$work/d5.png" || fail "--line-width 2 draws otherwise than medium"
cat >"$work/лист.grafiki" <<'EOF'
{"format": "grafiki-lesson", "version": 1,
 "graphs": [{"formula": "sqrt(x)", "color": "#000000", "visible": true},
            {"formula": "x", "color": "#ff0000", "visible": true}],
 "options": {"lineWidth": "medium", "dashes": true, "grid": true, "whereDefined": true}}
EOF
expect 0 "" --export "$work/d6.png" "$work/лист.grafiki"
cmp -s "$work/d4.png" "$work/d6.png" || fail "the lesson's display options are not drawn"
expect 0 "" --export "$work/d7.svg" --grid --where-defined "sqrt(x)" "x"
grep -qi 'stroke="#dcdcdc"' "$work/d7.svg" || fail "d7.svg has no grid"
expect 2 "grafiki: --line-width иска thin, medium или thick (или 1, 2, 3), а не „4“
$hint" --export "$work/g.png" --line-width 4
expect 2 "grafiki: опцията „--grid“ не приема стойност
$hint" --export "$work/g.png" --grid=yes
expect 2 "grafiki: --line-width иска thin, medium или thick (или 1, 2, 3), а не „дебели“
$hint" --line-width дебели
expect 2 "grafiki: опцията „--line-width“ иска стойност
$hint" --grid --line-width
[ ! -e "$work/g.png" ] || fail "a bad display option still wrote g.png"
# A size on paper: the PNG is the plot area of the paper's size in screen pixels (8 cm at 96 to
# the inch is 302) drawn at 300/96 device pixels per pixel on the paper's size at 300 dpi,
# 945 x 709. Where both have pixels it is the same picture as 302x227 drawn at that ratio (944 x
# 710, rounded outwards as on a screen); its last column holds at most the curve's edge. 300 dpi is the default and is
# stated in the file; SVG and PDF are the paper's size.
expect 0 "" --export "$work/paper.png" --size 8cmx6cm --dpi 300 "x^2/2+1.5"
file -b "$work/paper.png" | grep -q "PNG image data, 945 x 709," || fail "paper.png is $(file -b "$work/paper.png")"
expect 0 "" --export "$work/pixels.png" --size 302x227 --dpi 300 "x^2/2+1.5"
file -b "$work/pixels.png" | grep -q "PNG image data, 944 x 710," || fail "pixels.png is $(file -b "$work/pixels.png")"
convert "$work/paper.png" -crop 944x709+0+0 +repage "$work/paper-part.png"
convert "$work/pixels.png" -crop 944x709+0+0 +repage "$work/pixels-part.png"
differ=$(compare -metric AE "$work/paper-part.png" "$work/pixels-part.png" /dev/null 2>&1)
[ "$differ" = 0 ] || fail "paper.png differs from pixels.png in $differ pixels"
last=$(convert "$work/paper.png" -crop 1x709+944+0 +repage -format '%c' histogram:info: |
    grep -v -e '#FFFFFF white' -e '#000000 black')
[ -z "$last" ] || fail "the last column of paper.png holds more than the background and the curve's edge: $last"
[ "$(identify -units PixelsPerInch -format '%x' "$work/paper.png")" = 300 ] ||
    fail "paper.png states $(identify -units PixelsPerInch -format '%x' "$work/paper.png") dpi"
expect 0 "" --export "$work/paper-mm.png" --size 80mmx60mm "x^2/2+1.5"
cmp -s "$work/paper.png" "$work/paper-mm.png" || fail "80mmx60mm without --dpi is not 8cmx6cm at 300 dpi"
expect 0 "" --export "$work/paper600.png" --size 8,5cmx6cm --dpi 600
file -b "$work/paper600.png" | grep -q "PNG image data, 2008 x 1417," || fail "paper600.png is $(file -b "$work/paper600.png")"
expect 0 "" --export "$work/paper.svg" --size 8cmx6cm
grep -q '<svg width="80mm" height="60mm"' "$work/paper.svg" || fail "paper.svg: $(grep -m1 '<svg' "$work/paper.svg")"
grep -q 'viewBox="0 0 302.362 226.772"' "$work/paper.svg" || fail "paper.svg: $(grep -m1 viewBox "$work/paper.svg")"
# PDF pages are whole points: 80 x 60 mm is 226.8 x 170.1.
expect 0 "" --export "$work/paper.pdf" --size 80mmx60mm
[ "$(pdfinfo "$work/paper.pdf" | sed -n 's/^Page size: *//p')" = "227 x 170 pts" ] ||
    fail "paper.pdf: $(pdfinfo "$work/paper.pdf" | grep 'Page size')"
expect 2 "grafiki: размерът „8cmx6“ трябва да е ШИРИНАxВИСОЧИНА в cm или mm, например 8cmx6cm или 80mmx60mm
$hint" --export "$work/g.png" --size 8cmx6
expect 2 "grafiki: размерът „8.cmx6cm“ трябва да е ШИРИНАxВИСОЧИНА в cm или mm, например 8cmx6cm или 80mmx60mm
$hint" --export "$work/g.png" --size 8.cmx6cm
expect 2 "grafiki: размерът „-8cmx6cm“ трябва да е ШИРИНАxВИСОЧИНА в cm или mm, например 8cmx6cm или 80mmx60mm
$hint" --export "$work/g.png" --size=-8cmx6cm
expect 2 "grafiki: размерът „0.5mmx6cm“ трябва да е поне 1 mm на страна
$hint" --export "$work/g.png" --size 0.5mmx6cm
expect 2 "grafiki: размерът „70cmx6cm“ при 300 dpi дава 8268×709 точки, а страната е най-много 8192
$hint" --export "$work/g.png" --size 70cmx6cm
expect 2 "grafiki: размерът „702x621“ при 1200 dpi дава 8775×7763 точки, а страната е най-много 8192
$hint" --export "$work/g.png" --dpi 1200
for dpi in 95 2401 300dpi ""; do
    expect 2 "grafiki: --dpi иска цяло число от 96 до 2400, а не „$dpi“
$hint" --export "$work/g.png" --size 8cmx6cm --dpi="$dpi"
done
[ ! -e "$work/g.png" ] || fail "a bad size still wrote g.png"

# A table of values: a heading, then x and each formula's value in the program's number form, a
# failing value's message in its cell, ";" between the fields and the regional decimal separator;
# the parameters as set, or as a lesson has them.
expect 0 "" --table -1 1 0.5 --set k=2 "k*x" "sqrt(x)" "1/x"
[ "$(cat "$work/out")" = "x;k*x;sqrt(x);1/x
-1;-2;Invalid floating point operation;-1
-0.5;-1;Invalid floating point operation;-2
0;0;0;0
0.5;1;0.707106781186548;2
1;2;1;1" ] || fail "the table is: $(cat "$work/out")"
extra=(LC_ALL=bg_BG.UTF-8)
expect 0 "" --table -0.2 0.2 0,1 "x/3"
[ "$(cat "$work/out")" = "x;x/3
-0,2;-0,0666666666666667
-0,1;-0,0333333333333333
0;0
0,1;0,0333333333333333
0,2;0,0666666666666667" ] || fail "the table in a comma locale is: $(cat "$work/out")"
extra=()
expect 0 "" --table 0 1 1 "$work/урок.grafiki"
[ "$(cat "$work/out")" = "x;k*x^2;x
0;0;0
1;2;1" ] || fail "the lesson's table is: $(cat "$work/out")"
expect 1 "grafiki: Грешка във формулата на Графика 2" --table 0 1 1 "x" "2x"
[ "$(cat "$work/out")" = "x;x;2x
0;0;Грешка във формулата на Графика 2
1;1;Грешка във формулата на Графика 2" ] || fail "the table with a bad formula is: $(cat "$work/out")"
expect 2 "grafiki: стъпката на таблицата трябва да е положителна
$hint" --table 0 1 0
expect 2 "grafiki: стъпката на таблицата трябва да е положителна
$hint" --table 0 1 -1
expect 2 "grafiki: началото на таблицата е след края ѝ
$hint" --table 1 0 1
expect 2 "grafiki: таблицата би имала повече от 1000000 реда: изберете по-голяма стъпка или по-малък обхват
$hint" --table 0 1e9 0.001
expect 1 "grafiki: 'nan' is not a valid floating point value." --table 0 nan 1
expect 2 "grafiki: опцията „--table“ иска три стойности: ОТ ДО СТЪПКА
$hint" --table 0 1
expect 2 "grafiki: опцията „--table“ иска три стойности: ОТ ДО СТЪПКА
$hint" --table=0 1 1
expect 2 "grafiki: --table и --export не вървят заедно: таблицата се извежда в стандартния изход
$hint" --table 0 1 1 --export "$work/g.png"
[ ! -s "$work/out" ] || fail "a bad table still printed: $(cat "$work/out")"
clean_env --table 0 1 0.001 x >/dev/full 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "grafiki: таблицата не е изведена докрай: на диска няма място" ] ||
    fail "a table to a full disk: status $status, '$(cat "$work/err")'"

# The points of the picture: every graph's zeros, extrema and crossing with the y axis, and the
# crossings of two graphs under the smaller slot, x and y in full with the regional separator and
# their exact forms; in the view that shows the rectangle asked for.
expect 0 "" --points --view -3 3 -4 4 "x^2-2" "x"
[ "$(cat "$work/out")" = "графика;вид;x;y;x точно;y точно
1;нула;-1.41421356237309504876;0;-√2;0
1;пресичане с 2;-1;-1;-1;-1
1;минимум;0;-2;0;-2
1;ос y;0;-2;0;-2
1;нула;1.41421356237309504876;0;√2;0
1;пресичане с 2;2;2;2;2
2;нула;0;0;0;0
2;ос y;0;0;0;0" ] || fail "the points are: $(cat "$work/out")"
extra=(LC_ALL=bg_BG.UTF-8)
expect 0 "" --points "$work/урок.grafiki"
grep -qx "1;минимум;0;0;0;0" "$work/out" && grep -qx "2;нула;0;0;0;0" "$work/out" ||
    fail "the lesson's points are: $(cat "$work/out")"
expect 0 "" --points --view -0.5 0.5 -1 1 "x^2-0.00000001"
[ "$(sed -n 2p "$work/out")" = "1;нула;-0,000100000000000000000001;0;;0" ] || fail "close zeros: $(cat "$work/out")"
extra=()
expect 0 "grafiki: Графика 1: точките в изгледа са повече, отколкото могат да се покажат; приближете изгледа" \
    --points "sin(100*x)"
[ "$(cat "$work/out")" = "графика;вид;x;y;x точно;y точно" ] || fail "a crowded view: $(cat "$work/out")"
expect 1 "grafiki: Грешка във формулата на Графика 2" --points "x" "2x"
expect 1 "grafiki: --view иска XMIN XMAX YMIN YMAX с XMIN < XMAX и YMIN < YMAX." --points --view 1 0 0 1 x
expect 2 "grafiki: опцията „--view“ иска четири стойности: XMIN XMAX YMIN YMAX
$hint" --points --view 0 1 0
expect 2 "grafiki: --table и --points не вървят заедно: и двете се извеждат в стандартния изход
$hint" --points --table 0 1 1
# The view of --view in a picture: the rectangle [-1, 1] x [-1, 1] fills the height of 201 pixels.
expect 0 "" --export "$work/view.svg" --size 401x201 --view -1 1 -1 1 "x"

# GNU's --help and --version.
expect 0 "" --help
head -1 "$work/out" | grep -q "^Употреба: grafiki" || fail "--help: $(head -1 "$work/out")"
grep -q -- "--export ФАЙЛ" "$work/out" || fail "--help does not describe --export"
for option in --line-width --dashes --grid --where-defined; do
    grep -q -- "$option" "$work/out" || fail "--help does not describe $option"
done
for option in "--size ШИРxВИС" "--dpi N" "--table ОТ ДО СТЪПКА"; do
    grep -q -- "$option" "$work/out" || fail "--help does not describe $option"
done
grep -q "е на 235 точки от левия и на 315 от горния край, 67,14 точки за единица" "$work/out" ||
    fail "--help does not state the view of start-up"
expect 0 "" --version
head -1 "$work/out" | grep -qE "^grafiki \(Графиките на Тилмо\) [0-9]+\.[0-9]+\.[0-9]+$" ||
    fail "--version: $(head -1 "$work/out")"

exit $failures
