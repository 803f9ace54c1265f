#!/usr/bin/env bash
# A clean quit keeps the run's experience in the progress file: a script's quit, and a headless
# run stopped with SIGTERM (it ends as a quit, exit code 0). A headless run whose output pipe
# closes stops cleanly too, instead of dying of SIGPIPE.
# Usage: clean_quit_saves.sh MOONWARD MOONWARD_SAVE
set -u
game=$1 tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*" >&2; exit 1; }
expOf() { sed -n 's/.*"exp":\([0-9]*\).*/\1/p'; }

printf 'new_tutorial=1\n' > "$dir/settings.txt"
printf 'frames 30\ntap 540 200\nautoplay on\nseconds 20\nstate\nquit\n' > "$dir/quit.txt"
seen=$("$game" --headless --seed 3 --data-dir "$dir" --script "$dir/quit.txt" | grep '^STATE' | tail -1 | expOf)
saved=$("$tool" dump "$dir/s.ave" | expOf)
echo "quit: experience seen $seen, saved $saved"
[ "${seen:-0}" -gt 0 ] && [ "$saved" = "$seen" ] || fail "the quit did not keep the run's experience"

rm -f "$dir/s.ave"
# Stopped once it has earned some experience (as a service manager stops a program); at level 5
# no level-up (at 3200) empties it meanwhile.
printf 'new_tutorial=1\nLevel=5\n' > "$dir/settings.txt"
printf 'frames 30\ntap 540 200\nautoplay on\n' > "$dir/long.txt"
for _ in $(seq 1 100000); do printf 'seconds 5\nstate\n' >> "$dir/long.txt"; done
"$game" --headless --seed 3 --data-dir "$dir" --script "$dir/long.txt" > "$dir/out.txt" &
pid=$!
earned=0
for _ in $(seq 1 600); do
  earned=$(grep '^STATE' "$dir/out.txt" | tail -1 | expOf)
  [ "${earned:-0}" -gt 0 ] && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
code=$?
saved=$("$tool" dump "$dir/s.ave" | expOf)
echo "SIGTERM: exit code $code, experience seen ${earned:-0}, saved ${saved:-none}"
[ "$code" = 0 ] || fail "SIGTERM ended the run with exit code $code"
grep -q "Asked to stop" "$dir/out.txt" || fail "the run was over before SIGTERM came"
[ "${saved:-0}" -ge "${earned:-1}" ] && [ "${saved:-0}" -gt 0 ] || fail "SIGTERM lost the run's experience"

printf 'autoplay on\n' > "$dir/talk.txt"
for _ in $(seq 1 20000); do printf 'frames 5\nstate\n' >> "$dir/talk.txt"; done
"$game" --headless --seed 3 --data-dir "$dir" --script "$dir/talk.txt" | head -1 > /dev/null
code=${PIPESTATUS[0]}
echo "closed pipe: exit code $code"
[ "$code" = 0 ] || fail "a closed output pipe ended the run with exit code $code"
