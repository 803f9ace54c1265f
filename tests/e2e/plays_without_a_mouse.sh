#!/usr/bin/env bash
# A whole visit with the keyboard alone, then with a game controller alone: each script starts a
# run, steers it, pauses, resumes, loses it, restarts, and visits and leaves the skin screen; the
# states it prints say each step happened. Usage: plays_without_a_mouse.sh MOONWARD SCRIPTS_DIR
set -u
game=$1 scripts=$2
fail() { echo "FAIL ($name): $*" >&2; exit 1; }

for name in keyboard_alone gamepad_alone; do
  dir=$(mktemp -d)
  out=$("$game" --headless --data-dir "$dir" --script "$scripts/$name.txt" 2>&1)
  code=$?
  rm -rf "$dir"
  [ "$code" = 0 ] || fail "the game ended with $code: $out"
  mapfile -t s < <(printf '%s\n' "$out" | sed -n 's/^STATE //p')
  [ "${#s[@]}" = 9 ] || fail "${#s[@]} states, not 9"
  has() { printf '%s' "${s[$1]}" | grep -qF -- "$2" || fail "state $1 lacks $2"; }
  pose() { printf '%s' "${s[$1]}" | grep -o '"character":{[^}]*}'; }

  has 0 '"gameOver":false' && has 0 '"character":{"x":-'  # steered left, in the air
  has 1 '"paused":true' && has 1 '"highlight":"Resume"'
  has 2 '"paused":true'
  [ "$(pose 1)" = "$(pose 2)" ] || fail "the character moved while paused: $(pose 1) then $(pose 2)"
  has 3 '"paused":false' && has 3 '"highlight":null'
  [ "$(pose 3)" != "$(pose 2)" ] || fail "the character did not move on after the pause"
  has 4 '"gameOver":true' && has 4 '"highlight":"Restart"' && has 4 '"highScores":[{"score":'
  has 5 '"scene":0' && has 5 '"gameOver":false' && has 5 '"cantDeaths":1'
  has 6 '"highlight":"buttonSkins"'
  has 7 '"scene":1'
  has 8 '"scene":0' && has 8 '"gameOver":false'
  echo "$name: started, steered, paused, resumed, lost, restarted, skins visited and left"
done
