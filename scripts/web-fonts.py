#!/usr/bin/env python3
"""Cuts the fonts the page packs down to the characters the game can draw.

Usage: web-fonts.py SOURCE_FOLDER FONT_FOLDER OUT_FOLDER FONT.ttf...

The characters are read from the game's own sources at build time (every text it draws lives
there, in both languages, so a text added later is covered), written out or as \\u, \\U and \\x
escapes, together with the characters a player may type into a name (Latin letters with their
accents and the printable ASCII). Needs Debian's python3-fonttools.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What a player's name may hold, beyond the game's own texts: ASCII, Latin-1 and Latin Extended-A.
NAME_CHARACTERS = set(range(0x20, 0x7F)) | set(range(0xA0, 0x180))
# Always kept: the ellipsis a cut text ends with, the replacement character, the non-breaking space.
ALWAYS = {0x2026, 0xFFFD, 0xA0}
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})|((?:\\x[0-9a-fA-F]{2})+)")


def characters_of(text):
    found = {ord(c) for c in text}
    for match in ESCAPE.finditer(text):
        if match.group(1) or match.group(2):
            found.add(int(match.group(1) or match.group(2), 16))
        else:
            # A run of byte escapes is UTF-8 when it decodes as such; bytes below 0x80 are ASCII.
            raw = bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-fA-F]{2})", match.group(3)))
            found |= {ord(c) for c in raw.decode("utf-8", errors="ignore")}
    return {c for c in found if c >= 0x20 and not 0xD800 <= c < 0xE000}


def game_characters(source_folder):
    found = set()
    for folder, _, files in os.walk(source_folder):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    found |= characters_of(f.read())
    return found | NAME_CHARACTERS | ALWAYS


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    source, fonts, out = sys.argv[1:4]
    wanted = game_characters(source)
    os.makedirs(out, exist_ok=True)
    for name in sys.argv[4:]:
        font = TTFont(os.path.join(fonts, name))
        options = subset.Options()
        options.layout_features = ["kern", "liga", "ccmp", "locl", "mark", "mkmk"]
        options.hinting = False  # the game draws its texts large and smooth: no hinting needed
        options.name_IDs = ["*"]  # the font's name and licence stay with it
        options.notdef_outline = True
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=sorted(wanted))
        cutter.subset(font)
        target = os.path.join(out, name)
        font.save(target + ".part")
        os.replace(target + ".part", target)
        print(f"web-fonts: {name} cut to {len(wanted)} characters, {os.path.getsize(target)} bytes")


if __name__ == "__main__":
    main()
