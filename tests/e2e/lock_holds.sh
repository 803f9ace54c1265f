#!/usr/bin/env bash
# The data folder's lock: the backup tool refuses to write into a folder a running game holds,
# naming the game's process; and a game whose lock file was deleted under it saves nothing more,
# so what another writer put in the folder since is kept.
# The tool also reads its JSON from a pipe.
# Usage: lock_holds.sh MOONWARD MOONWARD_SAVE
set -u
game=$1 tool=$2
dir=$(mktemp -d)
fail() { echo "$*" >&2; exit 1; }
printf 'new_tutorial=1\n' > "$dir/settings.txt"
printf '{"total_money":777,"skines":[0,1],"exp":5.0}\n' > "$dir/record.json"
script="$dir/script.txt"
echo "autoplay on" > "$script"
for _ in $(seq 1 3000); do printf 'seconds 0.5\nstate\nclick Restart\n' >> "$script"; done
mkfifo "$dir/out"
"$game" --headless --seed 11 --data-dir "$dir" --script "$script" >"$dir/out" 2>&1 &
pid=$!
trap 'kill -9 $pid 2>/dev/null; rm -rf "$dir"' EXIT
refused="" taken="" after=0 log=""
while IFS= read -r line; do
  case "$line" in
    *"not saved"*"lock"*) log=$line ;;
    STATE*)
      coins=$(printf '%s' "$line" | sed -n 's/.*"total_money":\(-\{0,1\}[0-9]*\).*/\1/p')
      if [ -z "$refused" ] && [ "${coins:-0}" -ge 1 ]; then
        refused=$("$tool" write "$dir/record.json" "$dir/s.ave" 2>&1 && echo WRITTEN)
        # The folder taken from under the game, and written by another.
        rm "$dir/moonward.lock"
        "$tool" write "$dir/record.json" "$dir/s.ave" || fail "the tool could not write a free folder"
        taken=$coins
      elif [ -n "$taken" ] && [ "$after" = 0 ] && [ "${coins:-0}" -ge $((taken + 2)) ]; then
        after=$coins
        kill -TERM "$pid"
      fi
      ;;
  esac
done <"$dir/out"
wait "$pid"
echo "tool while the game ran: $refused"
case "$refused" in
  *"another Moonward is using the data folder $dir (process $pid)"*) ;;
  *) fail "the tool wrote into a folder a game holds" ;;
esac
[ "$after" -gt 0 ] || fail "the game collected no coins after its lock was taken"
stored=$("$tool" dump "$dir/s.ave" | sed -n 's/.*"total_money":\([0-9]*\).*/\1/p')
echo "coins when the lock went: $taken, at the end: $after; in the file: $stored; the game said: $log"
[ "$stored" = 777 ] || fail "the game wrote over the folder after its lock was taken"
[ -n "$log" ] || fail "the game did not say that it stopped saving"

# The tool takes its JSON from a pipe too, and warns of negative experience.
piped=$(printf '{"total_money":3,"skines":[0,1],"exp":-5.0}\n' | "$tool" write /dev/stdin "$dir/piped.ave" 2>&1) ||
  fail "the tool could not read /dev/stdin: $piped"
case "$piped" in *"negative experience"*) ;; *) fail "no warning of negative experience: $piped" ;; esac
"$tool" dump "$dir/piped.ave" 2>/dev/null | grep -q '"total_money":3' || fail "the piped record was not written"
