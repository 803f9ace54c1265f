#!/usr/bin/env bash
# Moonward: installs what the build needs (Debian packages), builds with warnings as errors and
# runs every test. Arguments go to ctest (./test.sh -R Driver).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"
PACKAGES=(build-essential g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          libbox2d-dev libfontconfig-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth)

say() { echo "test.sh: $*" >&2; }

# Installs the packages of "$@" that are not installed yet: as root, else through sudo.
install_missing() {
    local missing=() p
    for p in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" = installed ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            as_root=(sudo)
        else
            say "these Debian packages are missing: ${missing[*]}"
            say "install them as root (apt-get install ${missing[*]}) and run this again"
            exit 1
        fi
    fi
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    say "installing ${missing[*]}"
    # A fresh machine has no package lists yet; stale ones show as a failed install.
    if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then "${apt[@]}" update -q || true; fi
    if ! "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"; then
        "${apt[@]}" update -q || true
        "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || {
            say "could not install: ${missing[*]}"
            exit 1
        }
    fi
}

# MOONWARD_EXTRA_PACKAGES adds to the list (CI's fuzzing needs clang and its runtime).
read -r -a extra <<<"${MOONWARD_EXTRA_PACKAGES:-}"
install_missing "${PACKAGES[@]}" "${extra[@]}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DMOONWARD_WERROR=ON
cmake --build "$BUILD"

# No sound card is needed; tests that open a window get a virtual display.
export SDL_AUDIODRIVER=dummy
jobs="$(nproc 2>/dev/null || echo 2)"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$BUILD" --output-on-failure -j "$jobs" "$@"
