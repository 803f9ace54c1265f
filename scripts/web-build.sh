#!/usr/bin/env bash
# Builds Moonward for the browser into build-web/: index.html, page.js, page.css, moonward.js,
# moonward.wasm and moonward.data (the fonts). Installs what is missing (Debian packages), and
# builds the libraries for WebAssembly once (scripts/web-libraries.sh). Warnings are errors.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${MOONWARD_WEB_BUILD:-$ROOT/build-web}"

say() { echo "web-build: $*" >&2; }

source "$ROOT/scripts/packages.sh"
install_missing "${MOONWARD_WEB_PACKAGES[@]}"

# Debian's emscripten looks for its JavaScript parser among Debian's node modules, which a node
# from elsewhere on PATH does not search.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

PREFIX="$("$ROOT/scripts/web-libraries.sh")"
if [ ! -f "$BUILD/build.ninja" ]; then
    emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOONWARD_WERROR=ON \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" >&2
fi
cmake --build "$BUILD" >&2
say "built $BUILD"
