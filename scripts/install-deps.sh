#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the program needs.
# Runs as root (or through sudo); does nothing when all packages are already there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    fonts-liberation fonts-dejavu-core
    libgtest-dev libbenchmark-dev libmuparser-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick time
    appstream desktop-file-utils dpkg-dev file librsvg2-bin
)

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
