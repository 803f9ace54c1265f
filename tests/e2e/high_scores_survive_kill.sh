#!/usr/bin/env bash
# The high-score table is whole after the game is killed: each round plays runs that end one
# after another and is killed a random number of states after its first game over; the table
# read back is never damaged and never loses a run it held. The kills land between frames (a
# save is done within its frame); a kill inside the save itself is HighScoreFile's own test.
# Usage: high_scores_survive_kill.sh MOONWARD
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'new_tutorial=1\n' > "$dir/settings.txt"
script="$dir/script.txt"
echo "autoplay on" > "$script"
for _ in $(seq 1 4000); do printf 'seconds 0.5\nstate\nclick Restart\n' >> "$script"; done
mkfifo "$dir/out"

rows() { sed -n 's/.*"highScores":\[\([^]]*\)\].*/\1/p' | grep -o '"score"' | wc -l; }
best=0
for round in $(seq 1 6); do
  "$game" --headless --seed "$round" --data-dir "$dir" --script "$script" >"$dir/out" 2>&1 &
  pid=$!
  after=$((RANDOM % 6))
  while IFS= read -r line; do
    case "$line" in
      STATE*'"gameOver":true'*) seen=1 ;;
    esac
    if [ "${seen:-0}" = 1 ]; then
      [ "$after" -le 0 ] && { kill -9 "$pid" 2>/dev/null; break; }
      case "$line" in STATE*) after=$((after - 1)) ;; esac
    fi
  done <"$dir/out"
  seen=0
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
echo "rows in the table after 6 kills: $best"
[ "$best" -ge 1 ]
