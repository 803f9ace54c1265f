#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each one for a bounded time on a copy
# of its seed corpus (fuzz/corpus/<target>, or the folder named by the target's first word).
#
#   fuzz/run.sh [SECONDS]       seconds per target, 60 by default
#
# FUZZ_BUILD_DIR picks the build folder (build-fuzz in the checkout by default). Findings are
# written to <build>/artifacts/; the script exits non-zero when a target found one.
set -euo pipefail

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh [SECONDS]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

# Coverage instrumentation for the libraries too, not only for the targets' own files, and
# undefined behaviour stops the run instead of printing a line.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DMOONWARD_FUZZ=ON -DMOONWARD_SDL=OFF -DMOONWARD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null

targets=()
for src in "$root"/fuzz/*.cpp; do
    targets+=("fuzz_$(basename "$src" .cpp)")
done
ninja -C "$build" "${targets[@]}"

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    corpus="$root/fuzz/corpus/$name"
    [[ -d $corpus ]] || corpus="$root/fuzz/corpus/${name%%_*}"
    work=$(mktemp -d)
    if [[ -d $corpus ]]; then cp -r "$corpus"/. "$work"/; fi
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1
          -artifact_prefix="$build/artifacts/$name-")
    [[ -f $root/fuzz/$name.dict ]] && args+=(-dict="$root/fuzz/$name.dict")
    echo "== $target: ${seconds}s on $(ls "$work" | wc -l) seeds"
    set +e
    "$build/$target" "${args[@]}" "$work" >"$build/$name.log" 2>&1
    rc=$?
    set -e
    grep -E '^#[0-9]+ +(DONE|INITED)|stat::number_of_executed_units|stat::peak_rss_mb|cov:' "$build/$name.log" | tail -4
    if [[ $rc -ne 0 ]]; then
        echo "!! $target stopped with status $rc: see $build/$name.log and $build/artifacts/"
        status=1
    fi
    rm -rf "$work"
done
exit $status
