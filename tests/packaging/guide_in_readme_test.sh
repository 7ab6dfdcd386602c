#!/usr/bin/env bash
# The guide's source, docs/guide.md, is word for word the README's Bulgarian part between its guide
# markers: the page the package installs and the README say the same.
# Usage: guide_in_readme_test.sh README GUIDE
set -euo pipefail
readme=$1 guide=$2
# From the line after the opening marker (a comment that may span lines) up to the closing one.
part=$(awk '
    /^<!-- end of guide -->$/ { exit }
    inside { print; next }
    /^<!-- guide:/ { opening = 1 }
    opening && /-->$/ { inside = 1 }
' "$readme")
if [ -z "$part" ]; then
    echo "FAIL: $readme has no guide markers" >&2
    exit 1
fi
if ! diff -u --label "$guide" --label "$readme (guide part)" "$guide" - <<<"$part"; then
    echo "FAIL: the README's guide part differs from $guide; copy $guide between the markers" >&2
    exit 1
fi
