#!/usr/bin/env python3
"""The page's start-up and frame figures in headless Chromium, against the empty SDL page
(bench/web_hello) built with the same libraries and link options, measured in the same run.

Start-up: from the start of the page's load to its first frame (performance.now() at the first
frame), each run in a fresh browser profile (nothing cached, empty storage); the median and the
best of the runs. Frames: each page runs for some seconds (the game with the bot playing in real
time) and reports, every 60 frames, the mean and the slowest time its frame callback took; the
browser's own frame interval is measured alongside.

Usage: web_startup.py [PAGE_FOLDER] [--runs 5] [--seconds 20]
The empty page is built with: cmake --build build-web --target web_hello
"""
import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, PageServer, find_chromium  # noqa: E402

PAGES = {
    # name: (address below the page folder, the first frame's time, its files)
    "empty SDL page": ("hello/", "window.firstFrameAt", ("hello/web_hello.wasm", "hello/web_hello.js")),
    "Moonward": ("", "window.Moonward && Moonward.firstFrameAt",
                 ("moonward.wasm", "moonward.data", "moonward.js")),
}

# Counts the browser's frames for a while and resolves with their mean interval in ms.
FRAME_INTERVAL = """new Promise(function (resolve) {
  let first = null, count = 0;
  function tick(now) {
    if (first === null) first = now;
    if (now - first >= 2000) { resolve((now - first) / count); return; }
    count++;
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
})"""


def sizes(folder, files):
    """Each file's size, raw and gzip-compressed."""
    out = {}
    for name in files:
        data = open(os.path.join(folder, name), "rb").read()
        out[name] = (len(data), len(gzip.compress(data, 9)))
    return out


def first_frame(server, address, expression):
    with Browser() as browser:
        browser.navigate(server.url + address)
        browser.wait_for(lambda: browser.evaluate(expression) is not None, 120, "the first frame")
        return browser.evaluate(expression)


STARTING = 3.0  # seconds after the first frame that count as the start, not as play


def frames(server, address, expression, seconds):
    """The slowest frame of the start; the mean and the slowest frame time of the play after it
    (the page's own figures, every 60 frames, over that many seconds); the browser's frame
    interval."""
    with Browser() as browser:
        browser.navigate(server.url + address)
        browser.wait_for(lambda: browser.evaluate(expression) is not None, 120, "the first frame")
        began = time.monotonic()
        means, start_slowest, slowest = [], 0.0, 0.0
        while time.monotonic() < began + STARTING + seconds:
            browser.pump(1.0)
            stats = browser.evaluate("Module.frameStats || null")
            if not stats:
                continue
            if time.monotonic() < began + STARTING:
                start_slowest = max(start_slowest, stats["slowestMs"])
            else:
                means.append(stats["meanMs"])
                slowest = max(slowest, stats["slowestMs"])
        interval = browser.evaluate(FRAME_INTERVAL)
        return start_slowest, (statistics.mean(means) if means else float("nan")), slowest, interval


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=20)
    options = parser.parse_args()
    folder = os.path.abspath(options.page)
    if not find_chromium():
        sys.exit("web_startup: no Chromium on this machine")
    for name, (address, _, files) in PAGES.items():
        if not os.path.isfile(os.path.join(folder, files[0])):
            sys.exit(f"web_startup: no {name} in {folder} (scripts/web-build.sh, then "
                     "cmake --build build-web --target web_hello)")

    with PageServer(folder) as server:
        for name, (address, expression, files) in PAGES.items():
            each = sizes(folder, files)
            for file, (raw, packed) in each.items():
                print(f"{name}: {file} {raw} bytes, {packed} gzip-compressed")
            print(f"{name}: download {sum(r for r, _ in each.values())} bytes, "
                  f"{sum(p for _, p in each.values())} gzip-compressed")
        first = {}
        for name, (address, expression, files) in PAGES.items():
            runs = [first_frame(server, address, expression) for _ in range(options.runs)]
            first[name] = statistics.median(runs)
            print(f"{name}: first frame {first[name]:.0f} ms after the load began (median of "
                  f"{len(runs)}: {', '.join(f'{r:.0f}' for r in sorted(runs))})")
        print(f"first frame: the game {first['Moonward'] / first['empty SDL page']:.2f} x the empty page")
        frame = {}
        for name, (address, expression, files) in PAGES.items():
            # The game's frames are measured with the bot playing, in real time.
            start, mean, slowest, interval = frames(server, address + ("?autoplay" if address == "" else ""),
                                                    expression, options.seconds)
            frame[name] = mean
            print(f"{name}: slowest frame of the first {STARTING:.0f} s {start:.2f} ms; then over "
                  f"{options.seconds:.0f} s: frame callback mean {mean:.2f} ms, slowest {slowest:.2f} ms; "
                  f"the browser's frame interval {interval:.2f} ms")
        print(f"frame callback: the game {frame['Moonward'] / frame['empty SDL page']:.1f} x the empty page")


if __name__ == "__main__":
    main()
