#!/usr/bin/env bash
# Installs the Debian 12 packages that the program needs. Runs as root (or through sudo); does
# nothing when all of them are already there.
# Usage: scripts/install-deps.sh [--build | --all]
#   --build  what building and running the program and building its Debian package need
#   --all    that, and everything the tests, benchmarks, sanitizer run and fuzzing need (default)
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev qt6-wayland qt6-translations-l10n
    fonts-liberation fonts-dejavu-core
    dpkg-dev file librsvg2-bin
)
test_packages=(
    libgtest-dev libbenchmark-dev libmuparser-dev libmpfr-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool libxcb1-dev imagemagick time poppler-utils
    appstream desktop-file-utils lintian man-db
    shared-mime-info xdg-utils libglib2.0-bin
)

case "${1:---all}" in
--build) packages=("${build_packages[@]}") ;;
--all) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [--build | --all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
