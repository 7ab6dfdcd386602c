#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what a user's system gets from it:
# the program, its menu entry and metadata, the icon in every size, the licence, README, changelog,
# manual pages and guide, the dependencies that apt-get pulls in, and what lintian finds.
# Usage: check_deb.sh SOURCE_DIR BUILD_DIR APP_ID EXECUTABLE ICON_SIZE...
set -euo pipefail
source_dir=$1 build_dir=$2 app_id=$3 executable=$4
shift 4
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
    "usr/share/doc/grafiki/copyright"
    "usr/share/doc/grafiki/changelog.Debian.gz"
    "usr/share/doc/grafiki/README.md.gz"
    "usr/share/man/man1/$executable.1.gz"
    "usr/share/man/bg/man1/$executable.1.gz"
    "usr/share/doc/grafiki/guide/index.html"
    "usr/share/doc/grafiki/guide/screenshot.png"
    "usr/share/mime/packages/$app_id.xml"
    "usr/share/icons/hicolor/scalable/mimetypes/application-x-grafiki-lesson.svg"
    "usr/share/thumbnailers/$executable.thumbnailer"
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

# Lesson files: the desktop knows the type by name and by content, the menu entry opens it, and
# the thumbnailer's command draws a lesson at the size asked.
lesson_type=application/x-grafiki-lesson
mime_root=$work/mime-data
mkdir -p "$mime_root"
cp -r "$root/usr/share/mime" "$mime_root/"
XDG_DATA_DIRS="$mime_root" update-mime-database "$mime_root/mime" >/dev/null 2>&1 || fail "update-mime-database rejects the type"
cp "$source_dir/fuzz/lesson_corpus/parabola.grafiki" "$work/урок.grafiki"
cp "$source_dir/fuzz/lesson_corpus/parabola.grafiki" "$work/урок-без-разширение"
for file in "$work/урок.grafiki" "$work/урок-без-разширение"; do
    # As a desktop asks: through GIO, which reads the shared MIME database.
    found=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$mime_root:/usr/share" XDG_DATA_HOME="$work/none" \
        xdg-mime query filetype "$file")
    [ "$found" = "$lesson_type" ] || fail "xdg-mime names $(basename "$file") '$found', not $lesson_type"
done
grep -q "^MimeType=$lesson_type;$" "$root/usr/share/applications/$app_id.desktop" ||
    fail "the menu entry does not open lesson files"
thumbnailer=$root/usr/share/thumbnailers/$executable.thumbnailer
if [ -f "$thumbnailer" ]; then
    command=$(sed -n 's/^Exec=//p' "$thumbnailer")
    command=${command//%o/$work/thumbnail.png}
    command=${command//%s/128}
    command=${command//%i/$work/урок.grafiki}
    read -ra words <<<"$command"
    words[0]=$root/usr/bin/${words[0]}
    env -i PATH="$PATH" HOME="$work" "${words[@]}" || fail "the thumbnailer's command fails: $command"
    file -b "$work/thumbnail.png" | grep -q "PNG image data, 128 x 128," ||
        fail "the thumbnail is $(file -b "$work/thumbnail.png" 2>&1)"
fi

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

# The licence: GPL-3.0-or-later in the repository's LICENSE (the full text), in the metadata and in
# the machine-readable copyright file.
cmp -s "$source_dir/LICENSE" /usr/share/common-licenses/GPL-3 ||
    fail "LICENSE is not the text of the GPL, version 3"
grep -q "<project_license>GPL-3.0-or-later</project_license>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>/dev/null ||
    fail "the metadata's project_license is not GPL-3.0-or-later"
copyright=$root/usr/share/doc/grafiki/copyright
if [ -f "$copyright" ]; then
    [ "$(head -n 1 "$copyright")" = \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
        fail "the copyright file is not in the machine-readable format"
    [ "$(grep -c '^License: GPL-3+$' "$copyright")" -eq 2 ] ||
        fail "the copyright file does not license the files under GPL-3+ with the licence's text"
fi

# The README as in the repository; the changelog of this very version and maintainer.
readme=$root/usr/share/doc/grafiki/README.md.gz
[ ! -f "$readme" ] || gzip -dc "$readme" | cmp -s - "$source_dir/README.md" ||
    fail "the installed README differs from the repository's"
changelog=$root/usr/share/doc/grafiki/changelog.Debian.gz
if [ -f "$changelog" ]; then
    gzip -dc "$changelog" >"$work/changelog"
    for field in Version Maintainer; do
        [ "$(dpkg-parsechangelog -l "$work/changelog" -S "$field")" = \
            "$(dpkg-deb -f "$deb" "$field")" ] || fail "the changelog's $field is not the package's"
    done
fi

# The manual pages render without a warning, name the program and the guide, and every file they
# point to is in the package.
guide=/usr/share/doc/grafiki/guide/index.html
for page in usr/share/man/man1/$executable.1.gz usr/share/man/bg/man1/$executable.1.gz; do
    [ -f "$root/$page" ] || continue
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/$page" 2>"$work/man.log")
    [ ! -s "$work/man.log" ] || fail "/$page: $(cat "$work/man.log")"
    grep -q "^ *$executable - " <<<"$rendered" || fail "/$page names no $executable"
    for path in $(gzip -dc "$root/$page" | grep -o '/usr/share/[A-Za-z0-9_./-]*[A-Za-z0-9_/]' | sort -u); do
        [ -e "$root$path" ] || fail "/$page points to $path, which the package does not install"
    done
    grep -Fq "$guide" <<<"$rendered" || fail "/$page does not name the guide $guide"
    ! grep -q 'README' <<<"$rendered" || fail "/$page sends the reader to the README"
done
gzip -dc "$root/usr/share/man/man1/$executable.1.gz" 2>/dev/null | grep -q '^\.SH DESCRIPTION' ||
    fail "the manual page in /usr/share/man/man1 is not the English one"
gzip -dc "$root/usr/share/man/bg/man1/$executable.1.gz" 2>/dev/null | grep -q '^\.SH ОПИСАНИЕ' ||
    fail "the manual page in /usr/share/man/bg/man1 is not the Bulgarian one"
# man picks the page of the reader's language, and the English one for any other.
# (man -M would search the given folder's man1 alone; MANPATH lets it look for the locale's folders.)
for case in "bg_BG.UTF-8:usr/share/man/bg/man1" "en_GB.UTF-8:usr/share/man/man1" "C:usr/share/man/man1"; do
    language=${case%%:*} folder=${case#*:}
    found=$(MANPATH="$root/usr/share/man" man -L "$language" -w "$executable" 2>/dev/null || true)
    [ "$found" = "$root/$folder/$executable.1.gz" ] ||
        fail "man in the '$language' locale finds '$found', not /$folder/$executable.1.gz"
done

# The guide: the page and the screenshot it shows, and every file it links to, beside it.
guide_dir=$root/usr/share/doc/grafiki/guide
if [ -f "$guide_dir/index.html" ]; then
    for link in $(grep -Eo '(src|href)="[^"#:]+"' "$guide_dir/index.html" | sed 's/^[a-z]*="//; s/"$//' | sort -u); do
        [ -e "$guide_dir/$link" ] || fail "the guide links to $link, which is not beside it"
    done
    grep -q '<img src="screenshot.png"' "$guide_dir/index.html" || fail "the guide shows no screenshot"
    grep -q '<h2>Езикът на формулите</h2>' "$guide_dir/index.html" ||
        fail "the guide lacks the formula language"
fi

# Lintian finds no error; its warnings are shown in the test's output.
if ! lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
    grep -q '^E: ' "$work/lintian.log" || { cat "$work/lintian.log" >&2; fail "lintian did not run"; }
fi
cat "$work/lintian.log"
! grep -q '^E: ' "$work/lintian.log" || fail "lintian reports errors"

# Dependencies: the Qt 6 libraries the program links (found by dpkg-shlibdeps) and the font that
# stands in for Times New Roman, and Qt's own translations for its standard dialogs; for a screen
# reader, QtDBus and the accessibility bus.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 fonts-liberation \
    qt6-translations-l10n libqt6dbus6 at-spi2-core; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# The sound of a curve plays through Qt Multimedia.
grep -Eq "(^|, )libqt6multimedia6( |,|$)" <<<"$depends" ||
    fail "Depends lacks libqt6multimedia6: $depends"
grep -Eq "(^|, )qt6-wayland( |,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "the package does not recommend qt6-wayland"
[ "$(dpkg-deb -f "$deb" Package)" = grafiki ] || fail "the package is not named grafiki"

exit $failures
