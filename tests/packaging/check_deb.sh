#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what a user's system gets from it:
# the program, its menu entry and metadata, the icon in every size, and the dependencies that
# apt-get pulls in.
# Usage: check_deb.sh BUILD_DIR APP_ID EXECUTABLE ICON_SIZE...
set -euo pipefail
build_dir=$1 app_id=$2 executable=$3
shift 3
icon_sizes=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=1
}

if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"

# The files, each where the desktop looks for it.
expected=(
    "usr/bin/$executable"
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    [ -f "$root/$path" ] || fail "the package lacks /$path"
done
[ -x "$root/usr/bin/$executable" ] || fail "/usr/bin/$executable is not executable"

# Each PNG holds the size its folder names.
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || continue
    file -b "$png" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size}x$size icon is $(file -b "$png")"
done

# The menu entry starts the installed program and shows the installed icon.
desktop=$root/usr/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    icon_line=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$root/usr/bin/${exec_line%% *}" ] ||
        fail "the menu entry runs '$exec_line', which the package does not install in /usr/bin"
    [ "$icon_line" = "$app_id" ] || fail "the menu entry's icon is '$icon_line', not '$app_id'"
fi

# The metadata agrees with the menu entry it launches.
if ! appstreamcli validate-tree --no-net --pedantic "$root" >"$work/tree.log" 2>&1; then
    cat "$work/tree.log" >&2
    fail "appstreamcli validate-tree rejects the installed files"
fi

# Dependencies: the Qt 6 libraries the program links (found by dpkg-shlibdeps) and the font that
# stands in for Times New Roman.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = grafiki ] || fail "the package is not named grafiki"

exit $failures
