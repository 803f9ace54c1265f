#!/usr/bin/env bash
# Draws every screen and card of the game in both languages, at a phone's 540x960 and the full
# 1080x1920, with the longest values, into the folder given (default: build/shots): the pictures
# the layout checks look at, to open and judge.
#   scripts/screenshots.sh [FOLDER] [BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$(realpath -m "${1:-$ROOT/build/shots}")"
BUILD="${2:-$ROOT/build}"
mkdir -p "$OUT"
MOONWARD_LAYOUT_SHOTS="$OUT" SDL_AUDIODRIVER=dummy \
    "$BUILD/moonward_tests" --gtest_filter='BothLanguages/Layout.*:BothLanguages/FeelLayout.*' >/dev/null || true
ls "$OUT" | wc -l | xargs echo "screenshots in $OUT:"
