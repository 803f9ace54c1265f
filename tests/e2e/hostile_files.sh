#!/usr/bin/env bash
# The ways a hostile tester lost a good record, each run against the built game and backup tool:
# two games on one folder, a file made unreadable then damaged, one bad settings line, pipes and
# links in the folder, a read-only folder. Every case must keep the good record.
# Usage: hostile_files.sh MOONWARD MOONWARD_SAVE
set -u
game=$1 tool=$2
root=$(mktemp -d)
chmod 755 "$root"
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
money() { sed -n 's/.*"total_money":\(-\{0,1\}[0-9]*\).*/\1/p'; }
good_json='{"total_money":137,"skines":[0,1,2,5,9],"exp":123.4}'
printf '%s\n' "$good_json" >"$root/good.json"
printf 'state\n' >"$root/state.txt"
# Root reads and writes past any permission: those cases run as an unprivileged account.
as_player() { if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }
fresh() { # a data folder holding the good record, owned by the player
  local d="$root/$1"
  mkdir -p "$d"
  "$tool" write "$root/good.json" "$d/s.ave" || fail "$1: cannot write the good record"
  printf 'new_tutorial=1\n' >"$d/settings.txt"
  [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$d"
  echo "$d"
}

echo "== two games on one folder"
d=$(fresh two)
script="$root/long.txt"
# Headless frames run as fast as they can: a climb far longer than the test lasts, so the first
# game is still playing (and saving) when the second starts and when it is killed.
{ echo "autoplay on"; for _ in $(seq 1 30000); do printf 'seconds 0.5\nstate\nclick Restart\n'; done; } >"$script"
"$game" --headless --seed 11 --data-dir "$d" --script "$script" >"$root/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 100); do grep -q STATE "$root/first.txt" 2>/dev/null && break; sleep 0.1; done
"$game" --headless --data-dir "$d" --script "$root/state.txt" >"$root/second.txt" 2>&1
rc=$?
kill -0 $first 2>/dev/null || fail "the first game ended before the second was through: the check proves nothing"
[ $rc = 1 ] || fail "the second game exited $rc, not 1"
grep -q "another Moonward is using the data folder" "$root/second.txt" || fail "the second game did not say why"
grep -q STATE "$root/second.txt" && fail "the second game ran"
sleep 1
kill -0 $first 2>/dev/null || fail "the first game ended before it was killed"
kill -9 $first 2>/dev/null
wait $first 2>/dev/null
seen=$(grep STATE "$root/first.txt" | tail -1 | money)
stored=$("$tool" dump "$d/s.ave" | money)
echo "first game killed with $seen coins seen, $stored in the file; second game: exit $rc"
[ "${stored:-0}" -ge "${seen:-999999}" ] || fail "coins lost: $seen seen, ${stored:-none} stored"
[ "${seen:-0}" -gt 137 ] || fail "the first game collected no coin: the check proves little"

echo "== unreadable (no permission), then damaged"
d=$(fresh perm)
chmod 000 "$d/s.ave"
out=$(as_player "$game" --headless --data-dir "$d" --script "$root/state.txt" 2>&1)
echo "$out" | grep -q "cannot be read" || fail "no warning for an unreadable file"
[ "$(echo "$out" | grep STATE | money)" = 0 ] || fail "the unreadable run did not start a new record"
ls "$d" | grep -q damaged && fail "an unreadable file was moved aside"
chmod 644 "$d/s.ave"
[ "$("$tool" dump "$d/s.ave")" = "$good_json" ] || fail "the unreadable good record changed"
out=$(as_player "$game" --headless --data-dir "$d" --script "$root/state.txt" 2>&1)
[ "$(echo "$out" | grep STATE | money)" = 137 ] || fail "the readable record was not loaded again"
for round in 1 2; do
  printf 'damage %s' "$round" >"$d/s.ave"
  as_player "$game" --headless --data-dir "$d" --script "$root/state.txt" >/dev/null 2>&1 || fail "damaged run $round"
done
copies=$(ls "$d" | grep -c '^s\.ave\.damaged')
[ "$copies" = 2 ] || fail "$copies damaged copies kept, not 2"
[ "$(cat "$d/s.ave.damaged")" = "damage 1" ] || fail "the first damaged copy was replaced"
echo "kept: $(ls "$d" | grep damaged | tr '\n' ' ')"

echo "== one bad settings line"
d=$(fresh settings)
printf 'Level=4\r\nidioma = 1\nzelk_score=99999999999\nnew_tutorial=1\n' >"$d/settings.txt"
out=$("$game" --headless --data-dir "$d" --script "$root/state.txt" 2>&1)
state=$(echo "$out" | grep STATE)
echo "$state" | grep -q '"Level":4' || fail "the level was lost: $state"
echo "$state" | grep -q '"idioma":1' || fail "the language was lost"
echo "$out" | grep -q "line 3 ('zelk_score=99999999999')" || fail "the bad line was not named"
grep -q '^Level=4$' "$d/settings.txt" || fail "the rewritten settings lost the level"
cmp -s "$d/settings.txt.damaged" <(printf 'Level=4\r\nidioma = 1\nzelk_score=99999999999\nnew_tutorial=1\n') ||
  fail "the original settings were not kept aside"
echo "$out" | grep "left out"

echo "== pipes"
d=$(fresh fifo)
rm "$d/s.ave" "$d/settings.txt"
mkfifo "$d/s.ave" "$d/settings.txt"
timeout 60 "$game" --headless --data-dir "$d" --script "$root/state.txt" >"$root/fifo.txt" 2>&1
rc=$?
[ $rc = 0 ] || fail "the game with pipes exited $rc (124: it hung)"
[ -p "$d/s.ave" ] && [ -p "$d/settings.txt" ] || fail "a pipe was replaced"
timeout 10 "$tool" dump "$d/s.ave" >/dev/null 2>"$root/dump.txt"
rc=$?
[ $rc = 1 ] || fail "dump of a pipe exited $rc (124: it hung)"
grep -h "pipe" "$root/fifo.txt" "$root/dump.txt" | head -3
# A pipe under the old fixed temporary name, and one named as this game names its temporaries.
d=$(fresh fifo-temp)
mkfifo "$d/s.ave.tmp" "$d/s.ave.tmp-1-2-3-0" "$d/settings.txt.tmp"
# A climb that picks up coins, so the game saves beside the pipes.
{ echo "state"; echo "autoplay on"; for _ in $(seq 1 400); do printf 'seconds 0.5\nstate\nclick Restart\n'; done; } >"$root/climb.txt"
timeout 60 "$game" --headless --seed 11 --data-dir "$d" --script "$root/climb.txt" >"$root/fifo-temp.txt" 2>&1
rc=$?
[ $rc = 0 ] || fail "the game with pipes as temporaries exited $rc (124: it hung)"
[ "$(grep STATE "$root/fifo-temp.txt" | head -1 | money)" = 137 ] || fail "the record beside piped temporaries was not played"
seen=$(grep STATE "$root/fifo-temp.txt" | tail -1 | money)
stored=$("$tool" dump "$d/s.ave" | money)
[ "${seen:-0}" -gt 137 ] && [ "${stored:-0}" = "$seen" ] ||
  fail "the climb beside piped temporaries was not saved: ${seen:-none} coins seen, ${stored:-none} stored"
[ -p "$d/s.ave.tmp" ] && [ -p "$d/s.ave.tmp-1-2-3-0" ] || fail "a piped temporary was replaced"

echo "== links"
d=$(fresh links)
outside="$root/outside.ave"
"$tool" write "$root/good.json" "$outside"
before=$(sha256sum <"$outside")
rm "$d/s.ave"
ln -s "$outside" "$d/s.ave.tmp" # a trap under the old fixed temporary name
"$game" --headless --data-dir "$d" --script "$root/state.txt" >/dev/null 2>&1 || fail "the game with a planted link"
[ "$(sha256sum <"$outside")" = "$before" ] || fail "a save wrote through the planted link"
"$tool" dump "$d/s.ave" >/dev/null || fail "the game's own save is not readable"
rm "$d/s.ave"
ln -s "$outside" "$d/s.ave"
out=$("$game" --headless --data-dir "$d" --script "$root/state.txt" 2>&1)
[ -L "$d/s.ave" ] || fail "the linked progress file was replaced"
[ "$(sha256sum <"$outside")" = "$before" ] || fail "the file behind the link changed"
echo "$out" | grep -q "symbolic link" || fail "no warning for a linked progress file"
"$tool" write "$root/good.json" "$d/s.ave" 2>"$root/tool.txt" && fail "the tool wrote over a link"
[ -L "$d/s.ave" ] || fail "the tool replaced a link"
if [ "$(id -u)" = 0 ] && mknod "$root/null" c 1 3 2>/dev/null; then
  "$tool" write "$root/good.json" "$root/null" 2>>"$root/tool.txt" && fail "the tool wrote over a device"
  [ -c "$root/null" ] || fail "the tool replaced a device node"
fi
cat "$root/tool.txt"

echo "== records the game would refuse"
printf '{"total_money":1,"skines":[%s],"exp":0}\n' "$(seq -s, 0 99999)" >"$root/many.json"
"$tool" write "$root/many.json" "$root/many.ave" 2>&1 && fail "the tool wrote more skins than the game reads"
[ -e "$root/many.ave" ] && fail "a refused record left a file"
printf '{"total_money":-5,"skines":[0,1],"exp":0}\n' >"$root/negative.json"
"$tool" write "$root/negative.json" "$root/negative.ave" 2>"$root/neg.txt" || fail "negative coins not written"
grep -q "negative coins" "$root/neg.txt" || fail "no warning for negative coins"
"$tool" dump "$root/negative.ave" 2>&1 >/dev/null | grep -q "negative coins" || fail "dump did not warn"
# Experience that is not a finite number never levels up and reads "nan/500": a damaged record.
for exp in '"NaN"' '"Infinity"' '"-Infinity"'; do
  printf '{"total_money":1,"skines":[0,1],"exp":%s}\n' "$exp" >"$root/exp.json"
  "$tool" write "$root/exp.json" "$root/exp.ave" 2>&1 && fail "the tool wrote exp $exp"
  [ -e "$root/exp.ave" ] && fail "a refused exp $exp left a file"
done
# The same record with its experience made NaN in place (123.4 is 9a99999999d95e40).
"$tool" write "$root/good.json" "$root/good.ave"
perl -0777 -pe 's/\x9a\x99\x99\x99\x99\xd9\x5e\x40/\x00\x00\x00\x00\x00\x00\xf8\x7f/' "$root/good.ave" >"$root/nan.ave"
cmp -s "$root/good.ave" "$root/nan.ave" && fail "no experience found to make NaN"
"$tool" dump "$root/nan.ave" 2>&1 && fail "dump read a NaN experience"

echo "== read-only folder"
d=$(fresh readonly)
chmod 555 "$d"
out=$(as_player "$game" --headless --data-dir "$d" --script "$root/state.txt" 2>&1)
rc=$?
chmod 755 "$d"
[ $rc = 0 ] || fail "the game refused a read-only folder (exit $rc): $out"
[ "$(echo "$out" | grep STATE | money)" = 137 ] || fail "the record in a read-only folder was not played"
echo "$out" | grep "read-only"

echo "hostile files: $failures failures"
[ $failures = 0 ]
