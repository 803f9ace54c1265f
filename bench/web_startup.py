#!/usr/bin/env python3
"""The page's download, start-up and frame figures in headless Chromium, against the empty SDL
page (bench/web_hello) built with the same libraries and link options, measured in the same run.

Download: the bytes of the first visit, raw and as served (the server's Brotli copies), from the
files and as the browser counted them on the wire up to the first frame. Start-up: from the
start of the page's load to its first frame (performance.now() at the first frame), each run in
a fresh browser profile (nothing cached, empty storage), on the local server and on slow mobile
data (1.6 Mbit/s, 150 ms round trip, the CPU slowed 4x); the median of the runs. Frames: each
page runs for some seconds (the game with the bot playing in real time) and reports, every 60
frames, the mean and the slowest time its frame callback took; the browser's own frame interval
is measured alongside. Memory: the proportional set size (PSS) of the tab's renderer process while it
plays (of the renderer that runs it), the largest of one sample a second (the GPU process, where the browser draws WebGL, is
printed beside it), and the tab's once its garbage is collected. A second visit in the same profile (warm: the game's files and the drawn
pictures kept by the browser) has its first frame printed beside the first visit's.

Usage: web_startup.py [PAGE_FOLDER] [--runs 5] [--slow-runs 3] [--seconds 20]
With MOONWARD_BENCH_SMOKE=1 (a smoke run, as CI's) the defaults are one run each and 1 s of frames.
The empty page is built with: cmake --build build-web --target web_hello
"""
import argparse
import json
import os
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, PageServer, find_chromium  # noqa: E402

SLOW = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 0.75e6 / 8}
SLOW_CPU = 4


def game_files(folder):
    """The files the game's page loads on a first visit: the page, its script and style, the game."""
    index = open(os.path.join(folder, "index.html")).read()
    game = json.loads(index.split("window.MOONWARD_GAME = ", 1)[1].split(";</script>", 1)[0])
    own = re.findall(r'(?:href|src)="(page\.[0-9a-f]{12}\.(?:js|css))"', index)
    return ["index.html"] + own + list(game["files"].values())


PAGES = {
    # name: (address below the page folder, the first frame's time, its files)
    "empty SDL page": ("hello/", "window.firstFrameAt",
                       lambda folder: ["hello/index.html", "hello/web_hello.js", "hello/web_hello.wasm"]),
    "Moonward": ("", "window.Moonward && Moonward.firstFrameAt", game_files),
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
    """Each file's size, raw and as served (its Brotli copy where the build wrote one)."""
    out = {}
    for name in files:
        path = os.path.join(folder, name)
        raw = os.path.getsize(path)
        out[name] = (raw, os.path.getsize(path + ".br") if os.path.isfile(path + ".br") else raw)
    return out


def first_frame(server, address, expression, slow=False):
    """The time to the first frame and the bytes the browser took off the wire until then, on a
    first visit; and the time to the first frame of a second visit in the same profile."""
    with Browser() as browser:
        browser.call("Network.enable", session=True)
        if slow:
            browser.call("Network.emulateNetworkConditions", SLOW, session=True)
            browser.call("Emulation.setCPUThrottlingRate", {"rate": SLOW_CPU}, session=True)
        browser.navigate(server.url + address)
        browser.wait_for(lambda: browser.evaluate(expression) is not None, 240, "the first frame")
        wire = sum(p.get("encodedDataLength", 0) for m, p in browser.events if m == "Network.loadingFinished")
        cold = browser.evaluate(expression)
        # What the first visit keeps (the offline worker, the drawn pictures) is stored meanwhile.
        browser.pump(3)
        browser.navigate(server.url + address)
        browser.wait_for(lambda: browser.evaluate(expression) is not None, 240, "the second visit's first frame")
        return cold, wire, browser.evaluate(expression)


def pss_mib(pid):
    """A process's proportional set size in MiB (0 when it is gone)."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


def browser_processes(browser):
    """The browser's descendant processes by kind: {"renderer": [pids], "gpu-process": [pids], ...}."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    kinds, family = {}, {browser.process.pid}
    for pid in sorted(parents):
        chain, up = [], pid
        while up in parents and up not in family and up > 1:
            chain.append(up)
            up = parents[up]
        if up not in family:
            continue
        family.update(chain)
    for pid in family - {browser.process.pid}:
        try:
            args = open(f"/proc/{pid}/cmdline").read().replace("\0", " ").split()
        except OSError:
            continue
        kind = next((a.split("=", 1)[1] for a in args if a.startswith("--type=")), None)
        if kind:
            kinds.setdefault(kind, []).append(pid)
    return kinds


def cpu_ticks(pid):
    """A process's CPU time so far, in clock ticks (0 when it is gone)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError, ValueError):
        return 0


class TabMemory:
    """The PSS of the tab's renderer and of the GPU process, sampled while the page plays. The
    browser keeps several renderers (a spare one, the blank page's): the tab's is the one that
    works, the one whose CPU time grew the most between the first sample and the last."""

    def __init__(self, browser):
        self.browser = browser
        self.first_ticks = None
        self.samples = {}  # renderer: its PSS samples, each with the GPU process's at that time

    def sample(self):
        kinds = browser_processes(self.browser)
        renderers = kinds.get("renderer", [])
        if self.first_ticks is None:
            self.first_ticks = {pid: cpu_ticks(pid) for pid in renderers}
        gpu = sum(pss_mib(p) for p in kinds.get("gpu-process", []))
        for pid in renderers:
            self.samples.setdefault(pid, []).append((pss_mib(pid), gpu))

    def tab(self):
        return max(self.samples, key=lambda pid: cpu_ticks(pid) - (self.first_ticks or {}).get(pid, 0))

    def largest(self):
        """(tab's PSS, GPU process's PSS) at the sample where the tab's was largest."""
        return max(self.samples[self.tab()]) if self.samples else (0.0, 0.0)

    def after_collection(self):
        """The tab's PSS once the page's garbage is collected (what it holds alive: the browser
        collects the rest when it needs the memory)."""
        if not self.samples:
            return 0.0
        self.browser.call("HeapProfiler.collectGarbage", session=True)
        self.browser.pump(1.0)
        return pss_mib(self.tab())


STARTING = 3.0  # seconds after the first frame that count as the start, not as play


def frames(server, address, expression, seconds):
    """The slowest frame of the start; the mean and the slowest frame time of the play after it
    (the page's own figures, every 60 frames, over that many seconds); the browser's frame
    interval; the tab's memory while it plays (the largest sample of its renderer, with the GPU
    process's at that sample)."""
    with Browser() as browser:
        browser.navigate(server.url + address)
        browser.wait_for(lambda: browser.evaluate(expression) is not None, 120, "the first frame")
        began = time.monotonic()
        means, start_slowest, slowest, memory = [], 0.0, 0.0, TabMemory(browser)
        while time.monotonic() < began + STARTING + seconds:
            browser.pump(1.0)
            if time.monotonic() >= began + STARTING:
                memory.sample()
            stats = browser.evaluate("Module.frameStats || null")
            if not stats:
                continue
            if time.monotonic() < began + STARTING:
                start_slowest = max(start_slowest, stats["slowestMs"])
            else:
                means.append(stats["meanMs"])
                slowest = max(slowest, stats["slowestMs"])
        interval = browser.evaluate(FRAME_INTERVAL)
        return (start_slowest, (statistics.mean(means) if means else float("nan")), slowest, interval,
                memory.largest() + (memory.after_collection(),))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    smoke = os.environ.get("MOONWARD_BENCH_SMOKE", "") not in ("", "0")
    parser.add_argument("--runs", type=int, default=1 if smoke else 5)
    parser.add_argument("--slow-runs", type=int, default=1 if smoke else 3)
    parser.add_argument("--seconds", type=float, default=1 if smoke else 20)
    options = parser.parse_args()
    folder = os.path.abspath(options.page)
    if not find_chromium():
        sys.exit("web_startup: no Chromium on this machine")
    for name, (address, _, files) in PAGES.items():
        if not os.path.isfile(os.path.join(folder, address, "index.html")):
            sys.exit(f"web_startup: no {name} in {folder} (scripts/web-build.sh, then "
                     "cmake --build build-web --target web_hello)")

    with PageServer(folder) as server:
        served = {}
        for name, (address, expression, files) in PAGES.items():
            each = sizes(folder, files(folder))
            for file, (raw, packed) in each.items():
                print(f"{name}: {file} {raw} bytes, {packed} as served")
            served[name] = sum(p for _, p in each.values())
            print(f"{name}: download {sum(r for r, _ in each.values())} bytes raw, {served[name]} as served "
                  f"({served[name] / 1e6:.3f} MB)")
        print(f"download as served: the game {served['Moonward'] / served['empty SDL page']:.2f} x the empty page")
        for slow, runs_wanted, where in ((False, options.runs, "local server"),
                                         (True, options.slow_runs, "slow mobile data")):
            first, warm = {}, {}
            for name, (address, expression, files) in PAGES.items():
                runs = [first_frame(server, address, expression, slow) for _ in range(runs_wanted)]
                first[name] = statistics.median(r for r, _, _ in runs)
                warm[name] = statistics.median(r for _, _, r in runs)
                print(f"{name}, {where}: first frame {first[name]:.0f} ms after the load began (median of "
                      f"{len(runs)}: {', '.join(f'{r:.0f}' for r, _, _ in sorted(runs))}); "
                      f"{statistics.median(w for _, w, _ in runs):.0f} bytes on the wire until then; "
                      f"second visit {warm[name]:.0f} ms ({', '.join(f'{r:.0f}' for _, _, r in sorted(runs))})")
            print(f"first frame, {where}: the game {first['Moonward'] / first['empty SDL page']:.2f} x the empty page; "
                  f"second visit {warm['Moonward'] / warm['empty SDL page']:.2f} x the empty page's second visit, "
                  f"{warm['Moonward'] / first['empty SDL page']:.2f} x its first")
        frame, memory = {}, {}
        for name, (address, expression, files) in PAGES.items():
            # The game's frames are measured with the bot playing, in real time.
            start, mean, slowest, interval, (tab, gpu, collected) = frames(
                server, address + ("?autoplay" if address == "" else ""), expression, options.seconds)
            frame[name], memory[name] = mean, tab
            print(f"{name}: slowest frame of the first {STARTING:.0f} s {start:.2f} ms; then over "
                  f"{options.seconds:.0f} s: frame callback mean {mean:.2f} ms, slowest {slowest:.2f} ms; "
                  f"the browser's frame interval {interval:.2f} ms; tab memory (PSS) {tab:.1f} MiB "
                  f"({collected:.1f} MiB once its garbage is collected), the GPU process {gpu:.1f} MiB")
        print(f"frame callback: the game {frame['Moonward'] / frame['empty SDL page']:.1f} x the empty page")
        if memory["empty SDL page"] > 0:
            print(f"tab memory, playing: the game {memory['Moonward'] / memory['empty SDL page']:.2f} x the empty page")


if __name__ == "__main__":
    main()
