"""The correspondents' avatars (one per level index) and the heroine, as 512 px MVG drawings.

usage: avatars.py OUTPUT_DIR    writes avatar00.mvg ... avatar17.mvg and heroine.mvg

Each one has its own background colour and a prop that says who it is, so they stay apart
when shown at 64 px next to a chat bubble.
"""

import math
import os
import sys

from drawing import Drawing, heart_path, star_points
from faces import (
    CX, CY, INK, R, SKIN, WHITE, background, beaming_face, body, brows, cheeks, eyes, face, head, lashes, mouth, nose,
    shade)

SIZE = 512


def hair_over_head(d, colour, extra, drop, fringe):
    """Hair hugging the top of the head `extra` px out, from `drop` px below the head's centre on
    the left round to the same height on the right; `fringe` is the path back to the start."""
    r = R + extra
    x = math.sqrt(r * r - drop * drop)
    large_arc = 1 if drop > 0 else 0
    d.path(f"M {CX - x:g},{CY + drop} A {r},{r} 0 {large_arc} 1 {CX + x:g},{CY + drop} {fringe} Z", fill=colour)


def long_hair_back(d, colour, length=430):
    d.path(f"M {CX - R - 18},{CY} Q {CX - R - 30},{length - 60} {CX - R - 40},{length} "
           f"L {CX + R + 40},{length} Q {CX + R + 30},{length - 60} {CX + R + 18},{CY} "
           f"A {R + 18},{R + 18} 0 0 0 {CX - R - 18},{CY} Z", fill=colour)


def glasses(d, frame, y=CY + 8, radius=27, spread=40, width=7, shape="round"):
    for side in (-1, 1):
        x = CX + side * spread
        if shape == "round":
            d.circle(x, y, radius, fill=WHITE, opacity=0.3)
            d.circle(x, y, radius, stroke=frame, width=width)
        else:
            d.rect(x - radius - 4, y - radius + 6, x + radius + 4, y + radius - 4, radius=10, fill=WHITE, opacity=0.3)
            d.rect(x - radius - 4, y - radius + 6, x + radius + 4, y + radius - 4, radius=10, stroke=frame, width=width)
    d.path(f"M {CX - spread + radius},{y - 4} "
           f"Q {CX},{y - 14} {CX + spread - radius},{y - 4}", stroke=frame, width=width)


def unknown(d):
    background(d, "#2b2d5c")
    figure = "#17183a"
    d.ellipse(CX, 600, 205, 185, fill=figure)
    d.polygon([(CX - 120, 430), (CX, 470), (CX - 40, 560), (CX - 150, 560)], fill=shade(figure, 1.12))
    d.polygon([(CX + 120, 430), (CX, 470), (CX + 40, 560), (CX + 150, 560)], fill=shade(figure, 1.12))
    d.rect(CX - 34, CY + 60, CX + 34, 440, radius=24, fill=figure)
    d.circle(CX, CY, R, fill=figure)
    # A fedora pulled low.
    d.ellipse(CX, CY - 62, 160, 30, fill="#0e0f26")
    d.path(f"M {CX - 92},{CY - 62} Q {CX - 96},{CY - 170} {CX - 20},{CY - 160} Q {CX},{CY - 140} {CX + 20},{CY - 160} "
           f"Q {CX + 96},{CY - 170} {CX + 92},{CY - 62} Z", fill="#0e0f26")
    d.rect(CX - 92, CY - 92, CX + 92, CY - 66, fill="#3b3f7a")
    d.text(CX, CY + 80, "?", 190, "#ffd54a")


def subscriber(d):
    skin = SKIN["tan"]
    background(d, "#d81b60")
    body(d, skin, "#1f1f2e", neckline="v")
    d.polygon([(CX - 46, 414), (CX - 80, 430), (CX - 20, 480)], fill="#3a3a52")
    d.polygon([(CX + 46, 414), (CX + 80, 430), (CX + 20, 480)], fill="#3a3a52")
    d.line([(CX - 8, 450), (CX + 8, 462)], stroke="#ffd54a", width=5)
    head(d, skin)
    mouth(d, "smirk")
    nose(d, skin)
    brows(d, "soft", y=CY - 34)
    # A slick quiff swept up and over.
    d.path(f"M {CX - R - 2},{CY + 5} C {CX - R - 20},{CY - 120} {CX - 10},{CY - 170} {CX + 70},{CY - 130} "
           f"C {CX + 130},{CY - 110} {CX + R + 10},{CY - 60} {CX + R + 2},{CY + 5} "
           f"L {CX + R - 10},{CY - 30} C {CX + 40},{CY - 70} {CX - 30},{CY - 60} {CX - R + 10},{CY - 25} Z",
           fill="#2d1b12")
    d.path(f"M {CX - 20},{CY - 130} C {CX + 20},{CY - 150} {CX + 80},{CY - 135} {CX + 100},{CY - 100}",
           stroke="#5a3a28", width=8)
    # Sunglasses.
    for side in (-1, 1):
        x = CX + side * 42
        d.path(f"M {x - 34},{CY - 8} L {x + 34},{CY - 8} L {x + 28},{CY + 24} Q {x},{CY + 34} {x - 28},{CY + 24} Z",
               fill="#15151f")
        d.line([(x - 20, CY), (x - 6, CY - 2)], stroke="#8b8bb0", width=5)
    d.line([(CX - 10, CY - 6), (CX + 10, CY - 6)], stroke="#15151f", width=8)
    d.path(heart_path(412, 132, 64), fill="#ff4d6d", stroke=WHITE, width=7)


def biggest_fan(d):
    skin = SKIN["fair"]
    background(d, "#ffcc33")
    body(d, skin, "#1e63d6")
    d.text(CX, 500, "#1", 54, WHITE)
    head(d, skin)
    # Spiky hair.
    d.polygon([(CX - R, CY - 10), (CX - 95, CY - 90), (CX - 60, CY - 80), (CX - 50, CY - 130), (CX - 10, CY - 100),
               (CX + 10, CY - 140), (CX + 40, CY - 100), (CX + 80, CY - 120), (CX + 80, CY - 70),
               (CX + R + 2, CY - 60), (CX + R, CY - 10), (CX + 70, CY - 50), (CX - 60, CY - 50)], fill="#6b3f1f")
    # Star-struck eyes and painted cheeks.
    for side in (-1, 1):
        d.polygon(star_points(CX + side * 40, CY + 8, 22, 10), fill="#ffb300", stroke=INK, width=4)
        x = CX + side * 64
        d.line([(x - 14, CY + 40), (x + 14, CY + 40)], stroke="#1e63d6", width=8)
        d.line([(x - 14, CY + 54), (x + 14, CY + 54)], stroke="#e53935", width=8)
    brows(d, "soft", y=CY - 30)
    nose(d, skin)
    mouth(d, "grin", y=CY + 60)
    # Foam finger.
    with d.moved(96, 380, rotate=-12):
        d.rect(-44, -60, 44, 90, radius=30, fill="#1e63d6", stroke=WHITE, width=6)
        d.rect(-16, -170, 16, -40, radius=16, fill="#1e63d6", stroke=WHITE, width=6)
        d.rect(-12, -50, 12, -30, fill="#1e63d6")
        d.text(0, 60, "1", 70, WHITE)


def genghis_khan(d):
    skin = SKIN["tan"]
    background(d, "#b83b3b")
    body(d, skin, "#1d4e89", neckline="none")
    # Robe crossing over, with a gold hem.
    d.polygon([(CX - 60, 420), (CX + 90, 540), (CX + 150, 470), (CX + 50, 416)], fill="#ffc53d")
    d.polygon([(CX - 40, 420), (CX + 95, 525), (CX + 132, 478), (CX + 40, 418)], fill="#2a66ad")
    head(d, skin)
    eyes(d, "narrow")
    brows(d, "soft", y=CY - 24, width=10)
    nose(d, skin)
    # Long drooping moustache and a small beard.
    d.path(f"M {CX},{CY + 42} Q {CX - 40},{CY + 40} {CX - 50},{CY + 70} L {CX - 56},{CY + 130} "
           f"Q {CX - 40},{CY + 90} {CX - 30},{CY + 60} Q {CX},{CY + 56} {CX + 30},{CY + 60} "
           f"Q {CX + 40},{CY + 90} {CX + 56},{CY + 130} L {CX + 50},{CY + 70} Q {CX + 40},{CY + 40} {CX},{CY + 42} Z",
           fill="#1a1412")
    d.path(f"M {CX - 14},{CY + 80} Q {CX},{CY + 136} {CX + 14},{CY + 80} Z", fill="#1a1412")
    d.path(f"M {CX - 18},{CY + 70} Q {CX},{CY + 78} {CX + 18},{CY + 70}", stroke="#8e2c3c", width=6)
    # Hat: a pointed crown on a fur brim.
    d.path(f"M {CX - 95},{CY - 60} Q {CX - 60},{CY - 200} {CX},{CY - 215} Q {CX + 60},{CY - 200} {CX + 95},{CY - 60} Z",
           fill="#1d4e89")
    d.path(f"M {CX - 40},{CY - 100} Q {CX},{CY - 150} {CX + 40},{CY - 100}", stroke="#ffc53d", width=8)
    d.circle(CX, CY - 214, 16, fill="#ffc53d")
    d.line([(CX, CY - 226), (CX, CY - 246)], stroke="#ffc53d", width=8)
    fur = "#7b4f2c"
    d.rect(CX - 125, CY - 90, CX + 125, CY - 40, radius=25, fill=fur)
    for k in range(7):
        d.circle(CX - 105 + k * 35, CY - 44, 18, fill=fur)
        d.circle(CX - 105 + k * 35, CY - 84, 16, fill=shade(fur, 1.2))


def astronaut(d):
    skin = SKIN["light"]
    background(d, "#102040")
    for x, y, r in [(70, 90, 5), (150, 50, 3), (420, 70, 4), (460, 170, 3), (60, 230, 3), (440, 300, 5),
                    (110, 330, 3), (380, 30, 3), (30, 150, 2)]:
        d.circle(x, y, r, fill=WHITE)
    d.circle(438, 110, 30, fill="#ff9f43")
    d.ellipse(438, 110, 52, 12, stroke="#ffd29d", width=6)
    suit = "#eef1f6"
    d.ellipse(CX, 610, 215, 190, fill=suit)
    d.rect(CX - 70, 450, CX + 70, 520, radius=12, fill="#c7ced9")
    for k, colour in enumerate(["#e53935", "#43a047", "#1e88e5"]):
        d.circle(CX - 40 + k * 40, 485, 11, fill=colour)
    d.rect(CX + 96, 436, CX + 150, 472, radius=4, fill="#1e63d6")
    d.rect(CX + 96, 436, CX + 120, 454, fill=WHITE)
    # Helmet with the face behind its visor.
    d.rect(CX - 70, 380, CX + 70, 430, radius=12, fill="#c7ced9")
    d.circle(CX, CY, 158, fill=suit)
    d.circle(CX, CY, 158, stroke="#c7ced9", width=8)
    d.rect(CX + 150, CY - 30, CX + 178, CY + 30, radius=8, fill="#c7ced9")
    d.circle(CX, CY + 8, 122, fill="#1b2a52")
    with d.moved(0, 18):
        head(d, skin, ears=False)
        face(d, skin, mouth_kind="grin")
        hair_over_head(d, "#e0a04a", 4, 10, f"L {CX + R - 6},{CY - 22} Q {CX},{CY - 78} {CX - R + 6},{CY - 22}")
    d.circle(CX, CY + 8, 122, fill="#8fd3ff", opacity=0.18)
    d.path(f"M {CX - 95},{CY - 30} A 110,110 0 0 1 {CX - 10},{CY - 100}", stroke=WHITE, width=14, opacity=0.7)
    d.circle(CX, CY + 8, 122, stroke="#9aa3b5", width=10)


def cowboy(d):
    skin = SKIN["fair"]
    background(d, "#f0a04b")
    body(d, skin, "#3d6fb6")
    d.line([(CX - 60, 470), (CX - 60, 560)], stroke="#2f5b99", width=6)
    # Bandana.
    d.polygon([(CX - 70, 408), (CX + 70, 408), (CX, 480)], fill="#d62828")
    for x, y in [(CX - 30, 422), (CX + 20, 428), (CX - 5, 450)]:
        d.circle(x, y, 5, fill=WHITE)
    head(d, skin)
    face(d, skin)
    # Horseshoe moustache.
    d.path(f"M {CX - 34},{CY + 56} Q {CX},{CY + 34} {CX + 34},{CY + 56} L {CX + 26},{CY + 58} Q {CX},{CY + 46} "
           f"{CX - 26},{CY + 58} Z", fill="#6b3f1f")
    d.rect(CX - R + 6, CY - 40, CX + R - 6, CY - 26, fill="#6b3f1f")
    # Hat: a wide brim turned up at both sides, a dented crown and a band.
    hat, band = "#8a5a2b", "#4a2f17"
    d.path(f"M {CX - 180},{CY - 90} Q {CX - 150},{CY - 20} {CX},{CY - 30} Q {CX + 150},{CY - 20} {CX + 180},{CY - 90} "
           f"Q {CX + 140},{CY - 50} {CX},{CY - 60} Q {CX - 140},{CY - 50} {CX - 180},{CY - 90} Z", fill=hat)
    d.path(f"M {CX - 90},{CY - 52} L {CX - 80},{CY - 160} Q {CX - 40},{CY - 185} {CX},{CY - 150} "
           f"Q {CX + 40},{CY - 185} {CX + 80},{CY - 160} L {CX + 90},{CY - 52} Z", fill=hat)
    d.path(f"M {CX - 88},{CY - 78} L {CX + 88},{CY - 78} L {CX + 90},{CY - 54} L {CX - 90},{CY - 54} Z", fill=band)
    d.path(f"M {CX - 30},{CY - 150} Q {CX},{CY - 120} {CX + 30},{CY - 150}", stroke=shade(hat, 0.75), width=6)


def geography_nerd(d):
    skin = SKIN["light"]
    background(d, "#26a69a")
    body(d, skin, "#f2c14e")
    d.path(f"M {CX - 52},418 L {CX - 90},440 L {CX - 60},470 Z", fill=WHITE)
    d.path(f"M {CX + 52},418 L {CX + 90},440 L {CX + 60},470 Z", fill=WHITE)
    d.polygon([(CX, 440), (CX - 40, 418), (CX - 40, 462)], fill="#e53935")
    d.polygon([(CX, 440), (CX + 40, 418), (CX + 40, 462)], fill="#e53935")
    d.circle(CX, 440, 10, fill="#b71c1c")
    head(d, skin)
    face(d, skin, mouth_kind="grin")
    # A neat side parting.
    hair_over_head(d, "#8a5a2b", 4, 5, f"L {CX + R - 4},{CY - 40} "
                   f"Q {CX + 20},{CY - 70} {CX - 30},{CY - 96} Q {CX - 80},{CY - 50} {CX - R + 4},{CY - 30}")
    glasses(d, "#1a1a1a", radius=30, width=9)
    # A globe on its stand.
    gx, gy = 378, 385
    d.path(f"M {gx - 50},{gy + 64} L {gx + 50},{gy + 64} L {gx + 30},{gy + 48} L {gx - 30},{gy + 48} Z", fill="#8d6e63")
    d.line([(gx, gy + 48), (gx, gy + 30)], stroke="#8d6e63", width=10)
    d.circle(gx, gy, 56, fill="#2f8fe0")
    d.path(f"M {gx - 40},{gy - 30} Q {gx - 10},{gy - 50} {gx + 5},{gy - 25} Q {gx - 5},{gy} {gx - 25},{gy - 5} "
           f"Q {gx - 45},{gy - 5} {gx - 40},{gy - 30} Z", fill="#5fd068")
    d.path(f"M {gx + 10},{gy + 5} Q {gx + 40},{gy - 5} {gx + 45},{gy + 20} Q {gx + 30},{gy + 45} {gx + 10},{gy + 40} Z",
           fill="#5fd068")
    d.path(f"M {gx - 40},{gy + 48} A 64,64 0 0 1 {gx + 48},{gy - 40}", stroke="#ffc53d", width=8)


def firefighter(d):
    skin = SKIN["brown"]
    background(d, "#37404a")
    for x, h in [(40, 150), (110, 110), (400, 120), (470, 160)]:
        d.path(f"M {x - 45},512 Q {x - 50},{512 - h * 0.6} {x},{512 - h} Q {x + 50},{512 - h * 0.6} {x + 45},512 Z",
               fill="#ff7a1a")
        d.path(f"M {x - 25},512 Q {x - 28},{512 - h * 0.4} {x},{512 - h * 0.65} "
               f"Q {x + 28},{512 - h * 0.4} {x + 25},512 Z",
               fill="#ffd23f")
    jacket = "#d9a441"
    body(d, skin, jacket, neckline="none")
    d.rect(CX - 60, 400, CX + 60, 440, radius=14, fill=shade(jacket, 0.8))
    d.rect(CX - 210, 490, CX + 210, 516, fill="#e3f542")
    d.rect(CX - 210, 497, CX + 210, 509, fill="#c9ccd1")
    head(d, skin)
    face(d, skin, mouth_kind="grin")
    # Helmet: a red dome, a long brim and a gold shield on the front.
    red = "#d32f2f"
    d.ellipse(CX, CY - 48, 170, 34, fill=shade(red, 0.75))
    d.path(f"M {CX - 118},{CY - 50} Q {CX - 118},{CY - 185} {CX},{CY - 185} "
           f"Q {CX + 118},{CY - 185} {CX + 118},{CY - 50} Z",
           fill=red)
    d.path(f"M {CX - 30},{CY - 180} Q {CX},{CY - 190} {CX + 30},{CY - 180} L {CX + 24},{CY - 60} "
           f"L {CX - 24},{CY - 60} Z",
           fill=shade(red, 1.25))
    d.path(f"M {CX - 34},{CY - 140} L {CX + 34},{CY - 140} L {CX + 30},{CY - 95} "
           f"Q {CX},{CY - 62} {CX - 30},{CY - 95} Z",
           fill="#ffc53d", stroke="#b8860b", width=5)
    d.text(CX, CY - 92, "1", 44, red)


def super_hero(d):
    skin = SKIN["fair"]
    background(d, "#2d7ff9")
    for k in range(12):
        with d.moved(CX, CY, rotate=k * 30):
            d.polygon([(0, 0), (-40, -400), (40, -400)], fill=WHITE, opacity=0.1)
    d.path(f"M {CX - 60},{CY + 130} L {CX - 230},512 L {CX + 230},512 L {CX + 60},{CY + 130} Z", fill="#e53935")
    body(d, skin, "#1a237e", neckline="round")
    d.circle(CX, 500, 46, fill="#ffd23f")
    d.polygon([(CX + 8, 464), (CX - 22, 506), (CX - 2, 506), (CX - 10, 538), (CX + 22, 492), (CX + 2, 492)],
              fill="#e53935")
    head(d, skin)
    mouth(d, "grin")
    nose(d, skin)
    cheeks(d)
    # The mask across the eyes.
    d.path(f"M {CX - 95},{CY - 6} Q {CX - 60},{CY - 30} {CX},{CY - 10} Q {CX + 60},{CY - 30} {CX + 95},{CY - 6} "
           f"Q {CX + 90},{CY + 34} {CX + 50},{CY + 36} Q {CX + 14},{CY + 34} {CX},{CY + 20} "
           f"Q {CX - 14},{CY + 34} {CX - 50},{CY + 36} Q {CX - 90},{CY + 34} {CX - 95},{CY - 6} Z", fill="#e53935")
    for side in (-1, 1):
        d.ellipse(CX + side * 42, CY + 10, 20, 13, fill=WHITE)
        d.circle(CX + side * 42, CY + 10, 8, fill=INK)
    hair_over_head(d, "#1b1b2a", 2, -5, f"L {CX + R - 8},{CY - 30} "
                   f"Q {CX},{CY - 64} {CX - R + 8},{CY - 30}")
    d.path(f"M {CX - 5},{CY - 50} Q {CX - 30},{CY - 20} {CX + 5},{CY - 10}", stroke="#1b1b2a", width=10)


def therapist(d):
    skin = SKIN["light"]
    background(d, "#8fb996")
    body(d, skin, "#8d6e63", neckline="v")
    d.polygon([(CX - 46, 414), (CX, 490), (CX + 46, 414), (CX + 30, 414), (CX, 460), (CX - 30, 414)], fill="#a7c7e7")
    head(d, skin)
    # Grey tufts above the ears and a short grey beard.
    grey = "#c9c9cf"
    for side in (-1, 1):
        d.ellipse(CX + side * 92, CY - 30, 30, 46, fill=grey)
    d.path(f"M {CX - R + 4},{CY + 20} Q {CX - R + 10},{CY + 130} {CX},{CY + 130} Q {CX + R - 10},{CY + 130} "
           f"{CX + R - 4},{CY + 20} Q {CX + 70},{CY + 60} {CX},{CY + 50} "
           f"Q {CX - 70},{CY + 60} {CX - R + 4},{CY + 20} Z",
           fill=grey)
    eyes(d, "happy")
    brows(d, "soft", colour="#8d8d96")
    nose(d, skin)
    mouth(d, "smile", y=CY + 64, colour="#6d4c41")
    cheeks(d, y=CY + 36)
    # Notepad and pen.
    with d.moved(392, 400, rotate=12):
        d.rect(-55, -70, 55, 70, radius=8, fill="#fff59d")
        d.rect(-55, -70, 55, -50, radius=8, fill="#c0392b")
        for k in range(4):
            d.line([(-38, -28 + k * 22), (38, -28 + k * 22)], stroke="#90a4ae", width=5)
    with d.moved(330, 440, rotate=-35):
        d.rect(-8, -70, 8, 50, radius=4, fill="#37474f")
        d.polygon([(-8, 50), (8, 50), (0, 68)], fill="#f0c27a")


def bff(d):
    skin = SKIN["light"]
    background(d, "#b69cf0")
    for x, y, s in [(84, 120, 54), (430, 100, 40), (440, 210, 28)]:
        d.path(heart_path(x, y, s), fill="#ff5fa2")
    hair = "#f4c542"
    long_hair_back(d, hair)
    body(d, skin, "#ff7eb9")
    d.path(heart_path(CX, 490, 56), fill=WHITE)
    head(d, skin)
    beaming_face(d, skin, brow_colour="#b8860b")
    # Fringe swept to one side and a big bow.
    hair_over_head(d, hair, 8, 40, f"L {CX + R - 2},{CY - 20} "
                   f"Q {CX + 20},{CY - 40} {CX - 40},{CY - 90} Q {CX - 70},{CY - 30} {CX - R + 2},{CY - 10}")
    bx, by = CX + 70, CY - 95
    d.polygon([(bx, by), (bx - 50, by - 34), (bx - 50, by + 34)], fill="#ff3d8b")
    d.polygon([(bx, by), (bx + 50, by - 34), (bx + 50, by + 34)], fill="#ff3d8b")
    d.circle(bx, by, 14, fill="#d81b60")


def super_villain(d):
    skin = "#b7e4a1"
    background(d, "#4a148c")
    # High collar behind the head.
    d.polygon([(CX - 80, 420), (CX - 190, 250), (CX - 120, 330), (CX - 40, 380)], fill="#b71c1c")
    d.polygon([(CX + 80, 420), (CX + 190, 250), (CX + 120, 330), (CX + 40, 380)], fill="#b71c1c")
    body(d, skin, "#15121c", neckline="v")
    d.polygon([(CX - 46, 414), (CX, 490), (CX + 46, 414), (CX + 20, 414), (CX, 450), (CX - 20, 414)], fill=WHITE)
    # Horns.
    for side in (-1, 1):
        d.path(f"M {CX + side * 50},{CY - 85} Q {CX + side * 110},{CY - 130} {CX + side * 95},{CY - 200} "
               f"Q {CX + side * 130},{CY - 120} {CX + side * 85},{CY - 60} Z", fill="#e0e0e0")
    head(d, skin)
    hair_over_head(d, "#15121c", 2, 0, f"L {CX + R - 6},{CY - 40} "
                   f"Q {CX + 40},{CY - 60} {CX},{CY - 30} Q {CX - 40},{CY - 60} {CX - R + 6},{CY - 40}")
    eyes(d)
    brows(d, "angry", y=CY - 16, width=10)
    nose(d, skin)
    d.path(f"M {CX - 36},{CY + 56} Q {CX},{CY + 84} {CX + 36},{CY + 56}", stroke=INK, width=7)
    # Twirled moustache.
    d.path(f"M {CX},{CY + 42} Q {CX - 30},{CY + 34} {CX - 52},{CY + 50} Q {CX - 70},{CY + 30} {CX - 54},{CY + 22} "
           f"Q {CX - 60},{CY + 40} {CX - 48},{CY + 40} Q {CX - 30},{CY + 26} {CX},{CY + 34} "
           f"Q {CX + 30},{CY + 26} {CX + 48},{CY + 40} Q {CX + 60},{CY + 40} {CX + 54},{CY + 22} "
           f"Q {CX + 70},{CY + 30} {CX + 52},{CY + 50} Q {CX + 30},{CY + 34} {CX},{CY + 42} Z", fill="#15121c")
    # Monocle and its chain.
    d.circle(CX + 40, CY + 8, 26, fill=WHITE, opacity=0.25)
    d.circle(CX + 40, CY + 8, 26, stroke="#ffc53d", width=7)
    d.path(f"M {CX + 60},{CY + 26} Q {CX + 90},{CY + 120} {CX + 70},{CY + 170}", stroke="#ffc53d", width=4)


def football_player(d):
    skin = SKIN["deep"]
    background(d, "#43a047")
    for x in range(0, 512, 128):
        d.rect(x, 0, x + 64, 512, fill="#000000", opacity=0.07)
    d.circle(CX, 512, 150, stroke=WHITE, width=6, opacity=0.6)
    body(d, skin, "#e53935")
    d.path(f"M {CX - 52},418 Q {CX},470 {CX + 52},418", stroke=WHITE, width=8)
    d.text(CX, 505, "10", 54, WHITE)
    head(d, skin)
    face(d, skin, mouth_kind="grin")
    hair_over_head(d, "#1b1210", 0, -10, f"L {CX + R - 6},{CY - 44} "
                   f"Q {CX},{CY - 90} {CX - R + 6},{CY - 44}")
    d.path(f"M {CX - R + 2},{CY - 40} Q {CX},{CY - 92} {CX + R - 2},{CY - 40} L {CX + R - 8},{CY - 58} "
           f"Q {CX},{CY - 112} {CX - R + 8},{CY - 58} Z", fill=WHITE)
    # The ball.
    bx, by, br = 118, 410, 56
    d.circle(bx, by, br, fill=WHITE, stroke=INK, width=5)
    d.polygon(star_points(bx, by, 22, 22 * 0.81, tips=5)[::2], fill=INK)
    for k in range(5):
        with d.moved(bx, by, rotate=k * 72):
            d.line([(0, -21), (0, -40)], stroke=INK, width=5)
            d.polygon([(-12, -43), (12, -43), (9, -56), (-9, -56)], fill=INK)


def neighbor_karen(d):
    skin = SKIN["light"]
    background(d, "#ff8a65")
    hair = "#f1d27b"
    # The back of the bob: short behind, long and pointed at the front.
    d.path(f"M {CX - R - 20},{CY - 10} Q {CX - R - 30},{CY + 60} {CX - R + 10},{CY + 70} L {CX + R + 10},{CY + 110} "
           f"Q {CX + R + 35},{CY + 30} {CX + R + 20},{CY - 10} A {R + 20},{R + 20} 0 0 0 {CX - R - 20},{CY - 10} Z",
           fill=shade(hair, 0.85))
    body(d, skin, "#5c6bc0")
    head(d, skin)
    eyes(d)
    brows(d, "raised", colour="#a1887f")
    nose(d, skin)
    mouth(d, "pursed")
    cheeks(d, opacity=0.25)
    hair_over_head(d, hair, 18, 10, f"Q {CX + R + 30},{CY + 60} {CX + R + 10},{CY + 110} L {CX + R - 10},{CY + 40} "
                   f"Q {CX + 80},{CY - 40} {CX - 10},{CY - 70} Q {CX - 80},{CY - 40} {CX - R + 4},{CY + 20}")
    d.path(f"M {CX - 10},{CY - 70} Q {CX + 70},{CY - 60} {CX + R + 5},{CY + 60}", stroke=shade(hair, 1.3), width=8)
    # Sunglasses pushed up on the head.
    for side in (-1, 1):
        d.ellipse(CX + side * 42, CY - 88, 32, 20, fill="#222")
    d.line([(CX - 10, CY - 90), (CX + 10, CY - 90)], stroke="#222", width=7)


def weird_cousin(d):
    skin = SKIN["fair"]
    background(d, "#c6e03a")
    body(d, skin, "#ff6f3c")
    for x in (CX - 120, CX - 40, CX + 40, CX + 120):
        d.circle(x, 470, 14, fill="#ffd23f")
    head(d, skin)
    # Hair sticking out under the cap.
    for side in (-1, 1):
        d.polygon([(CX + side * 80, CY - 60), (CX + side * 150, CY - 40), (CX + side * 105, CY - 20),
                   (CX + side * 140, CY + 5), (CX + side * 100, CY)], fill="#e8762c")
    # Eyes that disagree.
    d.circle(CX - 40, CY + 6, 26, fill=WHITE, stroke=INK, width=5)
    d.circle(CX - 34, CY + 12, 11, fill=INK)
    d.circle(CX + 40, CY + 10, 14, fill=WHITE, stroke=INK, width=5)
    d.circle(CX + 44, CY + 6, 6, fill=INK)
    for x, y in [(CX - 70, CY + 40), (CX - 58, CY + 50), (CX + 64, CY + 44), (CX + 76, CY + 36)]:
        d.circle(x, y, 4, fill="#c0703e")
    # Buck teeth and a tongue out.
    d.path(f"M {CX - 34},{CY + 54} Q {CX},{CY + 96} {CX + 34},{CY + 54} Z", fill="#8e2c3c")
    d.rect(CX - 14, CY + 52, CX + 14, CY + 70, radius=3, fill=WHITE)
    d.line([(CX, CY + 53), (CX, CY + 69)], stroke="#ddd", width=3)
    d.ellipse(CX + 14, CY + 82, 14, 16, fill="#ff6f91")
    # Propeller beanie sewn from four coloured panels.
    cap_y, cap_rx, cap_ry = CY - 40, R + 2, R - 10
    for k, colour in enumerate(["#e53935", "#ffd23f", "#1e88e5", "#43a047"]):
        a0, a1 = math.radians(180 + k * 45), math.radians(180 + (k + 1) * 45)
        x0, y0 = CX + cap_rx * math.cos(a0), cap_y + cap_ry * math.sin(a0)
        x1, y1 = CX + cap_rx * math.cos(a1), cap_y + cap_ry * math.sin(a1)
        d.path(f"M {CX},{cap_y} L {x0:g},{y0:g} A {cap_rx},{cap_ry} 0 0 1 {x1:g},{y1:g} Z", fill=colour)
    d.rect(CX - R - 4, CY - 50, CX + R + 4, CY - 30, radius=10, fill="#1565c0")
    d.line([(CX, CY - 136), (CX, CY - 166)], stroke=INK, width=7)
    d.ellipse(CX - 42, CY - 170, 42, 12, fill="#e53935")
    d.ellipse(CX + 42, CY - 170, 42, 12, fill="#1e88e5")
    d.circle(CX, CY - 170, 10, fill="#ffd23f")


def teacher(d):
    skin = SKIN["tan"]
    background(d, "#2f5d50")
    d.text(130, 120, "A+", 64, WHITE)
    d.text(385, 100, "1+1", 44, "#fff9c4")
    d.rect(0, 0, 512, 512, fill="#2f5d50", opacity=0.3)  # rubs the chalk half out
    hair = "#4a2c1a"
    long_hair_back(d, hair, length=440)
    body(d, skin, "#7e57c2")
    for k in range(7):
        d.circle(CX - 48 + k * 16, 440 - 4 * abs(k - 3), 7, fill="#fafafa")
    head(d, skin)
    face(d, skin)
    lashes(d)
    hair_over_head(d, hair, 8, 40, f"L {CX + R - 4},{CY - 10} "
                   f"Q {CX + 60},{CY - 70} {CX},{CY - 80} Q {CX - 60},{CY - 70} {CX - R + 4},{CY - 10}")
    d.line([(CX, CY - 104), (CX, CY - 78)], stroke=shade(hair, 1.4), width=5)
    glasses(d, "#c62828", radius=26, width=7, shape="square")
    # The apple.
    ax, ay = 400, 405
    d.path(f"M {ax},{ay - 30} C {ax - 30},{ay - 55} {ax - 70},{ay - 30} {ax - 58},{ay + 10} "
           f"C {ax - 48},{ay + 48} {ax - 20},{ay + 62} {ax},{ay + 48} "
           f"C {ax + 20},{ay + 62} {ax + 48},{ay + 48} {ax + 58},{ay + 10} "
           f"C {ax + 70},{ay - 30} {ax + 30},{ay - 55} {ax},{ay - 30} Z", fill="#e53935")
    d.line([(ax, ay - 30), (ax + 4, ay - 58)], stroke="#5d4037", width=8)
    d.path(f"M {ax + 6},{ay - 50} Q {ax + 30},{ay - 80} {ax + 48},{ay - 56} Q {ax + 26},{ay - 40} {ax + 6},{ay - 50} Z",
           fill="#66bb6a")
    d.ellipse(ax - 30, ay - 5, 9, 16, fill=WHITE, opacity=0.5)


def mom(d):
    skin = SKIN["fair"]
    background(d, "#ffb3c7")
    hair = "#7b4a2a"
    body(d, skin, "#4db6ac")
    # Apron with a heart.
    d.path(f"M {CX - 80},440 L {CX + 80},440 L {CX + 100},512 L {CX - 100},512 Z", fill=WHITE)
    d.line([(CX - 80, 442), (CX - 52, 416)], stroke=WHITE, width=10)
    d.line([(CX + 80, 442), (CX + 52, 416)], stroke=WHITE, width=10)
    d.path(heart_path(CX, 478, 44), fill="#e91e63")
    # The bun.
    d.circle(CX, CY - 118, 52, fill=hair)
    d.path(f"M {CX - 40},{CY - 128} Q {CX},{CY - 160} {CX + 40},{CY - 128}", stroke=shade(hair, 1.3), width=6)
    head(d, skin)
    face(d, skin, eyes_kind="happy", mouth_kind="grin")
    hair_over_head(d, hair, 6, 20, f"L {CX + R - 6},{CY - 30} "
                   f"Q {CX + 40},{CY - 80} {CX},{CY - 60} Q {CX - 40},{CY - 80} {CX - R + 6},{CY - 30}")
    for side in (-1, 1):
        d.circle(CX + side * (R - 2), CY + 42, 9, fill="#fff3e0", stroke="#ffc53d", width=3)


def homeless_guy(d):
    skin = SKIN["fair"]
    background(d, "#8d7b68")
    coat = "#6d5a3f"
    body(d, skin, coat, neckline="none")
    d.rect(CX + 60, 450, CX + 120, 500, fill="#a1887f")
    d.line([(CX + 60, 450), (CX + 120, 450), (CX + 120, 500), (CX + 60, 500), (CX + 60, 450)],
           stroke="#4e3d2a", width=4, cap="butt")
    # Scarf.
    d.rect(CX - 100, 395, CX + 100, 440, radius=22, fill="#c0392b")
    d.rect(CX - 60, 420, CX - 20, 500, radius=10, fill="#c0392b")
    for k in range(3):
        d.line([(CX - 56, 450 + k * 16), (CX - 24, 450 + k * 16)], stroke="#e57368", width=5)
    head(d, skin)
    beard = "#8a8178"
    d.path(f"M {CX - R},{CY} Q {CX - R - 6},{CY + 150} {CX},{CY + 165} Q {CX + R + 6},{CY + 150} {CX + R},{CY} "
           f"Q {CX + 80},{CY + 50} {CX},{CY + 36} Q {CX - 80},{CY + 50} {CX - R},{CY} Z", fill=beard)
    for x, y in [(CX - 60, CY + 110), (CX - 30, CY + 140), (CX + 40, CY + 130), (CX + 70, CY + 90), (CX, CY + 120)]:
        d.path(f"M {x - 10},{y} Q {x},{y + 14} {x + 10},{y}", stroke=shade(beard, 0.8), width=4)
    d.path(f"M {CX - 26},{CY + 54} Q {CX},{CY + 78} {CX + 26},{CY + 54} Z", fill="#5d2b2b")
    eyes(d, "sleepy", skin)
    brows(d, "soft", colour="#5a524a")
    nose(d, skin, y=CY + 26)
    cheeks(d, y=CY + 32)
    # A knitted beanie with a turned-up cuff.
    hat = "#3f7d5a"
    d.path(f"M {CX - R - 6},{CY - 40} Q {CX - R},{CY - 170} {CX},{CY - 172} "
           f"Q {CX + R},{CY - 170} {CX + R + 6},{CY - 40} Z",
           fill=hat)
    d.rect(CX - R - 12, CY - 70, CX + R + 12, CY - 24, radius=16, fill=shade(hat, 0.8))
    for k in range(11):
        x = CX - R + 4 + k * 20
        d.line([(x, CY - 64), (x, CY - 30)], stroke=shade(hat, 0.65), width=4)
    d.rect(CX - 70, CY - 130, CX - 30, CY - 96, fill="#c8a25a")


def heroine(d):
    skin = SKIN["light"]
    background(d, "#7ed6df")
    hair = "#8b3a2b"
    # Long wavy hair.
    d.path(f"M {CX - R - 20},{CY} C {CX - R - 50},{CY + 100} {CX - R - 10},{CY + 140} {CX - R - 40},{CY + 210} "
           f"L {CX + R + 40},{CY + 210} C {CX + R + 10},{CY + 140} {CX + R + 50},{CY + 100} {CX + R + 20},{CY} "
           f"A {R + 20},{R + 20} 0 0 0 {CX - R - 20},{CY} Z", fill=hair)
    body(d, skin, "#ff6fa5")
    d.line([(CX - 40, 425), (CX, 450), (CX + 40, 425)], stroke="#ffd23f", width=4)
    d.circle(CX, 454, 8, fill="#ffd23f")
    head(d, skin)
    beaming_face(d, skin, brow_colour="#6d2a1e")
    # Side-swept fringe and a star clip.
    hair_over_head(d, hair, 10, 30, f"L {CX + R},{CY - 20} "
                   f"Q {CX + 60},{CY - 20} {CX - 10},{CY - 80} Q {CX - 40},{CY - 40} {CX - 70},{CY - 35} "
                   f"Q {CX - 90},{CY - 30} {CX - R},{CY}")
    d.polygon(star_points(CX - 70, CY - 70, 22, 10), fill="#ffd23f")


CORRESPONDENTS = [
    unknown, subscriber, biggest_fan, genghis_khan, astronaut, cowboy, geography_nerd, firefighter, super_hero,
    therapist, bff, super_villain, football_player, neighbor_karen, weird_cousin, teacher, mom, homeless_guy,
]


def main():
    out_dir = sys.argv[1]
    for index, draw in enumerate(CORRESPONDENTS):
        d = Drawing(SIZE)
        draw(d)
        d.save(os.path.join(out_dir, f"avatar{index:02d}.mvg"))
    d = Drawing(SIZE)
    heroine(d)
    d.save(os.path.join(out_dir, "heroine.mvg"))


if __name__ == "__main__":
    main()
