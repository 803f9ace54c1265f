#!/usr/bin/env python3
"""The page's pictures in headless Chromium: drawn for the canvas the page lays out, in the
screen's own pixels (a phone's three a page pixel count three times, and a phone on its side gets
the pictures it needs once turned upright, which a desktop's wide window does not); kept in the browser after a first visit and read back
on the next; a kept book that was damaged is not used but drawn afresh, and kept again.

Usage: browser_art.py PAGE_FOLDER [--keep DIR]   (screenshots of the visits are kept in DIR)
"""
import argparse
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, find_chromium  # noqa: E402
from browser_plays import looks_like_the_game  # noqa: E402

DRAWN_FOR = re.compile(r"The pictures are at scale ([0-9.]+) for a canvas of (\d+) x (\d+) pixels")
# (page width, height, device pixels a page pixel, the canvas in the screen's pixels, the scale)
CANVASES = [
    (540, 960, 1, (540, 960), 0.5),
    (360, 640, 1, (360, 640), 0.375),     # a third, up to the next eighth
    (390, 844, 3, (1170, 2532), 1.0),     # the phone: above the natural size, which is the most
    (844, 390, 3, (2532, 1170), 1.0),     # on its side: drawn for the phone turned upright
    (1600, 900, 1, (1600, 900), 0.5),     # a wide desktop window, which is not turned: its height decides
]
# A few bytes in the middle of the kept book changed, as a disk fault or another program might.
DAMAGE_THE_BOOK = """new Promise(function (resolve, reject) {
  const open = indexedDB.open('/art');
  open.onerror = reject;
  open.onsuccess = function () {
    const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const get = store.get('/art/book');
    get.onsuccess = function () {
      const entry = get.result;
      if (!entry) { resolve(0); return; }
      const middle = entry.contents.length >> 1;
      for (let i = 0; i < 16; i++) entry.contents[middle + i] ^= 0x5a;
      store.put(entry, '/art/book');
      store.transaction.oncomplete = function () { resolve(entry.contents.length); };
    };
  };
})"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def metrics(browser, width, height, ratio):
    phone = ratio != 1
    browser.call("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone}, session=True)
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5 if phone else 1},
                 session=True)


def visit(browser, server):
    """Opens the page afresh; its log until the pictures are settled (kept or read back)."""
    browser.console.clear()
    browser.navigate(server.url)
    browser.wait_for(lambda: any(line.startswith("PAGE the pictures") for line in browser.console)
                     or browser.exceptions, 120, "the pictures kept or read back")
    check(not browser.exceptions, f"the page threw: {browser.exceptions[:1]}")
    return [line for line in browser.console if "picture" in line]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--keep")
    options = parser.parse_args()
    if not find_chromium():
        print("browser_art: no Chromium on this machine")
        return 77
    folder = os.path.abspath(options.page)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print(f"browser_art: no web build in {folder} (scripts/web-build.sh makes it)")
        return 77
    keep = options.keep or tempfile.mkdtemp(prefix="moonward-web-art-")
    os.makedirs(keep, exist_ok=True)
    log = (lambda line: print("  |", line)) if os.environ.get("MOONWARD_WEB_TEST_VERBOSE") else None

    with PageServer(folder) as server:
        # The scale follows the canvas the page has laid out when the game starts.
        with Browser(log=log) as browser:
            for width, height, ratio, canvas, scale in CANVASES:
                metrics(browser, width, height, ratio)
                lines = visit(browser, server)
                said = next((DRAWN_FOR.search(line) for line in lines if DRAWN_FOR.search(line)), None)
                check(said, f"a {width}x{height} page at {ratio}x said nothing of its pictures' scale: {lines}")
                seen = (float(said.group(1)), (int(said.group(2)), int(said.group(3))))
                check(seen == (scale, canvas), f"a {width}x{height} page at {ratio}x: pictures at scale {seen[0]} "
                      f"for a canvas of {seen[1]}, not {scale} for {canvas}")
            print("the pictures follow the canvas:", [(c[3], c[4]) for c in CANVASES])

        # Kept after a first visit, read back on the next; a damaged book is drawn afresh.
        with Browser(log=log) as browser:
            first = visit(browser, server)
            check(any("kept in /art/book" in line for line in first), f"the first visit kept nothing: {first}")
            check(any("PAGE the pictures are kept in the browser" in line for line in first),
                  f"the browser did not store the pictures: {first}")
            second = visit(browser, server)
            check(any("read back from /art/book" in line for line in second), f"the second visit drew again: {second}")
            browser.pump(0.5)
            shot = browser.screenshot()
            with open(os.path.join(keep, "read-back.png"), "wb") as f:
                f.write(shot)
            ok, seen = looks_like_the_game(shot)
            check(ok, f"the pictures read back do not look like the game ({seen}); see {keep}/read-back.png")

            check(browser.evaluate(DAMAGE_THE_BOOK) > 0, "no kept book in the browser to damage")
            damaged = visit(browser, server)
            check(any("are not used" in line and "drawn afresh" in line for line in damaged),
                  f"a damaged book was not refused: {damaged}")
            check(not any("read back" in line for line in damaged), f"a damaged book was used: {damaged}")
            check(any("kept in /art/book" in line for line in damaged), f"the redrawn book was not kept: {damaged}")
            browser.pump(0.5)
            ok, seen = looks_like_the_game(browser.screenshot())
            check(ok, f"after a damaged book the page does not show the game ({seen})")
            again = visit(browser, server)
            check(any("read back from /art/book" in line for line in again), f"the book kept again was not read: {again}")
            print("kept, read back, a damaged one refused and drawn afresh:",
                  next(line for line in damaged if "are not used" in line))

    print("browser_art: the page draws its pictures for its canvas and keeps them")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, TimeoutError, RuntimeError) as e:
        print("browser_art: FAILED:", e)
        sys.exit(1)
