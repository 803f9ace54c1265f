#!/usr/bin/env bash
# Builds Moonward for the browser into build-web/: the page, the game (moonward.js, .wasm, .data
# with the fonts) under content names, its icons, manifest and offline worker, and compressed
# copies (scripts/web-site.py). Installs what is missing (Debian packages), builds the libraries
# for WebAssembly once (scripts/web-libraries.sh), and the icon tool for this machine in build/
# (the icons are drawn by the game's own art code). Warnings are errors.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${MOONWARD_WEB_BUILD:-$ROOT/build-web}"

say() { echo "web-build: $*" >&2; }

HOST_BUILD="${MOONWARD_HOST_BUILD:-$ROOT/build}"

source "$ROOT/scripts/packages.sh"
install_missing "${MOONWARD_WEB_PACKAGES[@]}" "${MOONWARD_PACKAGES[@]}"

# The page's icons are drawn at build time by the desktop's icon tool.
if [ ! -f "$HOST_BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$HOST_BUILD" -G Ninja -DMOONWARD_WERROR=ON >&2
fi
cmake --build "$HOST_BUILD" --target moonward-icons >&2

# Debian's emscripten looks for its JavaScript parser among Debian's node modules, which a node
# from elsewhere on PATH does not search.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

PREFIX="$("$ROOT/scripts/web-libraries.sh")"
if [ ! -f "$BUILD/build.ninja" ]; then
    emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOONWARD_WERROR=ON \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" >&2
fi
cmake -S "$ROOT" -B "$BUILD" -DMOONWARD_ICON_TOOL="$HOST_BUILD/moonward-icons" >/dev/null
cmake --build "$BUILD" >&2
say "built $BUILD"
