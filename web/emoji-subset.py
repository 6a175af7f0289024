#!/usr/bin/python3
"""Writes the emoji font cut down to the emoji the game's sources hold, for the browser build.

Usage: emoji-subset.py FULL_FONT OUT_FONT SOURCE...

Every character past ASCII in the sources counts, written out or as a \\u / \\U escape, together
with what joins emoji into one (zero-width joiner, variation selector, skin tones, keycap, tag
characters), so sequences the texts hold keep their single glyph. Debian's python3-fonttools.
"""
import re
import sys

from fontTools import subset

JOINERS = [0x200D, 0xFE0F, 0x20E3, *range(0x1F3FB, 0x1F400), *range(0xE0020, 0xE0080)]
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def used_characters(paths):
    found = set(JOINERS)
    for path in paths:
        with open(path, encoding="utf-8") as source:
            text = source.read()
        found.update(ord(c) for c in text if ord(c) > 0x7F)
        found.update(int(m.group(1) or m.group(2), 16) for m in ESCAPE.finditer(text))
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    full, out, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    options = subset.Options()
    options.layout_features = ["*"]  # the ligatures that make sequences and flags
    font = subset.load_font(full, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=used_characters(sources))
    cutter.subset(font)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
