#!/usr/bin/env bash
# Coins collected in a headless run are in the progress file after the process is killed.
# Usage: coins_survive_kill.sh MOONWARD MOONWARD_SAVE
set -u
game=$1 tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'new_tutorial=1\n' > "$dir/settings.txt"
script="$dir/script.txt"
echo "autoplay on" > "$script"
# A fall does not end the test: the run restarts, and the coins add up across runs.
for _ in $(seq 1 3000); do printf 'seconds 0.5\nstate\nclick Restart\n' >> "$script"; done

# Play until the run has collected two coins, then kill the game where it stands.
coins=0
mkfifo "$dir/out"
"$game" --headless --seed 11 --data-dir "$dir" --script "$script" >"$dir/out" 2>&1 &
pid=$!
while IFS= read -r line; do
  case "$line" in
    STATE*)
      coins=$(printf '%s' "$line" | sed -n 's/.*"total_money":\(-\{0,1\}[0-9]*\).*/\1/p')
      if [ "${coins:-0}" -ge 2 ]; then
        kill -9 "$pid"
        break
      fi
      ;;
  esac
done <"$dir/out"
wait "$pid" 2>/dev/null || true
if [ "${coins:-0}" -lt 2 ]; then
  echo "the run collected only ${coins:-0} coins" >&2
  exit 1
fi
saved=$("$tool" dump "$dir/s.ave") || { echo "the progress file does not read: $saved" >&2; exit 1; }
stored=$(printf '%s' "$saved" | sed -n 's/.*"total_money":\(-\{0,1\}[0-9]*\).*/\1/p')
echo "coins seen: $coins, coins in the file: $stored"
[ "$stored" -ge "$coins" ]
