#!/usr/bin/env python3
"""The page's World board in headless Chromium against a local moonward-scores: the switch turned
on, a run played to a game over is sent with the browser's fetch (the board allows the page's
origin) and counts with its true score, and the World page shows the board.

  world_board.py BUILD_WEB_FOLDER SCORES_PROGRAM
Exit 77 (skipped) without Chromium or the web build."""
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, find_chromium  # noqa: E402


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok   " + message)


def main():
    page, scores = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not find_chromium():
        print("world_board: no Chromium on this machine")
        return 77
    # The page's scripts carry their content in their names (world-board.1a2b3c4d5e6f.js).
    if not os.path.isfile(os.path.join(page, "moonward.wasm")) or not glob.glob(os.path.join(page, "world-board.*.js")):
        print(f"world_board: no web build in {page} (scripts/web-build.sh makes it)")
        return 77
    folder = tempfile.mkdtemp(prefix="moonward-web-board-")
    board = None
    try:
        with PageServer(page) as server, Browser() as browser:
            origin = server.url.rstrip("/")
            board = subprocess.Popen([scores, "serve", "--db", os.path.join(folder, "board.db"), "--port", "0",
                                      "--workers", "1", "--cors-origin", origin],
                                     stderr=subprocess.PIPE, text=True)
            line = board.stderr.readline()
            base = "http://127.0.0.1:" + re.search(r":(\d+) ", line).group(1)
            browser.navigate(server.url)
            browser.wait_for(lambda: browser.evaluate("window.Moonward ? Moonward.firstFrameMs : null") is not None,
                             120, "the first frame")
            browser.evaluate("Module.FS.writeFile('/data/world_board.txt', 'scores_url=%s\\nname=Webby\\n')" % base)
            # The switch, then a run played to its fall.
            browser.evaluate("Moonward.runScript('click buttonAyuda\\nseconds 1\\ntoggle world_board_toggle on\\n"
                             "back\\nseconds 1\\nframes 30\\ntap 540 200\\nautoplay on\\nseconds 12\\nautoplay off\\n"
                             "seconds 8\\n')")
            browser.wait_for(lambda: browser.state_now()["gameOver"], 120, "the run's game over")
            score = browser.state_now()["score"]
            entries = []
            deadline = time.time() + 90
            while time.time() < deadline:
                with urllib.request.urlopen(base + "/v1/board") as r:
                    entries = json.loads(r.read())["entries"]
                if entries:
                    break
                browser.pump(0.5)
            check(entries and entries[0]["name"] == "Webby" and entries[0]["score"] == score,
                  "the page's run is on the board with its true score %d (%s)" % (score, entries))
            browser.wait_for(lambda: "Webby" in (browser.evaluate(
                "(function(){try{return new TextDecoder().decode(Module.FS.readFile('/data/world_board/board.txt'))}"
                "catch(e){return ''}})()") or ""), 30, "the board seen by the page")
            browser.evaluate("Moonward.runScript('seconds 3\\nclick Restart\\nseconds 2\\nclick ShowHighScores\\n"
                             "seconds 1\\nclick ShowWorldBoard\\nseconds 1\\n')")
            browser.wait_for(lambda: browser.state_now()["highlight"] == "CloseWorldBoard", 30, "the World page")
            print("ok   the World page opens on the page")
            # A run the board refuses at the door: the page keeps the board's reason for the World page.
            browser.evaluate("Module.FS.writeFile('/data/world_board/queue/99999999999999999999-000000000001-5.replay',"
                             " 'not a replay')")
            browser.wait_for(lambda: (browser.state_now().get("worldBoard") or {}).get("noticeKind") == "refused",
                             60, "the board's refusal on the World page")
            note = browser.state_now()["worldBoard"]
            check(note["notice"].startswith("The board refused your last run") and note["noticeReason"],
                  "the page tells of a refused run with the board's reason (%s)" % note)
            with open(os.path.join(folder, "world.png"), "wb") as f:
                f.write(browser.screenshot())
            check(not browser.exceptions, f"the page threw nothing ({browser.exceptions})")
    finally:
        if board:
            board.send_signal(signal.SIGTERM)
            board.wait(timeout=20)
        keep = os.environ.get("MOONWARD_WEB_BOARD_KEEP")
        if keep:
            shutil.copytree(folder, keep, dirs_exist_ok=True)
        shutil.rmtree(folder, ignore_errors=True)
    print("world_board: the page sends its runs to the board and shows the World page")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, TimeoutError, RuntimeError) as e:
        print("world_board: FAILED:", e)
        sys.exit(1)
