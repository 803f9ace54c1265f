"""A headless Chromium driven through the DevTools protocol on a pipe, and the page's server.

Only the standard library: the protocol's messages are JSON texts ended by a NUL byte, written to
the browser's descriptor 3 and read from its descriptor 4 (--remote-debugging-pipe).
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import zlib


def _page_server_module():
    """scripts/web-serve.py, the server a player runs: the tests see the page as it is served."""
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve.py")
    spec = importlib.util.spec_from_file_location("web_serve", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class PageServer:
    """The built page on a free port of 127.0.0.1 (scripts/web-serve.py), for as long as the `with` lasts."""

    def __init__(self, folder):
        self.folder = folder

    def __enter__(self):
        os.environ.setdefault("MOONWARD_SERVE_QUIET", "1")
        module = _page_server_module()
        self.requests = []  # every address asked for, in order
        requests = self.requests

        class Noted(module.PageHandler):
            def send_head(self):
                requests.append(self.path)
                return super().send_head()

        self.server = module.serve(self.folder, handler=Noted)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One headless Chromium with a fresh profile and one page, driven over the protocol."""

    def __init__(self, width=540, height=960, log=None, sound_needs_a_gesture=False, flags=()):
        self.profile = tempfile.mkdtemp(prefix="moonward-chromium-")
        self.log = log
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The child's descriptors 3 and 4 must be the pipe's ends (kept open past the child's
        # closing of what it does not inherit, which runs after this).
        def child_pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        args = [find_chromium() or "chromium", "--headless", "--no-sandbox", "--enable-unsafe-swiftshader",
                "--use-angle=swiftshader", "--remote-debugging-pipe", "--no-first-run",
                "--no-default-browser-check", "--disable-background-networking", "--mute-audio",
                "--autoplay-policy=" + ("document-user-activation-required" if sound_needs_a_gesture
                                        else "no-user-gesture-required"),
                "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}", *flags, "about:blank"]
        self.process = subprocess.Popen(args, preexec_fn=child_pipes, pass_fds=(3, 4, to_browser_r, from_browser_w),
                                        stdout=subprocess.DEVNULL, stderr=open(os.environ.get("MOONWARD_CHROMIUM_LOG", os.devnull), "w"))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []        # (method, params) not yet looked at
        self.console = []       # every console line of the page, in order
        self.exceptions = []    # uncaught errors of the page
        self._attach(self._wait_for_page())
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False}, session=True)

    def _attach(self, target):
        self.target = target
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime"):
            self.call(domain + ".enable", session=True)

    def new_page(self):
        """Closes the page and drives a new blank one in the same profile (a player who closed the
        game and launches it again)."""
        old = self.target
        self._attach(self.call("Target.createTarget", {"url": "about:blank"})["targetId"])
        self.call("Target.closeTarget", {"targetId": old})

    def _wait_for_page(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            for info in self.call("Target.getTargets")["targetInfos"]:
                if info["type"] == "page":
                    return info["targetId"]
            time.sleep(0.1)
        raise RuntimeError("the browser opened no page")

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The protocol.
    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._to_browser, data):]

    def _receive(self, timeout):
        """One message, or None when nothing came in time."""
        import select
        while b"\0" not in self._buffer:
            ready, _, _ = select.select([self._from_browser], [], [], timeout)
            if not ready:
                return None
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its end of the pipe (it stopped)")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            for line in text.splitlines() or [""]:
                self.console.append(line)
                if self.log:
                    self.log(line)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.exceptions.append(text)
            if self.log:
                self.log("EXCEPTION " + text)
        self.events.append((method, params))

    def call(self, method, params=None, session=False, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        self._send(message)
        deadline = time.time() + timeout
        while True:
            left = deadline - time.time()
            reply = self._receive(max(left, 0)) if left > 0 else None
            if reply is None:
                raise TimeoutError(f"no answer to {method} within {timeout} s")
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self._note(reply)

    def pump(self, seconds):
        """Reads what the page says for that long."""
        deadline = time.time() + seconds
        while True:
            left = deadline - time.time()
            if left <= 0:
                return
            message = self._receive(left)
            if message is not None:
                self._note(message)

    def wait_for(self, predicate, timeout, what):
        """Reads until predicate() holds; raises naming `what` when it does not in time."""
        deadline = time.time() + timeout
        while not predicate():
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError(f"{what}: not within {timeout} s")
            message = self._receive(min(left, 0.5))
            if message is not None:
                self._note(message)

    # The page.
    def navigate(self, url):
        self.events.clear()
        self.call("Page.navigate", {"url": url}, session=True)

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True}, session=True, timeout=timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def states(self):
        """Every state line the page printed since its console was last cleared."""
        return [json.loads(line[len("STATE "):]) for line in self.console if line.startswith("STATE ")]

    def state_now(self):
        """The game's state at once, read from the page between frames (no script runs)."""
        state = self.evaluate("Moonward.state()")
        if state is None:
            raise RuntimeError("the game has not started")
        return state

    # A player's hands, through the browser's own input: events the page cannot tell from real ones.
    def touch_down(self, x, y):
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]}, session=True)

    def touch_up(self):
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []}, session=True)

    def touch(self, x, y, hold=0.1):
        self.touch_down(x, y)
        self.pump(hold)
        self.touch_up()

    def mouse_down(self, x, y):
        # A real mouse is over the spot before it presses there.
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y}, session=True)
        self.call("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "left",
                                               "clickCount": 1}, session=True)

    def mouse_up(self, x, y):
        self.call("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left",
                                               "clickCount": 1}, session=True)

    def key(self, kind, key, code, keycode):
        """kind: keyDown or keyUp."""
        self.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                             "windowsVirtualKeyCode": keycode}, session=True)

    def leave_and_return(self, seconds):
        """Another tab in front of the page for that long (the page is hidden), then the page again."""
        other = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.wait_for(lambda: self.evaluate("document.visibilityState") == "hidden", 10, "the page hidden")
        self.pump(seconds)
        self.call("Target.closeTarget", {"targetId": other})
        self.call("Page.bringToFront", {}, session=True)
        self.wait_for(lambda: self.evaluate("document.visibilityState") == "visible", 10, "the page shown again")

    def screenshot(self):
        """The page as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"}, session=True)["data"])


def png_pixels(png):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG without interlace."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(png):
        length = int.from_bytes(png[pos:pos + 4], "big")
        kind, body = png[pos + 4:pos + 8], png[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA PNGs are read here")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows
