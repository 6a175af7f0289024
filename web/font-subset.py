#!/usr/bin/python3
"""Writes a font cut down to the characters the game can show, for the browser and desktop builds.

Usage: font-subset.py FULL_FONT OUT_FONT [--unhinted] SOURCE... [--kerning-only] [--truetype] [--fallback-to FONT...]
       font-subset.py FULL_FONT OUT_FONT [--unhinted] --text TEXT [PO_FILE...]
           (only the characters of TEXT and of its translations in the .po files: the splash's label)

--unhinted leaves out the hinting programs, for the page: its FreeType has no interpreter for them.

--fallback-to cuts a font the game falls back to (Japanese, Arabic): the characters the FONTs have
are left out, as the game draws them with those, and so is hinting, of no use at the game's sizes.
--kerning-only keeps no other layout feature: Noto Sans CJK's vertical forms and other regions'
glyphs would double its cut.
--truetype writes the outlines as TrueType's quadratic curves, for the page: its FreeType reads no
other (Noto Sans CJK's are PostScript's, CFF).

The characters kept: printable ASCII (the digits, the interface's own words), every character past
ASCII in the sources, written out or as a \\u / \\U escape, and what joins emoji into one
(zero-width joiner, variation selector, skin tones, keycap, tag characters), so sequences the
texts hold keep their single glyph. The sources are read whole, so text added anywhere in them is
never missing from the page. Debian's python3-fonttools.
"""
import re
import sys

from fontTools import subset, ttLib
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

from page_texts import entries

PRINTABLE_ASCII = range(0x20, 0x7F)

ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def used_characters(paths):
    found = set(PRINTABLE_ASCII)
    for path in paths:
        with open(path, encoding="utf-8") as source:
            text = source.read()
        found.update(ord(c) for c in text if ord(c) > 0x7F)
        found.update(int(m.group(1) or m.group(2), 16) for m in ESCAPE.finditer(text))
    return found


def truetype_outlines(font):
    """Replaces a font's CFF outlines by TrueType ones, within a unit of the curves."""
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    glyf = ttLib.newTable("glyf")
    glyf.glyphOrder, glyf.glyphs = order, {}
    for name in order:
        pen = TTGlyphPen(glyphs)
        glyphs[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyf[name] = pen.glyph()
    font["loca"], font["glyf"] = ttLib.newTable("loca"), glyf
    font["head"].glyphDataFormat = 0
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements", "maxComponentDepth"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType, post.extraNames, post.mapping = 2.0, [], {}
    for table in ("CFF ", "VORG"):
        if table in font:
            del font[table]
    font.sfntVersion = "\x00\x01\x00\x00"


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    full, out, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    unhinted = sources[:1] == ["--unhinted"]
    if unhinted:
        sources = sources[1:]
    before = []
    if "--fallback-to" in sources:
        at = sources.index("--fallback-to")
        sources, before = sources[:at], sources[at + 1:]
    kerning_only = "--kerning-only" in sources
    truetype = "--truetype" in sources
    sources = [s for s in sources if s not in ("--kerning-only", "--truetype")]
    if sources[0] == "--text":
        text, po_files = sources[1], sources[2:]
        wanted = {ord(c) for c in text}
        for po in po_files:
            with open(po, encoding="utf-8") as f:
                wanted.update(ord(c) for _, english, translated, fuzzy in entries(f.read())
                              if english == text and not fuzzy for c in translated)
    else:
        wanted = used_characters(sources)
    options = subset.Options()
    options.layout_features = ["*"]  # kerning, and the ligatures that make emoji sequences and flags
    for path in before:
        wanted -= set(ttLib.TTFont(path).getBestCmap())
    if kerning_only:
        options.layout_features = ["kern"]
    options.name_IDs = ["*"]  # the licence and the names stay with the cut
    options.notdef_outline = True
    options.font_number = 0  # of a collection, the first: Noto Sans CJK's is the Japanese
    options.hinting = not unhinted and not before
    font = subset.load_font(full, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=wanted)
    cutter.subset(font)
    subset.save_font(font, out, options)
    if truetype:
        cut = ttLib.TTFont(out)
        truetype_outlines(cut)
        cut.save(out)


if __name__ == "__main__":
    main()
