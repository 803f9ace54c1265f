#!/usr/bin/env bash
# Moonward: installs what the build needs (Debian packages), builds, and opens the game.
# Every argument goes to the game: ./run.sh --headless --autoplay --script play.txt
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"

say() { echo "run.sh: $*" >&2; }

source "$ROOT/scripts/packages.sh"

install_missing "${MOONWARD_PACKAGES[@]}"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja >&2
fi
cmake --build "$BUILD" --target moonward >&2
exec "$BUILD/moonward" "$@"
