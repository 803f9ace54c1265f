#!/usr/bin/env python3
"""The web build plays in a real browser: headless Chromium opens the built page from a local
server (an address the game refuses shows why), a script of the game's own commands plays a
minute of autoplay, the state shows a score and no error, a screenshot shows the game, and after
a reload the coins are still there; every vibration of the game asks the browser to vibrate; a
Spanish game stops on a page in Spanish. The progress file the page exports (downloaded by the
browser) is imported and read by moonward-save.

Usage: browser_plays.py PAGE_FOLDER [--save-tool build/moonward-save] [--keep DIR]
Prints the figures it measured (first frame, frame time, download sizes) as it goes.
"""
import argparse
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, find_chromium, png_pixels  # noqa: E402

# A first launch: the bot plays a minute, then on (restarting after a fall) until it has coins
# worth finding again after the reload.
MORE_STATES = 8
PLAY = "frames 30\nautoplay on\nseconds 60\nstate\n" + "seconds 15\nstate\n" * MORE_STATES + "autoplay off\n"
PAGE_TIMEOUT = 240  # seconds for a minute of play, on a slow shared machine


class Failure(Exception):
    pass


# The page's notice, or "" while it is hidden. Read while a page loads, the notice may not be
# there yet: that too is "".
NOTICE = ("(() => { const box = document.getElementById('notice'), text = document.getElementById('notice-text');"
          " return !box || !text || box.hidden ? '' : text.textContent; })()")

def check(condition, message):
    if not condition:
        raise Failure(message)


def open_page(browser, server, script, flags=""):
    browser.console.clear()
    query = urllib.parse.urlencode({"script": script})
    browser.navigate(server.url + "?" + (flags + "&" if flags else "") + query)


def wait_for_states(browser, count, what):
    browser.wait_for(lambda: len(browser.states()) >= count or browser.exceptions, PAGE_TIMEOUT, what)
    if browser.exceptions:
        raise Failure(f"{what}: the page threw: {browser.exceptions[0]}")
    return browser.states()[count - 1]


def looks_like_the_game(png):
    """The screenshot is a drawn picture, not a blank or single-colour page: many colours, no
    colour covering most of it, and different pictures in its upper and lower halves."""
    width, height, rows = png_pixels(png)
    sample = [px for row in rows[::6] for px in row[::6]]
    counts = {}
    for px in sample:
        counts[px] = counts.get(px, 0) + 1
    commonest = max(counts.values()) / len(sample)
    upper = {px for row in rows[: height // 2 : 6] for px in row[::6]}
    lower = {px for row in rows[height // 2 :: 6] for px in row[::6]}
    ok = len(counts) >= 64 and commonest < 0.5 and len(upper ^ lower) >= 32
    return ok, f"{width}x{height}, {len(counts)} colours, the commonest on {commonest:.0%}"


def sizes(folder):
    out = {}
    for name in ("moonward.wasm", "moonward.data", "moonward.js"):
        data = open(os.path.join(folder, name), "rb").read()
        out[name] = (len(data), len(gzip.compress(data, 9)))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--save-tool")
    parser.add_argument("--keep", help="a folder for the screenshot and the progress file")
    options = parser.parse_args()
    if not find_chromium():
        print("browser_plays: no Chromium on this machine")
        return 77
    page = os.path.abspath(options.page)
    if not os.path.isfile(os.path.join(page, "moonward.wasm")):
        print(f"browser_plays: no web build in {page} (scripts/web-build.sh makes it)")
        return 77
    keep = options.keep or tempfile.mkdtemp(prefix="moonward-web-test-")
    os.makedirs(keep, exist_ok=True)

    for name, (raw, packed) in sizes(page).items():
        print(f"size {name}: {raw} bytes, {packed} gzip-compressed")

    verbose = os.environ.get("MOONWARD_WEB_TEST_VERBOSE")
    with PageServer(page) as server, Browser(log=(lambda line: print("  |", line)) if verbose else None) as browser:
        # The browser's vibration, as the page asks for it (a headless browser has no motor).
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": "window.__vibrations = [];"
                     " navigator.vibrate = function (ms) { window.__vibrations.push(ms); return true; };"}, session=True)
        # An address the game refuses: the page says why instead of showing an empty canvas.
        browser.console.clear()
        browser.navigate(server.url + "?screen=1x1")
        browser.wait_for(lambda: "--screen" in (browser.evaluate(NOTICE) or ""), 60, "the page to say why it cannot start")
        print("a refused address:", browser.evaluate(NOTICE))

        open_page(browser, server, PLAY)
        minute = wait_for_states(browser, 1, "a minute of autoplay")
        played = wait_for_states(browser, 1 + MORE_STATES, "the rest of the play")
        print("first frame after %.0f ms" % browser.evaluate("Moonward.firstFrameMs"))
        stats = browser.evaluate("Module.frameStats")
        if stats:
            print("frame time (last second of play): mean %.2f ms, slowest %.2f ms" % (stats["meanMs"], stats["slowestMs"]))
        print("after a minute:", {k: minute.get(k) for k in ("score", "total_money", "Level", "frame")})
        print("at the end:", {k: played.get(k) for k in ("total_money", "Level", "frame", "cantDeaths")})
        warnings = [line for line in browser.console if line.startswith("LOG warning")]
        errors = [line for line in browser.console if line.startswith("moonward:") or "Aborted" in line]
        check(minute["score"] > 0, f"the score after a minute is {minute['score']}")
        check(played["total_money"] > 0, "the bot found no coin in four minutes")
        check(not errors, f"the page reported errors: {errors}")
        for line in warnings:
            print("note:", line)

        check(browser.evaluate("document.getElementById('notice').hidden"), "the page still shows its notice")
        png = browser.screenshot()
        with open(os.path.join(keep, "page.png"), "wb") as f:
            f.write(png)
        ok, seen = looks_like_the_game(png)
        check(ok, f"the screenshot does not show the game ({seen}); see {keep}/page.png")
        print("screenshot:", seen)

        # Everything saved is in the browser's storage before the page goes.
        browser.evaluate("Moonward.whenStored()")
        saved = browser.evaluate("Array.from(Moonward.progressFile() || [])")
        check(saved, "the page stored no progress file")
        # The player's export: the browser downloads the file into the kept folder.
        exported = os.path.join(keep, "moonward-progress.txt")
        if os.path.exists(exported):
            os.remove(exported)
        bundle = browser.evaluate("Moonward.progressBundle()")
        check(bundle and bundle.startswith("moonward progress 1\n"), f"the page's export holds {bundle!r}")
        browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": keep})
        browser.evaluate("Moonward.exportProgress()")
        browser.wait_for(lambda: os.path.isfile(exported) and os.path.getsize(exported) == len(bundle.encode()), 30,
                         "the exported progress file")
        check(open(exported, "rb").read() == bundle.encode(), "the exported file is not the page's export")

        # Every vibration of the game reached the browser's vibration, and nothing else did.
        buzzes = browser.evaluate("window.__vibrations")
        vibrated = browser.evaluate("Moonward.state().vibrations")
        print(f"the game vibrated {vibrated} times; the browser was asked {len(buzzes)} times")
        check(vibrated > 0, "the bot met no super jumper in four minutes: nothing vibrated")
        check(len(buzzes) == vibrated, f"the game vibrated {vibrated} times, the browser was asked {len(buzzes)} times")

        # The page's own entry point takes a script while the game runs.
        check(browser.evaluate("Moonward.runScript('state')") == 0, "the page refused a script")
        now = wait_for_states(browser, 2 + MORE_STATES, "the state asked through the page's entry point")
        check(now["total_money"] == played["total_money"], "the coins changed with nothing played")

        # A reload of the page at an address whose script only reports the state.
        browser.evaluate("history.replaceState(null, '', '?script=state')")
        browser.console.clear()
        browser.call("Page.reload", {"ignoreCache": True}, session=True)
        again = wait_for_states(browser, 1, "the state after the reload")
        print("after the reload:", {k: again.get(k) for k in ("total_money", "skines", "exp", "Level", "frame")})
        check(again["frame"] < played["frame"], "the page did not reload")
        check(again["total_money"] == played["total_money"],
              f"the coins after the reload are {again['total_money']}, before it {played['total_money']}")

        # A Spanish player's game that stops: the page's own words are in Spanish too.
        settings = bytes(browser.evaluate("Array.from(Module.FS.readFile('/data/settings.txt'))")).decode()
        lines = [line for line in settings.splitlines() if not line.replace(" ", "").startswith("idioma=")]
        spanish = "\n".join(lines + ["idioma=1"]) + "\n"
        browser.evaluate(f"Module.FS.writeFile('/data/settings.txt', {json.dumps(spanish)})")
        browser.evaluate("Moonward.whenStored()")
        open_page(browser, server, "frames 2\nstate\nquit")
        check(wait_for_states(browser, 1, "the Spanish game's state")["idioma"] == 1, "the game is not in Spanish")
        browser.wait_for(lambda: browser.evaluate(NOTICE), 60, "the page's notice after the game stopped")
        words = (browser.evaluate(NOTICE), browser.evaluate("document.getElementById('play-again').textContent"))
        print("a Spanish game stopped:", words)
        check(words == ("Moonward se ha detenido.", "Jugar otra vez"), f"the page speaks English to Spanish players: {words}")

    if options.save_tool:
        data = tempfile.mkdtemp(prefix="moonward-imported-")
        taken = subprocess.run([options.save_tool, "import", exported, data], capture_output=True, text=True)
        check(taken.returncode == 0, f"moonward-save cannot import the page's exported file: {taken.stderr}")
        dump = subprocess.run([options.save_tool, "dump", os.path.join(data, "s.ave")], capture_output=True, text=True)
        shutil.rmtree(data, ignore_errors=True)
        check(dump.returncode == 0, f"moonward-save cannot read the page's exported file: {dump.stdout}{dump.stderr}")
        record = json.loads(dump.stdout)
        print("moonward-save reads the file the page exported:", dump.stdout.strip())
        check(record["total_money"] == played["total_money"], "the file's coins differ from the game's")
    print("browser_plays: the game plays in Chromium")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, TimeoutError, RuntimeError) as e:
        print("browser_plays: FAILED:", e)
        sys.exit(1)
