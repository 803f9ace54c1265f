#!/usr/bin/env bash
# Measures the sound mix as the player hears it: the game plays itself in a window on a virtual
# display for a while, its sound written by SDL's disk audio driver (32-bit float, mono, 44.1 kHz),
# once with the music alone, once with the effects alone, once with both. Prints the music's RMS,
# the effects' RMS while one sounds, the gap between them in dB, and the peaks of the whole mix.
#   scripts/measure-mix.sh [SECONDS] [BUILD]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_PLAYED="${1:-40}"
BUILD="${2:-$ROOT/build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

play() {  # NAME MUSIC-OFF SFX-OFF (the settings keep a switched-off sound as 1)
    mkdir -p "$WORK/$1"
    printf 'new_tutorial=1\nmusic=%s\nsfx=%s\n' "$2" "$3" >"$WORK/$1/settings.txt"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/$1.raw" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/moonward" --autoplay --seed 5 \
        --screen 540x960 --data-dir "$WORK/$1" --quit-after "$SECONDS_PLAYED" >/dev/null 2>&1
}
play music 0 1
play effects 1 0
play both 0 0

python3 - "$WORK" <<'PY'
import math, struct, sys
work = sys.argv[1]
rate = 44100
def load(name):
    data = open(f"{work}/{name}.raw", "rb").read()
    n = len(data) // 4
    return struct.unpack(f"<{n}f", data[: n * 4])
def windows(x, seconds=0.05):
    w = int(rate * seconds)
    for i in range(0, len(x) - w, w):
        seg = x[i : i + w]
        yield math.sqrt(sum(v * v for v in seg) / w)
def db(v):
    return 20 * math.log10(max(v, 1e-9))
skip = 5 * rate  # past the title: the run's music volume
music = load("music")[skip:]
effects = load("effects")[skip:]
both = load("both")
m = math.sqrt(sum(v * v for v in music) / max(len(music), 1))
active = sorted(r for r in windows(effects) if r > 0.01)
e = active[len(active) // 2] if active else 0
e90 = active[int(len(active) * 0.9)] if active else 0
peak = max(abs(v) for v in both)
clipped = sum(1 for v in both if abs(v) > 1)
print(f"music RMS in play      {m:.4f} ({db(m):6.1f} dBFS)")
print(f"effects RMS, sounding  {e:.4f} ({db(e):6.1f} dBFS), 90th percentile {e90:.4f}")
print(f"music under effects    {db(e) - db(m):.1f} dB")
print(f"mix peak               {peak:.3f}, samples over 1.0: {clipped}")
PY
