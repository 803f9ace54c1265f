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

# No sound card is needed; tests that open a window get a virtual display.
export SDL_AUDIODRIVER=dummy
jobs="$(nproc 2>/dev/null || echo 2)"
# The tests that open windows share one virtual display; on a busy machine a connection to it can
# fail now and then (the game then says it cannot reach the display). A failing test is run once
# more, so only what fails twice turns the run red; its first failure stays in the log.
#
# The suite gets a temporary folder of its own: every test removes what it made, and whatever is
# left in it at the end fails the run, so a leftover is seen even on a shared machine.
suite_tmp="$(mktemp -d "${TMPDIR:-/tmp}/moonward-suite-XXXXXX")"
# Open to all as /tmp is: some tests run the game as an unprivileged account.
chmod 1777 "$suite_tmp"
status=0
TMPDIR="$suite_tmp" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$BUILD" --output-on-failure -j "$jobs" --repeat until-pass:2 "$@" || status=$?
left="$(find "$suite_tmp" -mindepth 1 -maxdepth 1 -printf '  %f\n' | sort)"
chmod -R u+rwx "$suite_tmp" 2>/dev/null || true
rm -rf "$suite_tmp"
if [ -n "$left" ]; then
    say "the tests left these behind in their temporary folder:"
    printf '%s\n' "$left" >&2
    [ "$status" != 0 ] || status=1
fi
exit "$status"
