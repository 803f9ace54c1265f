#!/usr/bin/env bash
# Moonward: installs what the build needs (Debian packages), builds with warnings as errors and
# runs every test. Arguments go to ctest (./test.sh -R Driver). Where Chromium is installed it also
# builds the web version and plays it in the browser (MOONWARD_WEB_TEST=0 leaves that out).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"

say() { echo "test.sh: $*" >&2; }

source "$ROOT/scripts/packages.sh"

# MOONWARD_EXTRA_PACKAGES adds to the list (CI's fuzzing needs clang and its runtime).
read -r -a extra <<<"${MOONWARD_EXTRA_PACKAGES:-}"
install_missing "${MOONWARD_PACKAGES[@]}" "${extra[@]}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DMOONWARD_WERROR=ON
cmake --build "$BUILD"

# Where a browser is installed, the web build is made too: the browser test plays it.
if command -v chromium >/dev/null 2>&1 && [ "${MOONWARD_WEB_TEST:-1}" != 0 ]; then
    "$ROOT/scripts/web-build.sh"
fi

# No sound card is needed; tests that open a window get a virtual display, and the suite a
# temporary folder of its own that must be empty at the end (scripts/run-suite.sh).
exec "$ROOT/scripts/run-suite.sh" "$BUILD" "$@"
