"""The interface sprites as MVG drawings at twice their final size.

usage: ui.py OUTPUT_DIR    writes star_on, star_off, coin, video, logo and app_icon (.mvg)
"""

import os
import sys

from drawing import ROUND_FONT, Drawing, heart_path, star_points

WHITE = "#ffffff"
PLUM = "#3d1f5c"
PINK = "#ff5c9a"
BLUE = "#3fa7ff"


def star(d, face, rim, light):
    """A chunky star whose points are rounded by a thick stroke of the rim colour."""
    points = star_points(256, 272, 200, 100)
    d.polygon(points, fill=rim, stroke=rim, width=56)
    d.polygon(points, fill=face, stroke=face, width=22)
    d.polygon(star_points(256, 262, 120, 62), fill=light, stroke=light, width=16)
    with d.moved(236, 150, rotate=116):  # a glint along the upper left edge
        d.ellipse(0, 0, 36, 12, fill=WHITE, opacity=0.6)


def star_on():
    d = Drawing(512)
    star(d, face="#ffc21a", rim="#e07b00", light="#ffdd55")
    return d


def star_off():
    d = Drawing(512)
    star(d, face="#c5cbd3", rim="#8e97a3", light="#d6dbe1")
    return d


def coin():
    d = Drawing(256)
    d.circle(128, 134, 118, fill="#c97a00")
    d.circle(128, 124, 118, fill="#f5a800")
    d.circle(128, 124, 92, fill="#ffc933", stroke="#e59400", width=10)
    d.polygon(star_points(128, 128, 54, 26), fill="#e59400", stroke="#e59400", width=10)
    d.path("M 60,90 A 80,80 0 0 1 120,46", stroke=WHITE, width=12, opacity=0.6)
    return d


def video():
    d = Drawing(256)
    d.rect(22, 52, 234, 204, radius=34, stroke=WHITE, width=18)
    d.polygon([(104, 88), (104, 168), (172, 128)], fill=WHITE, stroke=WHITE, width=14)
    return d


def bubble(d, x0, y0, x1, y1, colour, tail_left):
    """A chat bubble with its tail at a bottom corner."""
    if tail_left:
        tail = [(x0 + 40, y1 - 20), (x0 - 10, y1 + 50), (x0 + 110, y1 - 10)]
    else:
        tail = [(x1 - 40, y1 - 20), (x1 + 10, y1 + 50), (x1 - 110, y1 - 10)]
    d.polygon(tail, fill=colour, stroke=colour, width=10)
    d.rect(x0, y0, x1, y1, radius=(y1 - y0) / 2, fill=colour)


def typing_dots(d, cx, cy, spacing, r, colour):
    for k in (-1, 0, 1):
        d.circle(cx + k * spacing, cy, r, fill=colour)


def logo():
    d = Drawing(1600, 800)
    # Two bubbles, one for each reply.
    with d.moved(40, 20, rotate=-6):
        bubble(d, 380, 110, 760, 340, PINK, tail_left=True)
        d.path(heart_path(570, 228, 120), fill=WHITE)
    with d.moved(-40, 20, rotate=6):
        bubble(d, 840, 60, 1220, 290, BLUE, tail_left=False)
        typing_dots(d, 1030, 178, 80, 26, WHITE)
    # The name, outlined so it reads on any background.
    for stroke, width, dy in [(PLUM, 56, 14), (PLUM, 40, 0)]:
        d.text(800, 640 + dy, "Two Replies", 250, PLUM, font=ROUND_FONT, stroke=stroke, width=width)
    d.text(800, 640, "Two Replies", 250, WHITE, font=ROUND_FONT)
    return d


def app_icon():
    d = Drawing(512)
    d.gradient("sky", 0, 0, 0, 512, [("#ff7ab0", 0), ("#8a5cff", 1)])
    d.rect(0, 0, 511, 511, radius=110, fill="url(#sky)")
    bubble(d, 70, 110, 360, 270, WHITE, tail_left=True)
    d.path(heart_path(215, 192, 92), fill=PINK)
    bubble(d, 160, 300, 442, 440, "#ffd84d", tail_left=False)
    typing_dots(d, 301, 370, 62, 20, PLUM)
    return d


def main():
    out_dir = sys.argv[1]
    for make in [star_on, star_off, coin, video, logo, app_icon]:
        make().save(os.path.join(out_dir, make.__name__ + ".mvg"))


if __name__ == "__main__":
    main()
