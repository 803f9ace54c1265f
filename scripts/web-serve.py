#!/usr/bin/env python3
"""Serves the web build (build-web/) to the browsers on this machine and the local network.

Usage: web-serve.py [--port 8080] [--bind 0.0.0.0] [FOLDER]

Only the files of that folder are served, as a static host should serve them (README, "In a
browser"): the build's Brotli or gzip copy of a file when the browser takes it, with
Content-Encoding and Vary; files whose names carry their content are kept by the browser for a
year, everything else (the page, the offline worker, the manifest, the icons) is checked again at
every visit, so a rebuilt page is seen at its next launch.
"""
import argparse
import email.utils
import functools
import http.server
import os
import re
import socket
import sys

# moonward.1a2b3c4d5e6f.wasm: a name that changes with the content.
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
# The copies the build writes, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def cache_control(path):
    if CONTENT_NAMED.search(path):
        return "public, max-age=31536000, immutable"
    return "no-cache"


def accepted(header):
    """The encodings an Accept-Encoding header takes (a q of 0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        if name:
            taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".ico": "image/x-icon",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        served, encoding = path, None
        taken = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(path + suffix):
                served, encoding = path + suffix, name
                break
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True)
        tag = f'"{int(stat.st_mtime_ns):x}-{stat.st_size:x}"'
        if self.headers.get("If-None-Match") == tag or (
                "If-None-Match" not in self.headers and self.headers.get("If-Modified-Since") == modified):
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", cache_control(path))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", cache_control(path))
        self.end_headers()
        return f

    def log_message(self, fmt, *args):
        if os.environ.get("MOONWARD_SERVE_QUIET"):
            return
        super().log_message(fmt, *args)


def local_addresses():
    """The machine's addresses a phone on the same network may reach."""
    found = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing address
            found.append(s.getsockname()[0])
    except OSError:
        pass
    return [a for a in found if not a.startswith("127.")]


def serve(folder, bind="127.0.0.1", port=0, handler=PageHandler):
    """A server of the folder (not yet serving: call serve_forever)."""
    handler = functools.partial(handler, directory=folder)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    return http.server.ThreadingHTTPServer((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    options = parser.parse_args()
    folder = os.path.abspath(options.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"web-serve: no page in {folder}: build it first (./run.sh --web-build)")
    with serve(folder, options.bind, options.port) as server:
        port = server.server_address[1]
        print(f"Moonward is served on http://localhost:{port}/", flush=True)
        # Only a server on every interface (or on that address) can be reached from a phone.
        if options.bind in ("0.0.0.0", "", "::"):
            for address in local_addresses():
                print(f"  from a phone on the same network: http://{address}:{port}/", flush=True)
        elif not options.bind.startswith("127.") and options.bind != "localhost":
            print(f"  from a phone on the same network: http://{options.bind}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
