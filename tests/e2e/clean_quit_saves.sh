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
printf 'frames 30\ntap 540 200\nautoplay on\nseconds 1000000\n' > "$dir/long.txt"
"$game" --headless --seed 3 --data-dir "$dir" --script "$dir/long.txt" > "$dir/out.txt" &
pid=$!
sleep 3
kill -TERM "$pid"
wait "$pid"
code=$?
saved=$("$tool" dump "$dir/s.ave" | expOf)
echo "SIGTERM: exit code $code, experience saved ${saved:-none}"
[ "$code" = 0 ] || fail "SIGTERM ended the run with exit code $code"
[ "${saved:-0}" -gt 0 ] || fail "SIGTERM lost the run's experience"

printf 'autoplay on\n' > "$dir/talk.txt"
for _ in $(seq 1 20000); do printf 'frames 5\nstate\n' >> "$dir/talk.txt"; done
"$game" --headless --seed 3 --data-dir "$dir" --script "$dir/talk.txt" | head -1 > /dev/null
code=${PIPESTATUS[0]}
echo "closed pipe: exit code $code"
[ "$code" = 0 ] || fail "a closed output pipe ended the run with exit code $code"
