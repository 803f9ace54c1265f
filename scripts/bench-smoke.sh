#!/usr/bin/env bash
# Runs every benchmark once as a smoke run (MOONWARD_BENCH_SMOKE=1: its smallest settings, the
# window and browser ones at their shortest), to show that each still plays through and prints
# its closing ratio. No timing is judged. bench-smoke.sh BUILD [WEB_BUILD]
#   BUILD      a build with the benchmarks (CI: its Release build)
#   WEB_BUILD  the web build for bench/web_startup.py (default build-web); its empty SDL page is
#              built here
# The benchmarks that need PostgreSQL or Chromium run where those are installed, and are named as
# skipped otherwise.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:?usage: bench-smoke.sh BUILD [WEB_BUILD]}" && pwd)"
WEB_BUILD="${2:-$ROOT/build-web}"
say() { echo "bench-smoke: $*" >&2; }

# What each benchmark prints last, the line that shows it ran through to its figures. A benchmark
# missing here fails the run, so a new one gets its line and is smoke-run too.
declare -A CLOSING=(
    [bench_attract_frame]="heap allocations per frame of the show (best run):"
    [bench_frame]="runtime frame / bare loop ="
    [bench_game_frame]="game frame / bare physics step:"
    [bench_render]="drawn game frame / empty frame"
    [bench_save]="every frame saving, written in place / a frame without:"
    [bench_scores]="SQLite, 1000 players:"
    [bench_startup]="peak memory"
    [scores_postgres.py]="PostgreSQL, 1000 players:"
    [web_startup.py]="frame callback: the game"
)

export MOONWARD_BENCH_SMOKE=1 SDL_AUDIODRIVER=dummy
# The benchmarks' throwaway folders go into one of the run's own, removed at the end.
work="$(mktemp -d "${TMPDIR:-/tmp}/moonward-bench-smoke-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# Open to all as /tmp is: the PostgreSQL server of scores_postgres.py runs as its own account.
chmod 1777 "$work"
export TMPDIR="$work"

failed=() skipped=()
# run NAME COMMAND...: runs it, its output kept in the work folder, and looks for its closing line.
run() {
    local name="$1" began=$SECONDS rc=0
    shift
    local expected="${CLOSING[$name]:-}"
    if [ -z "$expected" ]; then
        say "$name: no closing line is known for it: add one to CLOSING in scripts/bench-smoke.sh"
        failed+=("$name")
        return
    fi
    "$@" >"$work/$name.out" 2>&1 || rc=$?
    if [ "$rc" -ne 0 ] || ! grep -qF -- "$expected" "$work/$name.out"; then
        say "$name: FAILED (exit code $rc; expected a line with \"$expected\"):"
        tail -n 40 "$work/$name.out" >&2
        failed+=("$name")
        return
    fi
    # The closing lines, without the colour codes the benchmark library may leave before them.
    grep -F -- "$expected" "$work/$name.out" | sed -e 's/\x1b\[[0-9;]*m//g' -e "s|^|bench-smoke: $name: |" >&2
    say "$name: ran in $((SECONDS - began)) s"
}

shopt -s nullglob
programs=("$BUILD"/bench_*)
[ ${#programs[@]} -gt 0 ] || { say "no benchmarks in $BUILD (built with -DMOONWARD_BENCH=ON?)"; exit 1; }
for program in "${programs[@]}"; do
    [ -x "$program" ] || continue
    # One virtual display each: the start-up benchmark opens windows, the render one draws offscreen.
    run "$(basename "$program")" xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
done
for name in "${!CLOSING[@]}"; do
    if [[ "$name" == bench_* && ! -x "$BUILD/$name" ]]; then
        say "$name: not in $BUILD"
        failed+=("$name")
    fi
done

if python3 - "$ROOT/tests/scores" <<'PY'; then
import sys
sys.path.insert(0, sys.argv[1])
import postgres_server
sys.exit(0 if postgres_server.available() else 1)
PY
    run scores_postgres.py python3 "$ROOT/bench/scores_postgres.py" "$BUILD"
else
    say "scores_postgres.py: SKIPPED: no PostgreSQL server here (Debian package postgresql)"
    skipped+=(scores_postgres.py)
fi

if ! command -v chromium >/dev/null 2>&1; then
    say "web_startup.py: SKIPPED: no Chromium here (Debian package chromium)"
    skipped+=(web_startup.py)
elif [ ! -f "$WEB_BUILD/build.ninja" ]; then
    say "web_startup.py: SKIPPED: no web build in $WEB_BUILD (scripts/web-build.sh makes it)"
    skipped+=(web_startup.py)
else
    cmake --build "$WEB_BUILD" --target web_hello >"$work/web_hello.out" 2>&1 || {
        cat "$work/web_hello.out" >&2
        exit 1
    }
    run web_startup.py python3 "$ROOT/bench/web_startup.py" "$WEB_BUILD"
fi

[ ${#skipped[@]} -eq 0 ] || say "skipped: ${skipped[*]}"
if [ ${#failed[@]} -ne 0 ]; then
    say "failed: ${failed[*]}"
    exit 1
fi
say "every benchmark ran through"
