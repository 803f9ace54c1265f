#!/usr/bin/env bash
# Runs a build's tests on a virtual display: run-suite.sh BUILD [ctest arguments]. Used by
# test.sh and by CI's sanitizer stage.
#
# The tests that open windows share one virtual display; on a busy machine a connection to it can
# fail now and then (the game then says it cannot reach the display). A failing test is run once
# more, so only what fails twice turns the run red; its first failure stays in the log.
#
# The suite gets a temporary folder of its own: every test removes what it made, and whatever is
# left in it at the end fails the run, so a leftover is seen even on a shared machine.
set -euo pipefail

BUILD="$1"
shift
say() { echo "run-suite: $*" >&2; }

export SDL_AUDIODRIVER=dummy
jobs="$(nproc 2>/dev/null || echo 2)"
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
