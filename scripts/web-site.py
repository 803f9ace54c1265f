#!/usr/bin/env python3
"""Puts the web page together from the game's build output (moonward.js, .wasm, .data) and the
page of web/, into the build folder:

- the game's and the page's files under names that carry their content (moonward.1a2b3c4d5e6f.wasm),
  which a browser may keep for good, and an index.html that names them;
- the icons, drawn by the game's own icon tool (moonward-icons --web);
- the manifest, and the offline worker sw.js with its list of files and a cache named by the build,
  both written from what this build made, never by hand;
- gzip and Brotli copies of everything compressible, for the server to hand out.

Usage: web-site.py --page web/ --game BUILD --icon-tool moonward-icons --out BUILD --version V
       web-site.py --compress FOLDER FILE...   only writes the compressed copies
"""
import argparse
import glob
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# The files the page loads, content-named; the first three are the game.
NAMED = ["moonward.js", "moonward.wasm", "moonward.data", "page.js", "page.css", "world-board.js"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon.ico"]
COMPRESSIBLE = (".js", ".wasm", ".data", ".css", ".html", ".webmanifest", ".ico", ".json")
CONTENT_NAME = re.compile(r"^(.+)\.[0-9a-f]{12}(\.[a-z]+)$")


def say(text):
    print("web-site: " + text, file=sys.stderr)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write(path, data):
    """Written whole or not at all, and left alone when it holds that already (keeps its date)."""
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def compress(out, names):
    """A .gz and a .br beside each file, where it is smaller; stale copies go."""
    brotli = shutil.which("brotli")
    if not brotli:
        say("no brotli on this machine: gzip copies only")
    for name in names:
        path = os.path.join(out, name)
        data = read(path)
        packed = gzip.compress(data, 9, mtime=0)
        for suffix, body in ((".gz", packed),):
            if len(body) < len(data):
                write(path + suffix, body)
            elif os.path.exists(path + suffix):
                os.remove(path + suffix)
        if brotli:
            target = path + ".br"
            if not os.path.isfile(target) or os.path.getmtime(target) < os.path.getmtime(path):
                subprocess.run([brotli, "-q", "11", "-f", "-o", target + ".part", path], check=True)
                os.replace(target + ".part", target)
            if os.path.getsize(target) >= len(data):
                os.remove(target)


def main():
    # web-site.py --compress FOLDER FILE...: only the compressed copies (the empty page's).
    if len(sys.argv) > 2 and sys.argv[1] == "--compress":
        compress(sys.argv[2], sys.argv[3:])
        return
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--icon-tool", default="")
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", default="")
    options = parser.parse_args()
    out = options.out
    os.makedirs(out, exist_ok=True)

    if not options.icon_tool or not os.access(options.icon_tool, os.X_OK):
        sys.exit("web-site: the icon tool is missing (scripts/web-build.sh builds it and names it "
                 "with -DMOONWARD_ICON_TOOL=...)")
    subprocess.run([options.icon_tool, "--web", out], check=True)

    files, sizes = {}, {}
    for name in NAMED:
        source = os.path.join(options.game if name.startswith("moonward.") else options.page, name)
        data = read(source)
        stem, ext = os.path.splitext(name)
        named = f"{stem}.{digest(data)}{ext}"
        write(os.path.join(out, named), data)
        files[name], sizes[name] = named, len(data)
    # Content-named files of earlier builds are left out of this one, and so are plain copies of
    # the page's own files.
    for name in NAMED[3:]:
        plain = os.path.join(out, name)
        if os.path.abspath(plain) != os.path.abspath(os.path.join(options.page, name)) and os.path.isfile(plain):
            os.remove(plain)
    for path in glob.glob(os.path.join(out, "*.*.*")):
        base = os.path.basename(path).removesuffix(".gz").removesuffix(".br")
        match = CONTENT_NAME.match(base)
        if match and match.group(1) + match.group(2) in files and files[match.group(1) + match.group(2)] != base:
            os.remove(path)

    manifest = read(os.path.join(options.page, "manifest.webmanifest"))
    write(os.path.join(out, "manifest.webmanifest"), manifest)

    game = {"files": {k: files[k] for k in NAMED[:3]}, "sizes": {k: sizes[k] for k in NAMED[:3]}}
    index = read(os.path.join(options.page, "index.html")).decode()
    for name in NAMED:
        index = index.replace("{{" + name + "}}", files[name])
    index = index.replace("{{game}}", json.dumps(game, separators=(",", ":")))
    write(os.path.join(out, "index.html"), index.encode())

    # The build is named by everything the worker keeps: a change anywhere is a new cache.
    # The large icons are for installing, which needs the network anyway: left out of the cache.
    kept = ["./"] + [files[n] for n in NAMED] + ["manifest.webmanifest", "favicon.ico", "apple-touch-icon.png"]
    whole = hashlib.sha256()
    for name in ["index.html"] + kept[1:]:
        whole.update(name.encode() + b"\0" + read(os.path.join(out, name)))
    build = {"name": "moonward-" + whole.hexdigest()[:12], "version": options.version, "files": kept}
    worker = read(os.path.join(options.page, "sw.js")).decode()
    worker = worker.replace("{{build}}", json.dumps(build, indent=2))
    write(os.path.join(out, "sw.js"), worker.encode())

    compress(out, [n for n in ["index.html", "sw.js", "manifest.webmanifest"] + [files[n] for n in NAMED] + ICONS
                   if n.endswith(COMPRESSIBLE)])
    say(f"page {build['name']}: {', '.join(kept[1:])}")


if __name__ == "__main__":
    main()
