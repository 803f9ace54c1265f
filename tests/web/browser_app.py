#!/usr/bin/env python3
"""The page as a phone app, in headless Chromium as a 390x844 phone at 3 device pixels a CSS
pixel: it is installable (no installability error, the manifest's fields, the icons); the server
hands out the compressed copies with the right caching; after one visit the page plays offline
(a run to its game over with the network off) and a second visit downloads no game file; the
first tap asks for fullscreen and a portrait lock, a finished run asks to keep the saves;
the pause card's drawn Export and Import progress, tapped on the canvas, download the progress
and open the file picker (a good file is taken, the game starts again with it; a damaged one is
refused and nothing changes); a blocked download says so and Retry then
plays; a new build takes over at the next launch, never mixed with the old one; on slow mobile
data the bar moves; a phone on its side is asked to turn; without WebGL
the game fills the canvas and the page says what the browser lacks, as it does without
WebAssembly.

Usage: browser_app.py PAGE_FOLDER [--save-tool build/moonward-save] [--keep DIR]
Screenshots of what it looked at are kept in DIR (loading, failure, title, play, the hint).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, find_chromium, png_pixels  # noqa: E402

WIDTH, HEIGHT, PIXEL_RATIO = 390, 844, 3
# The first tap, the launch, the tap that ends a new player's tutorial, then a steer off the
# column: a short run to its game over.
RUN_TO_GAME_OVER = ("frames 30\ntap 540 200\nseconds 1.5\ntap 540 200\nseconds 0.5\ntap 540 200\n"
                    "key Left down\nseconds 8\nkey Left up\nstate\n")
# What the page asks of the browser, recorded before the page's own script runs.
RECORD_CALLS = """
window.__calls = [];
(function () {
  const note = function (what) { window.__calls.push(what); };
  Element.prototype.requestFullscreen = function () { note('requestFullscreen'); return Promise.resolve(); };
  if (screen.orientation) screen.orientation.lock = function (how) { note('lock ' + how); return Promise.resolve(); };
  if (navigator.storage) navigator.storage.persist = function () { note('persist'); return Promise.resolve(true); };
  navigator.vibrate = function (ms) { note('vibrate ' + ms); return true; };
})();
"""
NOTICE = ("(() => { const box = document.getElementById('notice'), text = document.getElementById('notice-text');"
          " return !box || !text || box.hidden ? '' : text.textContent; })()")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def phone(browser, landscape=False):
    w, h = (HEIGHT, WIDTH) if landscape else (WIDTH, HEIGHT)
    browser.call("Emulation.setDeviceMetricsOverride", {
        "width": w, "height": h, "mobile": True, "deviceScaleFactor": PIXEL_RATIO,
        "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                              "angle": 90 if landscape else 0}}, session=True)
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5}, session=True)


def first_frame(browser, timeout=120):
    browser.wait_for(lambda: browser.evaluate("window.Moonward && Moonward.firstFrameMs") is not None
                     or browser.exceptions, timeout, "the game's first frame")
    check(not browser.exceptions, f"the page threw: {browser.exceptions[:1]}")


def state(browser):
    return browser.evaluate("Moonward.state()")


# Where the pause card's Export and Import progress stand on the game's screen, in its canvas
# units (1080 x 1920, y up): the card's lower row, shown in a browser.
PAUSE_CARD = {"ExportProgress": (380, 785), "ImportProgress": (700, 785)}


def pause(browser):
    # After the scene's opening slide (half a second): a pause stops the slide where it stands,
    # and the panel would then cover part of the card.
    browser.wait_for(lambda: state(browser)["frame"] >= 60, 10, "the end of the opening slide")
    browser.key("keyDown", "p", "KeyP", 80)
    browser.key("keyUp", "p", "KeyP", 80)
    browser.wait_for(lambda: state(browser)["paused"], 10, "the pause card")


def tap_on_game(browser, at):
    """A finger on a place of the game's screen: its 9:16 view stands in the middle of the canvas."""
    left, top, w, h = browser.evaluate("(() => { const r = document.getElementById('canvas')"
                                       ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
    scale = min(w / 1080, h / 1920)
    x = left + (w - 1080 * scale) / 2 + at[0] * scale
    y = top + (h - 1920 * scale) / 2 + (1920 - at[1]) * scale
    browser.touch(x, y)


def pick_file(browser, tap, path):
    """A tap that opens the file picker; the picker is given `path`."""
    browser.events.clear()
    tap()
    browser.wait_for(lambda: any(m == "Page.fileChooserOpened" for m, _ in browser.events), 10,
                     "the file picker")
    chooser = next(p for m, p in browser.events if m == "Page.fileChooserOpened")
    browser.call("DOM.setFileInputFiles", {"files": [path], "backendNodeId": chooser["backendNodeId"]}, session=True)


def keep_shot(browser, keep, name):
    path = os.path.join(keep, name + ".png")
    with open(path, "wb") as f:
        f.write(browser.screenshot())
    return path


def worker_build(site):
    return re.search(r'"name": "(moonward-[0-9a-f]+)"', open(os.path.join(site, "sw.js")).read()).group(1)


def new_build(site):
    """What a rebuild changes: the page (here a mark in it) and the worker's build name."""
    for name in ("index.html.br", "index.html.gz"):
        if os.path.exists(os.path.join(site, name)):
            os.remove(os.path.join(site, name))
    page = open(os.path.join(site, "index.html")).read().replace("<title>", '<meta name="build" content="2"><title>')
    open(os.path.join(site, "index.html"), "w").write(page)
    worker, name = open(os.path.join(site, "sw.js")).read(), worker_build(site)
    open(os.path.join(site, "sw.js"), "w").write(worker.replace(name, "moonward-0123456789ab"))
    for name in ("sw.js.br", "sw.js.gz"):
        if os.path.exists(os.path.join(site, name)):
            os.remove(os.path.join(site, name))


def served_right(server, folder):
    """The headers a static host must send, as scripts/web-serve.py sends them."""
    game = json.loads(open(os.path.join(folder, "index.html")).read().split("window.MOONWARD_GAME = ", 1)[1]
                      .split(";</script>", 1)[0])
    wasm = game["files"]["moonward.wasm"]
    cases = [  # address, Accept-Encoding, the encoding expected, Cache-Control expected
        ("", "gzip, deflate, br", "br", "no-cache"),
        ("sw.js", "gzip, br", "br", "no-cache"),
        (wasm, "gzip, deflate, br", "br", "immutable"),
        (wasm, "gzip", "gzip", "immutable"),
        (wasm, "br;q=0, gzip", "gzip", "immutable"),
        (wasm, "", None, "immutable"),
        ("manifest.webmanifest", "br", "br", "no-cache"),
    ]
    raw = open(os.path.join(folder, wasm), "rb").read()
    for address, accept, encoding, caching in cases:
        request = urllib.request.Request(server.url + address, headers={"Accept-Encoding": accept})
        with urllib.request.urlopen(request) as reply:
            body = reply.read()
            got = reply.headers.get("Content-Encoding")
            check(got == encoding, f"/{address} with '{accept}': Content-Encoding {got}, not {encoding}")
            check("Accept-Encoding" in (reply.headers.get("Vary") or ""), f"/{address}: no Vary: Accept-Encoding")
            check(caching in (reply.headers.get("Cache-Control") or ""),
                  f"/{address}: Cache-Control {reply.headers.get('Cache-Control')}, not {caching}")
            if address == wasm and not encoding:
                check(body == raw, "the plain wasm is not the build's")
            tag = reply.headers.get("ETag")
        again = urllib.request.Request(server.url + address, headers={"Accept-Encoding": accept, "If-None-Match": tag})
        try:
            urllib.request.urlopen(again)
            raise Failure(f"/{address}: a revalidation downloaded it again")
        except urllib.error.HTTPError as e:
            check(e.code == 304, f"/{address}: a revalidation answered {e.code}")
    print("served right: Brotli, gzip or plain as asked, Vary, a year for content-named files, revalidation else")
    return game


def installable(browser, server):
    # The page names its manifest once the game's first frame is up (its icon is no download the
    # game waits for): the browser reads it a moment later.
    errors = None
    for _ in range(40):
        errors = browser.call("Page.getInstallabilityErrors", session=True)["installabilityErrors"]
        if errors == [] or all(e.get("errorId") != "no-manifest" for e in errors):
            break
        browser.pump(0.25)
    check(errors == [], f"installability errors: {errors}")
    manifest = browser.call("Page.getAppManifest", session=True)
    check(not manifest.get("errors"), f"the manifest has errors: {manifest.get('errors')}")
    data = json.loads(manifest["data"])
    for field in ("name", "short_name", "description", "start_url", "scope", "theme_color", "background_color"):
        check(data.get(field), f"the manifest has no {field}")
    check(data["display"] in ("standalone", "fullscreen"), f"display {data['display']}")
    check(data["orientation"] == "portrait", f"orientation {data['orientation']}")
    icons = {(i["sizes"], i.get("purpose", "any")) for i in data["icons"]}
    for wanted in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
        check(wanted in icons, f"the manifest has no {wanted} icon")
    for path in [i["src"] for i in data["icons"]] + ["favicon.ico", "apple-touch-icon.png"]:
        with urllib.request.urlopen(server.url + path) as reply:
            body = reply.read()
            check(reply.status == 200 and len(body) > 100, f"/{path} is not served")
            if path.endswith(".png"):
                w, h, _ = png_pixels(body)
                side = int(path.split("-")[-1].split(".")[0]) if path[-5].isdigit() else 180
                check((w, h) == (side, side), f"/{path} is {w}x{h}")
    page = browser.evaluate("({lang: document.documentElement.lang,"
                            " description: (document.querySelector('meta[name=description]') || {}).content,"
                            " noscript: !!document.querySelector('noscript'),"
                            " overscroll: getComputedStyle(document.body).overscrollBehaviorY,"
                            " touchIcon: !!document.querySelector('link[rel=apple-touch-icon]')})")
    check(page["lang"] == "en" and page["description"] and page["noscript"] and page["touchIcon"],
          f"the page's head: {page}")
    check(page["overscroll"] == "none", f"overscroll-behavior {page['overscroll']}")
    print("installable: no installability error;", {k: data[k] for k in ("display", "orientation")})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    parser.add_argument("--save-tool")
    parser.add_argument("--keep")
    options = parser.parse_args()
    if not find_chromium():
        print("browser_app: no Chromium on this machine")
        return 77
    folder = os.path.abspath(options.page)
    if not os.path.isfile(os.path.join(folder, "sw.js")):
        print(f"browser_app: no web build in {folder} (scripts/web-build.sh makes it)")
        return 77
    keep = options.keep or tempfile.mkdtemp(prefix="moonward-web-app-")
    os.makedirs(keep, exist_ok=True)
    verbose = os.environ.get("MOONWARD_WEB_TEST_VERBOSE")
    log = (lambda line: print("  |", line)) if verbose else None

    with PageServer(folder) as server:
        game = served_right(server, folder)
        game_files = set(game["files"].values())

        with Browser(width=WIDTH, height=HEIGHT, log=log) as browser:
            phone(browser)
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_CALLS}, session=True)
            browser.navigate(server.url)
            first_frame(browser)
            installable(browser, server)
            width, height, rows = png_pixels(open(keep_shot(browser, keep, "title"), "rb").read())
            # The phone is taller than the game's 9:16: the bars above and below it show the
            # game's sky and ground going on, not the near-black of a letterbox.
            bar = (height - width * 16 // 9) // 2
            check(bar > 40, f"a {width}x{height} page leaves no bars to look at")
            strips = [rows[y][x] for y in list(range(4, bar - 4, 8)) + list(range(height - bar + 4, height - 4, 8))
                      for x in range(4, width - 4, 16)]
            dark = sum(1 for (r, g, b) in strips if r + g + b < 80) / len(strips)
            check(dark < 0.02, f"{dark:.0%} of the bars above and below the game are letterbox-dark")

            # The first tap asks for the whole screen, held upright.
            browser.touch(195, 700)
            browser.pump(0.5)
            calls = browser.evaluate("window.__calls")
            check("requestFullscreen" in calls and "lock portrait" in calls, f"the first tap asked for {calls}")

            # One visit keeps the game: the worker has every file of this build.
            kept = browser.evaluate("""navigator.serviceWorker.ready.then(function () {
                return caches.keys(); }).then(function (names) {
                const name = names.find(function (n) { return n.startsWith('moonward-'); });
                return name ? caches.open(name).then(function (c) { return c.keys(); }).then(function (k) {
                  return k.map(function (r) { return new URL(r.url).pathname.slice(1); }); }) : []; })""", timeout=60)
            check(game_files <= set(kept), f"the worker keeps {kept}, not every game file {game_files}")
            browser.wait_for(lambda: browser.evaluate("!!navigator.serviceWorker.controller"), 30, "the worker in charge")

            # A second visit downloads no game file.
            server.requests.clear()
            browser.navigate(server.url)
            browser.wait_for(lambda: browser.evaluate("window.Moonward && Moonward.firstFrameMs") is not None, 60,
                             "the second visit's first frame")
            fetched = [p for p in server.requests if urllib.parse.urlparse(p).path.lstrip("/") in game_files]
            check(not fetched, f"the second visit downloaded {fetched}")
            print("a second visit downloads no game file; the server saw", sorted(set(server.requests)))

            # With the network off, a reload plays a run to its game over; the run's end asks the
            # browser to keep the saves.
            browser.call("Network.enable", session=True)
            browser.call("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                              "uploadThroughput": -1}, session=True)
            browser.console.clear()
            browser.navigate(server.url + "?" + urllib.parse.urlencode({"script": RUN_TO_GAME_OVER}))
            browser.wait_for(lambda: browser.states() or browser.exceptions, 120, "the offline run's state")
            over = browser.states()[-1]
            check(over["gameOver"] and over["cantDeaths"] >= 1, f"the offline run did not end: {over['gameOver']}")
            browser.wait_for(lambda: "persist" in browser.evaluate("window.__calls"), 10, "the request to keep the saves")
            keep_shot(browser, keep, "game-over-offline")
            print("offline: a run played to its game over; then the page asked to keep the saves")
            browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                              "uploadThroughput": -1}, session=True)

            # The pause card's own Export and Import progress, tapped at their place on the canvas:
            # the tap's frame calls the page, which starts the download or opens the file picker.
            browser.navigate(server.url)
            first_frame(browser)
            pause(browser)
            keep_shot(browser, keep, "pause-card")
            check(browser.evaluate("!document.getElementById('notice-actions').offsetParent"),
                  "the page's own links show over the running game")
            downloads = tempfile.mkdtemp(prefix="moonward-downloads-", dir=keep)
            browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                         "eventsEnabled": True})
            coins = state(browser)["total_money"]
            tap_on_game(browser, PAUSE_CARD["ExportProgress"])
            exported = os.path.join(downloads, "moonward-progress.txt")
            browser.wait_for(lambda: any(m == "Browser.downloadProgress" and p.get("state") == "completed"
                                         for m, p in browser.events), 30, "the download of the exported progress")
            text = open(exported).read()
            check(text.startswith("moonward progress 1\n"), f"the download holds {text[:60]!r}")
            check(state(browser)["paused"], "the export resumed the game")
            # A tap on the card is the card's: the whole screen is asked for by a tap in play, so
            # that the picker keeps the tap the browser counts.
            check("requestFullscreen" not in browser.evaluate("window.__calls"), "a tap on the pause card took the screen")
            if options.save_tool:
                # The same file moves to the desktop: moonward-save takes what the page exports.
                with tempfile.TemporaryDirectory(prefix="moonward-import-") as data:
                    done = subprocess.run([options.save_tool, "import", exported, data], capture_output=True, text=True)
                    check(done.returncode == 0, f"moonward-save import: {done.stderr}")
                    dump = subprocess.run([options.save_tool, "dump", os.path.join(data, "s.ave")],
                                          capture_output=True, text=True)
                    check(json.loads(dump.stdout)["total_money"] == coins, f"moonward-save reads {dump.stdout}")

            # Import: a good file is taken and the game starts again with it.
            good = os.path.join(keep, "good-progress.txt")
            with open(good, "w") as f:
                f.write("moonward progress 1\nprogress {\"total_money\":777,\"skines\":[0,1,4],\"exp\":12.5}\n"
                        "Level 7\nzelk_score 4321\nhighscores\nmoonward high scores 1\n4321 7 1767225600\n")
            browser.call("Page.setInterceptFileChooserDialog", {"enabled": True}, session=True)
            browser.evaluate("window.__imported = performance.timeOrigin")
            pick_file(browser, lambda: tap_on_game(browser, PAUSE_CARD["ImportProgress"]), good)
            browser.wait_for(lambda: browser.evaluate("window.__imported === undefined")
                             and browser.evaluate("window.Moonward && Moonward.firstFrameMs") is not None, 60,
                             "the game started again with the imported progress")
            after = state(browser)
            check((after["total_money"], after["skines"], after["Level"], [h["score"] for h in after["highScores"]])
                  == (777, [0, 1, 4], 7, [4321]), f"the imported progress: {after['total_money']} coins, "
                  f"skins {after['skines']}, level {after['Level']}, table {after['highScores']}")
            best = browser.evaluate("Module.FS.readFile('/data/settings.txt', {encoding: 'utf8'})")
            check("zelk_score=4321" in best, "the best score was not imported")

            # A damaged file is refused, says so, and changes nothing; the game waits on its card.
            # It comes through a press the browser does not count as the player's (a script's,
            # as a game controller's): the page offers its own Import progress to tap for it.
            stored = browser.evaluate("Array.from(Module.FS.readFile('/data/s.ave'))")
            damaged = os.path.join(keep, "damaged-progress.txt")
            with open(good, "rb") as f, open(damaged, "wb") as out:
                out.write(f.read()[:60])
            check(not browser.evaluate("navigator.userActivation.isActive"), "the new page counts a tap already")
            check(browser.evaluate("Moonward.runScript('key P\\nframes 2\\nclick ImportProgress\\nframes 2')") == 0,
                  "the page refused the script")
            browser.wait_for(lambda: "Pick the progress file" in browser.evaluate(NOTICE), 10,
                             "the page's own Import progress for a press it does not count")
            keep_shot(browser, keep, "pick-file")
            box = browser.evaluate("(() => { const r = document.getElementById('import').getBoundingClientRect();"
                                   " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            pick_file(browser, lambda: browser.touch(*box), damaged)
            browser.wait_for(lambda: "nothing was changed" in browser.evaluate(NOTICE), 10, "the refusal")
            browser.pump(0.5)
            check(browser.evaluate("Array.from(Module.FS.readFile('/data/s.ave'))") == stored,
                  "the refused import changed the progress file")
            check(state(browser)["total_money"] == 777 and state(browser)["paused"],
                  "the refused import changed the coins or left the pause card")
            print("the pause card's Export downloads the progress; its Import takes a good file through the game, "
                  "refuses a damaged one:", browser.evaluate(NOTICE))

            # A phone on its side is asked to turn upright.
            phone(browser, landscape=True)
            browser.wait_for(lambda: browser.evaluate("!document.getElementById('turn').hidden"), 10, "the hint to turn")
            keep_shot(browser, keep, "landscape-hint")
            phone(browser)
            browser.wait_for(lambda: browser.evaluate("document.getElementById('turn').hidden"), 10, "the hint gone")

            # Fullscreen and back, turned and back: the canvas always has the page's own pixels.
            sized = ("(() => { const c = document.getElementById('canvas'); return [c.width, c.height,"
                     " Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]; })()")
            for step, landscape in (("F11", False), ("turn", True), ("F11", True), ("turn", False)):
                if step == "F11":
                    browser.key("keyDown", "F11", "F11", 122)
                    browser.key("keyUp", "F11", "F11", 122)
                else:
                    phone(browser, landscape=landscape)
                browser.wait_for(lambda: (lambda c: c[:2] == c[2:])(browser.evaluate(sized)), 10,
                                 f"the canvas at the page's size after {step} ({browser.evaluate(sized)})")
            check(not browser.evaluate("!!document.fullscreenElement"), "F11 twice left the page fullscreen")

        # A new build is fetched beside the one that plays and takes over at the next launch; no
        # page mixes the files of two builds.
        with tempfile.TemporaryDirectory(prefix="moonward-builds-") as copy:
            site = os.path.join(copy, "site")
            shutil.copytree(folder, site, ignore=shutil.ignore_patterns("CMakeFiles", "*.a", "hello", "fonts", "site"))
            with PageServer(site) as builds, Browser(width=WIDTH, height=HEIGHT, log=log) as browser:
                phone(browser)
                browser.navigate(builds.url)
                first_frame(browser)
                browser.wait_for(lambda: browser.evaluate("!!navigator.serviceWorker.controller"), 30, "the worker")
                old = worker_build(site)
                new_build(site)
                browser.navigate(builds.url)
                first_frame(browser)
                check(not browser.evaluate("!!document.querySelector('meta[name=build]')"), "a page mixed two builds")
                browser.wait_for(lambda: browser.evaluate("navigator.serviceWorker.getRegistration().then(function (r) {"
                                                          " return !!(r && r.waiting); })"), 30, "the new build fetched beside")
                check(len(browser.evaluate("caches.keys()")) == 2, "the new build is not kept beside the old one")
                # The next launch: the old page is closed, and the browser hands over to the new
                # build once it has seen that (a moment after it closed).
                browser.new_page()
                phone(browser)
                for launch in range(5):
                    browser.navigate(builds.url)
                    first_frame(browser)
                    if browser.evaluate("!!document.querySelector('meta[name=build]')"):
                        break
                    browser.new_page()
                    phone(browser)
                    browser.pump(1)
                check(browser.evaluate("!!document.querySelector('meta[name=build]')"), "the new build did not take over")
                check(browser.evaluate("caches.keys()") == [worker_build(site)] and old != worker_build(site),
                      f"the caches after the new build took over: {browser.evaluate('caches.keys()')}")
                print("a new build: fetched beside the old one, in charge at the next launch, the old cache gone")

        # A download that fails says so, in the player's words, and Retry then plays; on a phone
        # with a notch the game and the page's buttons keep inside its safe area.
        with Browser(width=WIDTH, height=HEIGHT, log=log) as browser:
            phone(browser)
            browser.call("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 47, "bottom": 34}}, session=True)
            browser.call("Network.enable", session=True)
            browser.call("Network.setBlockedURLs", {"urls": ["*.wasm"]}, session=True)
            browser.navigate(server.url)
            browser.wait_for(lambda: "could not be downloaded" in browser.evaluate(NOTICE), 30, "the failure message")
            check(browser.evaluate("!document.getElementById('retry').hidden"), "no Retry")
            button = browser.evaluate("(() => { const r = document.getElementById('retry').getBoundingClientRect();"
                                      " return [r.top, r.bottom]; })()")
            check(47 <= button[0] and button[1] <= HEIGHT - 34, f"Retry at {button}, outside the safe area")
            keep_shot(browser, keep, "failure")
            browser.call("Network.setBlockedURLs", {"urls": []}, session=True)
            browser.evaluate("document.getElementById('retry').click()")
            first_frame(browser)
            check(browser.evaluate("document.getElementById('notice').hidden"), "the notice stayed after Retry")
            check(browser.evaluate("!document.getElementById('export').hidden && "
                                   "!document.getElementById('import').hidden"),
                  "after Retry the stopped page would have no Export or Import progress")
            box = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                   " return [r.top, r.bottom]; })()")
            check(box == [47, HEIGHT - 34], f"the canvas spans {box} of a page whose safe area is 47 to {HEIGHT - 34}")
            print("a blocked download: the page says so; Retry plays")

        # A browser without WebGL plays in software over the whole canvas and says what it lacks;
        # one without WebAssembly says that it cannot play.
        with Browser(width=WIDTH, height=HEIGHT, log=log, flags=("--disable-3d-apis",)) as browser:
            phone(browser)
            browser.navigate(server.url)
            first_frame(browser)
            browser.pump(0.5)
            check("no WebGL" in browser.evaluate("document.getElementById('lack').textContent"), "no word of WebGL")
            width, height, rows = png_pixels(open(keep_shot(browser, keep, "no-webgl"), "rb").read())
            # The lower right of the game's screen, where a picture in the top-left third left black.
            corner = [rows[y][x] for y in range(height * 6 // 10, height * 8 // 10, 8) for x in range(width * 7 // 10, width * 9 // 10, 8)]
            # The game's sky and ground are bright there; the page's night blue and black are not.
            dark = sum(1 for (r, g, b) in corner if r + g + b < 200) / len(corner)
            check(dark < 0.2, f"without WebGL {dark:.0%} of the game's lower right is dark")
        with Browser(width=WIDTH, height=HEIGHT, log=log) as browser:
            phone(browser)
            # A browser that has none (Chromium's own switch for that is gone).
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"}, session=True)
            browser.navigate(server.url)
            browser.wait_for(lambda: "WebAssembly" in browser.evaluate(NOTICE), 20, "the sentence on WebAssembly")
            print("no WebGL: drawn over the whole canvas; no WebAssembly:", browser.evaluate(NOTICE))

        # On slow mobile data the bar shows how far the download came.
        with Browser(width=WIDTH, height=HEIGHT, log=log) as browser:
            phone(browser)
            browser.call("Network.enable", session=True)
            browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 150,
                                                              "downloadThroughput": 1.6e6 / 8,
                                                              "uploadThroughput": 0.75e6 / 8}, session=True)
            browser.navigate(server.url)
            browser.pump(2)
            early = browser.evaluate("Number(document.getElementById('progress').getAttribute('aria-valuenow'))")
            shot = keep_shot(browser, keep, "loading")
            browser.pump(1)
            later = browser.evaluate("Number(document.getElementById('progress').getAttribute('aria-valuenow'))")
            check(0 < early < later <= 100, f"the bar stood at {early} % after 2 s and {later} % after 3 s")
            width, height, rows = png_pixels(open(shot, "rb").read())
            orange = sum(1 for row in rows[::4] for (r, g, b) in row[::4] if r > 230 and 110 < g < 190 and b < 120)
            check(orange > 20, "the screenshot two seconds in shows no bar")
            print(f"slow mobile data: the bar at {early} % after 2 s, {later} % after 3 s")

    print("browser_app: the page is a phone app; screenshots in", keep)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, TimeoutError, RuntimeError) as e:
        print("browser_app: FAILED:", e)
        sys.exit(1)
