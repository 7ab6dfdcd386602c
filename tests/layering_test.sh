#!/usr/bin/env bash
# Reads the #include lines of every source file and fails on one that the layering does not allow:
#   formula/   standard C++ and the number layer: the headers of platform/ that use no Qt
#   platform/  itself, Qt and the standard library
#   plot/      formula/, platform/, Qt; nothing of ui/: it draws the work it is given
#   ui/        everything
#   tests/, bench/, fuzz/  anything
# Usage: layering_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

failures=0
violation() {
    echo "$1: includes $2; $3" >&2
    failures=$((failures + 1))
}

# "FILE:LINE:KIND:NAME" for each include of the given files, KIND being '"' or '<'.
includes() {
    grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$@" |
        sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">].*/\1:\2:\3/'
}

is_qt() { [[ $1 =~ ^(Q|qpa/|private/) ]]; }

# The headers of platform/ that use Qt, directly or through another header of platform/.
declare -A uses_qt=()
while IFS=: read -r file _ kind name; do
    [ "$kind" = "<" ] && is_qt "$name" && uses_qt[$file]=1
done < <(includes platform/*.h)
changed=1
while [ $changed -eq 1 ]; do
    changed=0
    while IFS=: read -r file _ kind name; do
        if [ "$kind" = '"' ] && [ -n "${uses_qt[$name]:-}" ] && [ -z "${uses_qt[$file]:-}" ]; then
            uses_qt[$file]=1
            changed=1
        fi
    done < <(includes platform/*.h)
done

shopt -s nullglob
while IFS=: read -r file line kind name; do
    where=$file:$line folder=${file%%/*}
    if [ "$kind" = '"' ] && [[ $name != */* ]]; then
        violation "$where" "\"$name\"" "name the header from the repository root (\"folder/$name\")"
        continue
    fi
    case $folder in
    formula)
        if [ "$kind" = "<" ]; then
            if is_qt "$name" || [[ $name == */* ]]; then
                violation "$where" "<$name>" "formula/ uses standard C++ only"
            fi
        elif [[ $name != formula/* && $name != numbers/* ]]; then
            violation "$where" "\"$name\"" "formula/ uses only itself and the number layer"
        fi
        ;;
    platform)
        [ "$kind" = "<" ] || [[ $name =~ ^(platform|numbers)/ ]] ||
            violation "$where" "\"$name\"" "platform/ uses only itself, Qt and the standard library"
        ;;
    plot)
        { [ "$kind" = "<" ] && [[ $name != ui/* ]]; } || [[ $name =~ ^(plot|formula|platform|numbers)/ ]] ||
            violation "$where" "\"$name\"" \
                "plot/ uses formula/ and platform/, never ui/: the window hands it the work to draw"
        ;;
    esac
done < <(includes formula/*.{h,cpp} platform/*.{h,cpp} plot/*.{h,cpp})

if [ $failures -gt 0 ]; then
    echo "$failures include(s) break the layering" >&2
    exit 1
fi
echo "every include of formula/, platform/, plot/ and ui/ keeps the layering"
