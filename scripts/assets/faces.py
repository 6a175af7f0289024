"""Parts of a flat cartoon bust on a 512 px canvas, shared by every avatar.

The head is a circle at (CX, CY) with radius R; every part is placed relative to it so the
avatars line up with one another. Drawing order is back to front: background, back hair,
body, head, face, then hats, hair and props.
"""

CX, CY, R = 256, 250, 105
INK = "#2b2233"
WHITE = "#ffffff"
BLUSH = "#ff7f8f"
SKIN = {"light": "#f8d6bc", "fair": "#f0bf98", "tan": "#d9a06b", "brown": "#a86b43", "deep": "#7d4d31"}


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    channels = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if factor <= 1:
        mixed = [c * factor for c in channels]
    else:
        mixed = [c + (255 - c) * (factor - 1) for c in channels]
    return "#" + "".join(f"{min(255, int(round(c))):02x}" for c in mixed)


def background(d, colour):
    d.rect(0, 0, d.width, d.height, fill=colour)
    # A lighter disc inside the rim lifts the figure off the colour.
    d.circle(d.width / 2, d.height / 2, d.width * 0.41, fill=WHITE, opacity=0.1)


def body(d, skin, shirt, neckline="round"):
    d.ellipse(CX, 600, 205, 185, fill=shirt)
    d.rect(CX - 34, CY + 60, CX + 34, 430, radius=24, fill=skin)
    d.rect(CX - 34, CY + 78, CX + 34, CY + 104, fill="#000000", opacity=0.1)
    if neckline == "round":
        d.path(f"M {CX - 52},418 Q {CX},470 {CX + 52},418 Z", fill=skin)
    elif neckline == "v":
        d.polygon([(CX - 46, 414), (CX, 490), (CX + 46, 414)], fill=skin)


def head(d, skin, ears=True):
    if ears:
        for side in (-1, 1):
            d.circle(CX + side * (R - 6), CY + 12, 24, fill=skin)
            d.circle(CX + side * (R - 4), CY + 12, 11, fill=shade(skin, 0.85))
    d.circle(CX, CY, R, fill=skin)


def eyes(d, kind="dot", skin=None, y=CY + 8, spread=40, colour=INK):
    for side in (-1, 1):
        x = CX + side * spread
        if kind == "dot":
            d.ellipse(x, y, 12, 15, fill=colour)
            d.circle(x + 4, y - 6, 4.5, fill=WHITE)
        elif kind == "happy":
            d.path(f"M {x - 15},{y + 4} Q {x},{y - 16} {x + 15},{y + 4}", stroke=colour, width=8)
        elif kind == "sleepy":
            d.ellipse(x, y + 2, 12, 10, fill=colour)
            d.rect(x - 16, y - 14, x + 16, y - 1, fill=skin)  # the upper lid
            d.line([(x - 15, y - 1), (x + 15, y - 1)], stroke=colour, width=5)
        elif kind == "narrow":
            d.ellipse(x, y, 13, 7, fill=colour)
            d.circle(x + 4, y - 2, 2.5, fill=WHITE)


def lashes(d, y=CY + 8, spread=40, colour=INK):
    for side in (-1, 1):
        x = CX + side * (spread + 10)
        d.line([(x, y - 10), (x + side * 10, y - 18)], stroke=colour, width=5)


def brows(d, kind="soft", y=CY - 26, spread=40, colour=INK, width=8):
    for side in (-1, 1):
        x = CX + side * spread
        if kind == "soft":
            d.path(f"M {x - 16},{y + 4} Q {x},{y - 6} {x + 16},{y + 4}", stroke=colour, width=width)
        elif kind == "angry":
            # Low at the nose, high outside: a scheming frown.
            d.line([(x - side * 18, y + 10), (x + side * 18, y - 6)], stroke=colour, width=width)
        elif kind == "raised" and side == 1:
            d.path(f"M {x - 16},{y - 4} Q {x},{y - 22} {x + 16},{y - 8}", stroke=colour, width=width)
        elif kind == "raised":
            d.line([(x - 17, y + 2), (x + 16, y + 4)], stroke=colour, width=width)


def cheeks(d, y=CY + 42, spread=62, opacity=0.35):
    for side in (-1, 1):
        d.ellipse(CX + side * spread, y, 17, 10, fill=BLUSH, opacity=opacity)


def nose(d, skin, y=CY + 30):
    d.path(f"M {CX - 9},{y} Q {CX},{y + 9} {CX + 9},{y}", stroke=shade(skin, 0.75), width=6)


def mouth(d, kind="smile", y=CY + 55, colour=INK):
    if kind == "smile":
        d.path(f"M {CX - 30},{y} Q {CX},{y + 28} {CX + 30},{y}", stroke=colour, width=7)
    elif kind == "grin":
        d.path(f"M {CX - 38},{y - 4} Q {CX},{y + 52} {CX + 38},{y - 4} Z", fill="#8e2c3c")
        d.path(f"M {CX - 34},{y - 2} L {CX + 34},{y - 2} L {CX + 28},{y + 8} L {CX - 28},{y + 8} Z", fill=WHITE)
        d.ellipse(CX, y + 26, 16, 8, fill="#ff8a9a")
    elif kind == "smirk":
        d.path(f"M {CX - 26},{y + 6} Q {CX + 6},{y + 18} {CX + 30},{y - 6}", stroke=colour, width=7)
    elif kind == "pursed":
        d.path(f"M {CX - 18},{y + 8} Q {CX},{y} {CX + 18},{y + 8}", stroke="#c2185b", width=9)


def face(d, skin, eyes_kind="dot", mouth_kind="smile"):
    """The usual friendly face; avatars with a special expression call the parts themselves."""
    eyes(d, eyes_kind, skin)
    brows(d)
    nose(d, skin)
    mouth(d, mouth_kind)
    cheeks(d)


def beaming_face(d, skin, brow_colour):
    """A wide smile under lashes and fine brows."""
    eyes(d)
    lashes(d)
    brows(d, colour=brow_colour, width=7)
    nose(d, skin)
    mouth(d, "grin")
    cheeks(d, opacity=0.5)
