#!/usr/bin/env bash
# Reads the #include lines of every source file of the rooms and fails on one that the arrows do not
# allow. Each room may use itself and the rooms named after it:
#   app/            accessibility/ window/ cli/ document/ plot/ formula/ platform/ numbers/
#   accessibility/  window/ document/ plot/ formula/ platform/ numbers/
#   window/         document/ plot/ formula/ platform/ numbers/
#   cli/            document/ plot/ formula/ platform/ numbers/
#   document/       plot/ formula/ platform/ numbers/
#   plot/           formula/ platform/ numbers/
#   platform/       numbers/
#   formula/        numbers/ (standard C++ only: no Qt)
#   numbers/        (standard C++ only)
# Qt's headers go to every room but formula/ and numbers/. Tests, bench/ and fuzz/ may use anything.
# A folder of sources that is no room fails too, so that a new file finds its room.
# Usage: layering_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

declare -A may_use=(
    [app]="accessibility window cli document plot formula platform numbers"
    [accessibility]="window document plot formula platform numbers"
    [window]="document plot formula platform numbers"
    [cli]="document plot formula platform numbers"
    [document]="plot formula platform numbers"
    [plot]="formula platform numbers"
    [platform]="numbers"
    [formula]="numbers"
    [numbers]=""
)
# The rooms that use the standard library alone.
declare -A standard_only=([formula]=1 [numbers]=1)
# Folders of sources that are no room and may use anything.
declare -A free=([tests]=1 [bench]=1 [fuzz]=1)

failures=0
violation() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

# "FILE:LINE:KIND:NAME" for each include of the given files, KIND being '"' or '<'.
includes() {
    grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$@" |
        sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">].*/\1:\2:\3/'
}

is_qt() { [[ $1 =~ ^(Q|qpa/|private/) ]]; }

may_include() {
    local room=$1 other=$2 allowed
    [ "$room" = "$other" ] && return 0
    for allowed in ${may_use[$room]}; do
        [ "$allowed" = "$other" ] && return 0
    done
    return 1
}

sources=()
while IFS= read -r -d '' file; do
    file=${file#./}
    folder=${file%%/*}
    [ -n "${free[$folder]:-}" ] && continue
    if [ -z "${may_use[$folder]+set}" ]; then
        violation "$file" "$folder/ is no room: put the file in the room of what it serves"
        continue
    fi
    sources+=("$file")
done < <(find . -mindepth 1 \( -name '.*' -o -path './build*' \) -prune -o -mindepth 2 -type f \
    \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ ${#sources[@]} -eq 0 ]; then
    echo "no source file of a room under $PWD" >&2
    exit 1
fi

while IFS=: read -r file line kind name; do
    where=$file:$line room=${file%%/*}
    if [ "$kind" = "<" ]; then
        if [ -n "${standard_only[$room]:-}" ] && { is_qt "$name" || [[ $name == */* ]]; }; then
            violation "$where" "includes <$name>; $room/ uses standard C++ only"
        fi
        continue
    fi
    if [[ $name != */* ]]; then
        violation "$where" "includes \"$name\"; name the header from the repository root (\"$room/$name\")"
        continue
    fi
    other=${name%%/*}
    if [ -z "${may_use[$other]+set}" ]; then
        violation "$where" "includes \"$name\", which is in no room"
    elif ! may_include "$room" "$other"; then
        violation "$where" "includes \"$name\"; $room/ may use only ${may_use[$room]:-itself}"
    fi
done < <(includes "${sources[@]}")

if [ $failures -gt 0 ]; then
    echo "$failures include(s) or file(s) break the layering" >&2
    exit 1
fi
echo "every include of the rooms keeps the arrows"
