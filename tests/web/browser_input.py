#!/usr/bin/env python3
"""The page plays under a player's hands in headless Chromium: a new player's first tap fades the
logo (and, as browsers allow no sound before, wakes the sound), once the title screen's show that
20 s untouched brings has been ended by a touch; the space bar launches and lets
the character go from the tutorial screen, a touch and a mouse held on a half of the lower screen
steer to that side, the arrow keys steer and P pauses, as on the desktop; and a page the player
leaves for another tab is on its pause card when the player comes back.

The page opens without a script, in real time, as a player finds it on a tall phone (a mobile
page with three device pixels to a CSS pixel); the input goes through the browser's own input
events. Usage: browser_input.py PAGE_FOLDER
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer, find_chromium  # noqa: E402

# A tall phone held upright: its page is narrower than the game's screen, so the game fills the
# width with bars above and below, and it draws at three device pixels to a CSS pixel.
WIDTH, HEIGHT, PIXEL_RATIO = 390, 844, 3
GAME_WIDTH, GAME_HEIGHT = 540, 960
SHOWN_HEIGHT = WIDTH * GAME_HEIGHT / GAME_WIDTH
TOP = (HEIGHT - SHOWN_HEIGHT) / 2
LOWER = round(TOP + SHOWN_HEIGHT * 0.88)  # on the lower screen, under the tap line, over the banner
LEFT, RIGHT = round(WIDTH * 0.1), round(WIDTH * 0.9)
SOUND = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def steers(browser, side, press, release, timeout=2.0):
    """The state on the first frame the character's sideways speed has turned to that side while
    the press is held (None if it never does in that time); the press is let go after."""
    press()
    try:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            browser.pump(0.03)
            state = browser.state_now()
            if state["character"]["vx"] * side > 0:
                return state
        return None
    finally:
        release()


def key_press(browser, key, code, keycode):
    return (lambda: browser.key("keyDown", key, code, keycode), lambda: browser.key("keyUp", key, code, keycode))


def main():
    if not find_chromium():
        print("browser_input: no Chromium on this machine")
        return 77
    page = os.path.abspath(sys.argv[1])
    if not os.path.isfile(os.path.join(page, "moonward.wasm")):
        print(f"browser_input: no web build in {page} (scripts/web-build.sh makes it)")
        return 77

    with PageServer(page) as server, Browser(WIDTH, HEIGHT, sound_needs_a_gesture=True) as browser:
        browser.call("Emulation.setDeviceMetricsOverride", {"width": WIDTH, "height": HEIGHT, "mobile": True,
                                                            "deviceScaleFactor": PIXEL_RATIO}, session=True)
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5}, session=True)
        browser.navigate(server.url)
        browser.wait_for(lambda: browser.evaluate("window.Moonward ? Moonward.firstFrameMs : null") is not None,
                         120, "the first frame")
        # The sound output is made after the first frame; the page is silent until a tap.
        browser.wait_for(lambda: browser.evaluate(SOUND) != "none", 30, "the sound output")
        check(browser.evaluate(SOUND) == "suspended", f"the sound is {browser.evaluate(SOUND)} before any tap")
        start = browser.state_now()
        check(not start["paused"], "the page opened on the pause card")
        drawn = browser.evaluate("[canvas.width, canvas.height]")
        check(drawn == [WIDTH * PIXEL_RATIO, HEIGHT * PIXEL_RATIO],
              f"the game draws at {drawn[0]}x{drawn[1]} pixels, not at the phone's own pixels")

        # Left untouched on the intro for 20 s, the page plays the title screen's show, as the
        # window does; the press that ends it goes no further.
        browser.wait_for(lambda: browser.state_now()["attract"]["active"], 60, "the show after 20 s on the intro")
        browser.touch(WIDTH // 2, LOWER)
        browser.pump(0.3)
        after = browser.state_now()
        check(not after["attract"]["active"], "a touch did not end the show")
        check(not after["finishHide"], "the touch that ended the show went on to the game")

        # A new player's first tap, once the character stands on the floor, fades the logo and
        # wakes the sound.
        browser.wait_for(lambda: browser.state_now()["character"]["isGrounded"], 10, "the character on the floor")
        browser.touch(WIDTH // 2, LOWER)
        browser.pump(0.3)
        check(browser.evaluate(SOUND) == "running", f"the sound is {browser.evaluate(SOUND)} after the first tap")
        browser.wait_for(lambda: browser.state_now()["finishHide"], 10, "the logo to fade after the first tap")

        # The space bar taps as on the desktop: it launches, the character hangs on the tutorial
        # screen, and a later tap lets it go. Taps go on (as many as the machine's speed needs)
        # until the character has hung and flies again: steering is live from then on.
        space = key_press(browser, " ", "Space", 32)
        hung = False
        for _ in range(20):
            character = browser.state_now()["character"]
            hung = hung or not character["simulated"]
            if hung and character["simulated"]:
                break
            space[0]()
            browser.pump(0.1)
            space[1]()
            browser.pump(0.4)
        check(hung and character["simulated"], f"the space bar did not start the climb: {character}")

        # The arrows steer only while the run is on (a menu takes them at the game over): they go
        # first, while the character is in the air, and each check ends as soon as it steers.
        presses = {
            "the right arrow": (+1, *key_press(browser, "ArrowRight", "ArrowRight", 39)),
            "the left arrow": (-1, *key_press(browser, "ArrowLeft", "ArrowLeft", 37)),
            "a touch on the right": (+1, lambda: browser.touch_down(RIGHT, LOWER), browser.touch_up),
            "the mouse on the left": (-1, lambda: browser.mouse_down(LEFT, LOWER), lambda: browser.mouse_up(LEFT, LOWER)),
            "a touch on the left": (-1, lambda: browser.touch_down(LEFT, LOWER), browser.touch_up),
            "the mouse on the right": (+1, lambda: browser.mouse_down(RIGHT, LOWER),
                                       lambda: browser.mouse_up(RIGHT, LOWER)),
        }
        for what, (side, press, release) in presses.items():
            state = steers(browser, side, press, release)
            check(state is not None, f"{what} does not steer {'right' if side > 0 else 'left'}")
            print(f"{what}: sideways speed {state['character']['vx']:+.2f} (game over: {state['gameOver']})")

        for expected in (True, False):
            browser.key("keyDown", "p", "KeyP", 80)
            browser.key("keyUp", "p", "KeyP", 80)
            browser.pump(0.2)
            check(browser.state_now()["paused"] == expected, f"P did not {'pause' if expected else 'resume'}")

        # The player goes to another tab and comes back: the page ran no frame meanwhile, and the
        # game waits on its pause card.
        check(not browser.state_now()["paused"], "the game is paused before the player leaves")
        browser.leave_and_return(1.0)
        browser.pump(0.3)
        check(browser.state_now()["paused"], "the game is not on its pause card after the player came back")
        check(not browser.exceptions, f"the page threw: {browser.exceptions}")
    print("browser_input: touch, mouse and keys play the page, the first tap wakes the sound, and the "
          "game waits on its pause card when the player leaves the page")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, TimeoutError, RuntimeError) as e:
        print("browser_input: FAILED:", e)
        sys.exit(1)
