#!/usr/bin/env bash
# The high-score table is whole after the game is killed at any moment, saves included: each
# round plays runs that end one after another and is killed at a random moment; the table read
# back is never damaged and never loses a run it showed before.
# Usage: high_scores_survive_kill.sh MOONWARD
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'new_tutorial=1\n' > "$dir/settings.txt"
script="$dir/script.txt"
echo "autoplay on" > "$script"
for _ in $(seq 1 4000); do printf 'seconds 0.5\nstate\nclick Restart\n' >> "$script"; done

rows() { sed -n 's/.*"highScores":\[\([^]]*\)\].*/\1/p' | grep -o '"score"' | wc -l; }
best=0
for round in $(seq 1 8); do
  "$game" --headless --seed "$round" --data-dir "$dir" --script "$script" >/dev/null 2>&1 &
  pid=$!
  sleep "$((RANDOM % 2 + 1)).$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # What a new launch finds: the table, whole.
  out=$(printf 'frames 1\nstate\n' | "$game" --headless --data-dir "$dir" --script /dev/stdin 2>&1)
  if printf '%s' "$out" | grep -q "High-score table.*damaged"; then
    echo "round $round: the table was damaged" >&2
    exit 1
  fi
  n=$(printf '%s' "$out" | grep '^STATE' | rows)
  if [ "$n" -lt "$best" ]; then
    echo "round $round: the table lost rows ($n after $best)" >&2
    exit 1
  fi
  best=$n
done
echo "rows in the table after 8 kills: $best"
[ "$best" -ge 1 ]
