#!/usr/bin/env bash
# Moonward: installs what the build needs (Debian packages), builds, and opens the game.
# Every argument goes to the game: ./run.sh --headless --autoplay --script play.txt
# ./run.sh --web builds the browser version into build-web/ and serves it on http://localhost:8080/
# (further arguments go to the server: ./run.sh --web --port 9000); --web-build only builds it.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"

say() { echo "run.sh: $*" >&2; }

source "$ROOT/scripts/packages.sh"

case "${1:-}" in
    --web | --web-build)
        mode=$1
        shift
        "$ROOT/scripts/web-build.sh"
        [ "$mode" = --web-build ] && exit 0
        exec python3 "$ROOT/scripts/web-serve.py" "$@" "${MOONWARD_WEB_BUILD:-$ROOT/build-web}"
        ;;
esac

install_missing "${MOONWARD_PACKAGES[@]}"
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja >&2
fi
cmake --build "$BUILD" --target moonward moonward-save >&2
exec "$BUILD/moonward" "$@"
