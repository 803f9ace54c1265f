#!/usr/bin/env python3
"""Serves the web build (build-web/) to the browsers on this machine and the local network.

Usage: web-serve.py [--port 8080] [--bind 0.0.0.0] [FOLDER]
Only the files of that folder are served; nothing is cached, so a rebuilt page loads at once.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build-web"))
    options = parser.parse_args()
    folder = os.path.abspath(options.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"web-serve: no page in {folder}: build it first (./run.sh --web-build)")
    handler = functools.partial(PageHandler, directory=folder)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        port = server.server_address[1]
        print(f"Moonward is served on http://localhost:{port}/", flush=True)
        for address in local_addresses():
            print(f"  from a phone on the same network: http://{address}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
