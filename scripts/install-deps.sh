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
    qt6-multimedia-dev
    fonts-liberation fonts-dejavu-core
    dpkg-dev file librsvg2-bin cmark-gfm
)
test_packages=(
    libgtest-dev libbenchmark-dev libmuparser-dev libmpfr-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool openbox x11-utils libxcb1-dev imagemagick time poppler-utils
    appstream desktop-file-utils lintian man-db
    shared-mime-info xdg-utils libglib2.0-bin
    at-spi2-core dbus-daemon dbus-bin python3-pyatspi gir1.2-atspi-2.0
    pulseaudio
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

# Another package manager (unattended upgrades, a software centre) may hold the package locks for
# a while: the script waits for them, up to lock_timeout seconds, and says so, instead of failing
# at once. apt-get waits for the dpkg lock by itself (DPkg::Lock::Timeout, "Waiting for cache
# lock"); for the lock of the package lists, which "apt-get update" takes, the wait is ours.
lock_timeout=900
lists_lock=/var/lib/apt/lists/lock

# Whether some process holds the lock file given.
lock_held() {
    command -v lslocks >/dev/null || return 1
    $sudo lslocks --noheadings --output PATH 2>/dev/null | grep -Fxq "$1"
}

wait_for_lists_lock() {
    local waited=0
    while lock_held "$lists_lock"; do
        if [ "$waited" -eq 0 ]; then
            echo "install-deps: another package manager is updating the package lists;" \
                "waiting for it (up to $((lock_timeout / 60)) minutes)..." >&2
        fi
        if [ "$waited" -ge "$lock_timeout" ]; then
            echo "install-deps: the package lists are still locked after $((lock_timeout / 60)) minutes" >&2
            return 1
        fi
        sleep 5
        waited=$((waited + 5))
    done
}

apt_get() {
    $sudo apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@"
}

echo "install-deps: installing ${missing[*]}" >&2
wait_for_lists_lock
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"

# What a teacher who built the package needs to take the build's packages away again: apt removes
# those that no installed package (grafiki included) still needs.
echo "install-deps: to remove these packages again, as root:" \
    "apt-mark auto ${missing[*]} && apt-get autoremove" >&2
