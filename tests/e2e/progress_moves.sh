#!/usr/bin/env bash
# Everything a player owns moves to another data folder through one file: a run played into one
# folder, exported by moonward-save, imported into another, and the game started there finds the
# same coins, level, best score and table. A damaged file, or a folder a game plays on, is refused
# and nothing changes.
# Usage: progress_moves.sh MOONWARD MOONWARD_SAVE
set -u
game=$1 tool=$2
dir=$(mktemp -d)
trap '[ -n "${holder:-}" ] && { kill "$holder"; wait "$holder"; } 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "progress_moves: $*"; exit 1; }
mkdir "$dir/from" "$dir/to"
printf 'seconds 1\nkey Space\nseconds 1.5\nkey Space\nseconds 0.5\nkey Space\nkey Left down\nseconds 8\nkey Left up\nstate\n' >"$dir/run.txt"
"$game" --headless --seed 3 --data-dir "$dir/from" --script "$dir/run.txt" >"$dir/from.out" 2>&1 || fail "the run failed"
"$tool" export "$dir/from" "$dir/progress.txt" || fail "export failed"
grep -q '^moonward progress 1$' "$dir/progress.txt" || fail "not a progress file: $(head -c 200 "$dir/progress.txt")"
"$tool" import "$dir/progress.txt" "$dir/to" || fail "import failed"
printf 'state\n' >"$dir/state.txt"
pick() { grep '^STATE' "$1" | tail -1 | grep -o "\"$2\":[^,]*" | head -1; }
"$game" --headless --data-dir "$dir/to" --script "$dir/state.txt" >"$dir/to.out" 2>&1 || fail "the game did not start on the imported folder"
for key in total_money Score highScores; do
  [ "$(pick "$dir/from.out" "$key")" = "$(pick "$dir/to.out" "$key")" ] ||
    fail "$key: $(pick "$dir/from.out" "$key") played, $(pick "$dir/to.out" "$key") imported"
done
[ -n "$(pick "$dir/to.out" highScores)" ] || fail "no table of best runs in the state"

# A damaged file changes nothing.
before=$(cat "$dir/to/s.ave" "$dir/to/settings.txt" "$dir/to/highscores.txt" | md5sum)
head -c 40 "$dir/progress.txt" >"$dir/damaged.txt"
if "$tool" import "$dir/damaged.txt" "$dir/to" 2>"$dir/err"; then fail "a damaged file was imported"; fi
grep -q "nothing changed" "$dir/err" || fail "the refusal does not say so: $(cat "$dir/err")"
[ "$(cat "$dir/to/s.ave" "$dir/to/settings.txt" "$dir/to/highscores.txt" | md5sum)" = "$before" ] ||
  fail "the refused import changed the folder"

# Nor does an import into a folder a game plays on.
printf 'seconds 100000\n' >"$dir/hold.txt"
"$game" --headless --data-dir "$dir/to" --script "$dir/hold.txt" >/dev/null 2>&1 &
holder=$!
# The game holds the folder's lock from its start.
sleep 0.5
if "$tool" import "$dir/progress.txt" "$dir/to" 2>"$dir/err"; then fail "imported under a running game"; fi
grep -q "a game is playing" "$dir/err" || fail "the refusal does not name the game: $(cat "$dir/err")"
echo "progress_moves: exported, imported, the same progress; a damaged file and a playing game refused"
