#!/usr/bin/env bash
# A run started with high experience, written with the backup tool, rises in level.
# Usage: levels_from_saved_experience.sh MOONWARD MOONWARD_SAVE
set -eu
game=$1 tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '{"total_money":7,"skines":[0,1,4],"exp":5000.0}\n' > "$dir/record.json"
"$tool" write "$dir/record.json" "$dir/s.ave"
printf 'new_tutorial=1\n' > "$dir/settings.txt"
printf 'frames 2\nstate\nframes 10\nstate\n' > "$dir/script.txt"
out=$("$game" --headless --seed 2 --data-dir "$dir" --script "$dir/script.txt")
first=$(printf '%s\n' "$out" | grep '^STATE' | head -1 | sed -n 's/.*"Level":\([0-9]*\).*/\1/p')
last=$(printf '%s\n' "$out" | grep '^STATE' | tail -1 | sed -n 's/.*"Level":\([0-9]*\).*/\1/p')
echo "level after 2 frames: $first, after 12 frames: $last"
# 5000 experience pays for level 0 only (its 500): one level a frame, the rest is not carried over.
[ "$first" -ge 1 ] && [ "$last" = 1 ]
saved=$("$tool" dump "$dir/s.ave")
printf '%s\n' "$saved" | grep -q '"exp":0.0' && printf '%s\n' "$saved" | grep -q '"total_money":7'
grep -q '^Level=1$' "$dir/settings.txt"
