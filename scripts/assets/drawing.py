"""Builds ImageMagick MVG drawings: shapes with a style each, groups that move or turn them.

A drawing is text, so the pictures are reproducible and reviewable; scripts/make-assets
renders each .mvg file with `convert`.
"""

import math
import os
import sys
from contextlib import contextmanager

FONT_DIR = "/usr/share/fonts"
BOLD_FONT = FONT_DIR + "/truetype/dejavu/DejaVuSans-Bold.ttf"
ROUND_FONT = FONT_DIR + "/opentype/urw-base35/URWGothic-Demi.otf"


def _points(points):
    return " ".join(f"{x:g},{y:g}" for x, y in points)


class Drawing:
    def __init__(self, width, height=None):
        self.width = width
        self.height = height or width
        self.lines = [f"viewbox 0 0 {self.width} {self.height}"]

    def _shape(self, command, fill="none", stroke=None, width=None, opacity=None, cap="round"):
        style = [f"fill '{fill}'"]
        if opacity is not None:
            style.append(f"fill-opacity {opacity:g} stroke-opacity {opacity:g}")
        if stroke:
            style.append(f"stroke '{stroke}' stroke-width {width or 4:g}")
            style.append(f"stroke-linecap {cap} stroke-linejoin round")
        else:
            style.append("stroke none")
        self.lines += ["push graphic-context", *style, command, "pop graphic-context"]

    def circle(self, cx, cy, r, **style):
        self._shape(f"circle {cx:g},{cy:g} {cx + r:g},{cy:g}", **style)

    def ellipse(self, cx, cy, rx, ry, **style):
        self._shape(f"ellipse {cx:g},{cy:g} {rx:g},{ry:g} 0,360", **style)

    def rect(self, x0, y0, x1, y1, radius=0, **style):
        if radius:
            self._shape(f"roundrectangle {x0:g},{y0:g} {x1:g},{y1:g} {radius:g},{radius:g}", **style)
        else:
            self._shape(f"rectangle {x0:g},{y0:g} {x1:g},{y1:g}", **style)

    def polygon(self, points, **style):
        self._shape(f"polygon {_points(points)}", **style)

    def line(self, points, stroke, width, **style):
        self._shape(f"polyline {_points(points)}", stroke=stroke, width=width, **style)

    def path(self, d, **style):
        self._shape(f"path '{d}'", **style)

    def text(self, x, y, words, size, fill, font=BOLD_FONT, stroke=None, width=None):
        """Words centred on x with their baseline at y."""
        if not os.path.isfile(font):
            # ImageMagick would quietly fall back to another font and change the picture.
            sys.exit(f"make-assets: font {font} is missing (Debian: fonts-dejavu-core, fonts-urw-base35)")
        escaped = words.replace("\\", "\\\\").replace("'", "\\'")
        self._shape(
            f"font '{font}' font-size {size:g} text-anchor middle text {x:g},{y:g} '{escaped}'",
            fill=fill, stroke=stroke, width=width)

    def gradient(self, name, x0, y0, x1, y1, stops):
        """A linear gradient usable as fill=f"url(#{name})"; stops are (colour, offset 0..1)."""
        self.lines += ["push defs", f"push gradient '{name}' linear {x0:g},{y0:g} {x1:g},{y1:g}"]
        self.lines += [f"stop-color '{colour}' {offset:g}" for colour, offset in stops]
        self.lines += ["pop gradient", "pop defs"]

    @contextmanager
    def moved(self, dx=0, dy=0, rotate=0, scale=1):
        """Shapes drawn inside are shifted, then turned (degrees) and scaled about the new origin."""
        self.lines += ["push graphic-context", f"translate {dx:g},{dy:g}"]
        if rotate:
            self.lines.append(f"rotate {rotate:g}")
        if scale != 1:
            self.lines.append(f"scale {scale:g},{scale:g}")
        yield self
        self.lines.append("pop graphic-context")

    def save(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(self.lines) + "\n")


def star_points(cx, cy, outer, inner, tips=5, turn=-90):
    points = []
    for k in range(tips * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180.0 / tips)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def heart_path(cx, cy, size):
    """A heart whose widest part is `size` across, centred on (cx, cy)."""
    s = size / 2.0
    return (f"M {cx:g},{cy + s:g} "
            f"C {cx - s * 1.1:g},{cy + s * 0.2:g} {cx - s * 1.1:g},{cy - s * 0.9:g} {cx:g},{cy - s * 0.35:g} "
            f"C {cx + s * 1.1:g},{cy - s * 0.9:g} {cx + s * 1.1:g},{cy + s * 0.2:g} {cx:g},{cy + s:g} Z")
