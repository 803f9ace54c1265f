#!/usr/bin/env bash
# The bot proves the game can be played: over seeds 1 to 10, a minute each from a first launch,
# the median score is at least 200.
# Usage: autoplay_climbs.sh MOONWARD
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'seconds 60\nstate\n' > "$dir/script.txt"
scores=()
for seed in $(seq 1 10); do
  rm -rf "$dir/data"
  line=$("$game" --headless --autoplay --seed "$seed" --data-dir "$dir/data" --script "$dir/script.txt" | grep '^STATE')
  scores+=("$(printf '%s' "$line" | sed -n 's/^STATE {[^}]*"score":\([0-9]*\).*/\1/p')")
done
sorted=($(printf '%s\n' "${scores[@]}" | sort -n))
median=$(( (sorted[4] + sorted[5]) / 2 ))
echo "scores: ${scores[*]}; median $median"
[ "$median" -ge 200 ]
